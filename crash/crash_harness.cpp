#include "crash/crash_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "app/autopilot/file_journal.h"
#include "engine/save/preference_store.h"

extern char** environ;

namespace crash {

namespace fs = std::filesystem;
using app::autopilot::Action;
using app::autopilot::JournalRecord;

namespace {

/// Runs as long as it is let: far more days than any run lasts before its kill.
constexpr const char* kDays = "3650";

enum class KillAt { AnyTime, AfterASave, AnAction };
/// A kill after an action began comes within this share of the random delay.
constexpr double kSoonAfter = 0.1;
/// A run that shows no save or no action within this long is killed anyway (seconds).
constexpr double kLongestWait = 120;

pid_t spawnGame(const CrashRun& run, int k, const std::string& journal) {
    const std::string log = (fs::path(run.folder) / "runs.log").string();
    const std::string seed = std::to_string(run.seed + static_cast<std::uint64_t>(k));
    std::vector<std::string> args = {run.game, "--headless", "--autopilot", "--days",
                                     kDays,    "--data-dir", run.folder,    "--journal",
                                     journal,  "--seed",     seed};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, run.game.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

/// Placement records of `name` in a save: keys name + i + "_PosX" with i up to its
/// counter, as the game finds them.
int recordsOf(const engine::PreferenceStore& s, const std::string& name) {
    const int counter = s.getInt(name + "_Count", -1);
    int n = 0;
    for (const std::string& key : s.keysWithPrefix(name)) {
        if (!key.ends_with("_PosX")) continue;
        const std::string digits = key.substr(name.size(), key.size() - name.size() - 5);
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (std::stoi(digits) <= counter) ++n;
    }
    return n;
}

/// What the harness knows the save must hold, built from the journal and settled at
/// every kill.
struct Ledger {
    int money = 0;
    std::map<std::string, int> bought, placed;
    /// Per watched key: the value as of the last save that returned (nullopt: never
    /// written), and the writes after it.
    std::map<std::string, std::optional<int>> durable;
    std::map<std::string, std::vector<int>> pending;
    std::map<int, Action> open; ///< begun, not yet ended or cancelled
    std::size_t read = 0;       ///< journal records taken in

    void apply(const Action& a) {
        money += a.money;
        if (a.kind == "buy") ++bought[a.item];
        if (a.kind == "place") placed[a.item] += a.fittings;
    }
};

void takeIn(Ledger& l, const std::vector<JournalRecord>& records, CrashFigures& f) {
    for (; l.read < records.size(); ++l.read) {
        const JournalRecord& r = records[l.read];
        switch (r.type) {
        case JournalRecord::Type::Begin:
            l.open[r.id] = r.action;
            break;
        case JournalRecord::Type::End:
            if (auto it = l.open.find(r.id); it != l.open.end()) {
                l.apply(it->second);
                l.open.erase(it);
                ++f.actionsDone;
            }
            break;
        case JournalRecord::Type::Cancel:
            l.open.erase(r.id);
            break;
        case JournalRecord::Type::Wrote:
            l.pending[r.key].push_back(r.value);
            break;
        case JournalRecord::Type::Saved:
            ++f.savesReturned;
            for (auto& [key, writes] : l.pending)
                if (!writes.empty()) {
                    l.durable[key] = writes.back();
                    writes.clear();
                }
            break;
        }
    }
}

std::string valueText(std::optional<int> v) {
    return !v || *v == app::autopilot::kJournalDeleted ? "none" : std::to_string(*v);
}

/// Checks the save after kill `k` against the ledger, settles the action under way and
/// returns what failed (empty: all held).
std::vector<std::string> check(const CrashRun& run, Ledger& l, CrashFigures& f,
                               const std::string& savePath) {
    std::vector<std::string> bad;
    std::string movedTo;
    auto store = engine::openSqliteStore(savePath, &movedTo);
    const auto notices = store->takeNotices();
    if (!movedTo.empty() || !notices.empty()) {
        bad.push_back("the save did not open cleanly: " +
                      (notices.empty() ? "moved to " + movedTo : notices.front().text));
        return bad;
    }
    ++f.opened;

    // The watched values: as last saved, or as written by a save under way.
    for (const std::string& key : app::autopilot::journaledKeys()) {
        const std::optional<int> saved =
            store->hasKey(key) ? std::optional<int>(store->getInt(key, 0)) : std::nullopt;
        std::vector<std::optional<int>> allowed = {l.durable[key]};
        for (int v : l.pending[key])
            allowed.push_back(v);
        const auto same = [&](std::optional<int> a) {
            const bool noneA = !a || *a == app::autopilot::kJournalDeleted;
            return noneA ? !saved : saved && *saved == *a;
        };
        if (std::none_of(allowed.begin(), allowed.end(), same))
            bad.push_back(key + " is " + valueText(saved) + ", the game had saved " +
                          valueText(l.durable[key]));
        l.durable[key] = saved;
        l.pending[key].clear();
    }

    // Money against the bot's finished actions, and the one under way.
    const int money = store->getInt("Money", run.startingMoney);
    std::optional<Action> underWay;
    if (!l.open.empty()) underWay = l.open.rbegin()->second;
    if (l.open.size() > 1) bad.push_back(std::to_string(l.open.size()) + " actions under way");
    l.open.clear();
    bool kept = false;
    if (money == l.money) {
        kept = underWay && underWay->money == 0 && underWay->kind == "place" &&
               recordsOf(*store, underWay->item) == l.placed[underWay->item] + 1;
    } else if (underWay && money == l.money + underWay->money) {
        kept = true;
    } else {
        bad.push_back("money is " + std::to_string(money) + ", the actions come to " +
                      std::to_string(l.money) +
                      (underWay ? " (or " + std::to_string(l.money + underWay->money) + " with " +
                                      underWay->kind + " " + underWay->item + ")"
                                : ""));
        l.money = money; // go on from what the save holds
    }
    if (underWay) {
        ++f.cutMidAction;
        if (kept) {
            ++f.keptMidAction;
            l.apply(*underWay);
        }
    }

    // Every fitting bought is in storage or in the layout, once. (A box of goods is
    // emptied onto the shelves and goes: its goods are another count.)
    for (const auto& [item, count] : l.bought) {
        if (item.ends_with(" Box")) continue;
        const int stored = store->getInt(item, 0), laid = recordsOf(*store, item);
        if (stored + laid != count)
            bad.push_back(item + ": " + std::to_string(count) + " bought, " +
                          std::to_string(stored) + " in storage and " + std::to_string(laid) +
                          " in the layout");
    }
    for (const auto& [item, count] : l.placed)
        if (recordsOf(*store, item) != count)
            bad.push_back(item + ": " + std::to_string(count) + " put down, " +
                          std::to_string(recordsOf(*store, item)) + " in the layout");
    f.finalMoney = money;
    return bad;
}

} // namespace

CrashFigures runCrashes(const CrashRun& run) {
    CrashFigures f;
    fs::create_directories(run.folder);
    const std::string journal = (fs::path(run.folder) / "journal").string();
    const std::string savePath = (fs::path(run.folder) / "save.sqlite3").string();
    std::mt19937_64 rng(run.seed);
    std::uniform_real_distribution<double> delay(run.minSeconds, run.maxSeconds);
    Ledger ledger;
    ledger.money = run.startingMoney;

    for (int k = 0; k < run.kills; ++k) {
        // A game being rebuilt cannot be started for a moment.
        pid_t pid = spawnGame(run, k, journal);
        for (int tries = 0; pid < 0 && tries < 10; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            pid = spawnGame(run, k, journal);
        }
        if (pid < 0) {
            f.failures.push_back("the game could not be started: " + run.game);
            break;
        }
        // The moment of the kill, by turns: any time after the start (the menu, the
        // loading, play); a while after the run's first save returned; right after the
        // run began an action that changes the save. The last two go by what the game
        // did, not by the clock, so that a slow machine is killed in play all the same.
        using Clock = std::chrono::steady_clock;
        const std::size_t recordsBefore = app::autopilot::readJournal(journal).size();
        const KillAt when = static_cast<KillAt>(k % 3);
        const double wait = when == KillAt::AnAction ? delay(rng) * kSoonAfter : delay(rng);
        auto until = when == KillAt::AnyTime ? Clock::now() + std::chrono::duration<double>(wait)
                                             : Clock::time_point::max();
        const auto giveUp = Clock::now() + std::chrono::duration<double>(kLongestWait);
        int status = 0;
        bool ended = false;
        while (!ended && Clock::now() < std::min(until, giveUp)) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (ended) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (until != Clock::time_point::max()) continue;
            const auto records = app::autopilot::readJournal(journal);
            for (std::size_t i = recordsBefore; i < records.size(); ++i) {
                const auto type = records[i].type;
                if ((when == KillAt::AfterASave && type == JournalRecord::Type::Saved) ||
                    (when == KillAt::AnAction && type == JournalRecord::Type::Begin)) {
                    until = Clock::now() + std::chrono::duration<double>(wait);
                    break;
                }
            }
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ++f.kills;
        std::vector<std::string> bad;
        if (ended)
            bad.push_back("the game ended by itself (" +
                          (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                             : "signal " + std::to_string(WTERMSIG(status))) +
                          "; see runs.log)");
        takeIn(ledger, app::autopilot::readJournal(journal), f);
        for (std::string& b : check(run, ledger, f, savePath))
            bad.push_back(std::move(b));
        for (const std::string& b : bad)
            f.failures.push_back("kill " + std::to_string(k) + ": " + b);
        if (run.progress) run.progress(k, bad.empty() ? "held" : bad.front());
    }
    for (const auto& [item, count] : ledger.bought)
        f.owned.push_back(item + ": " + std::to_string(count));
    return f;
}

std::string describe(const CrashFigures& f) {
    std::string s = std::to_string(f.kills) + " kills: the save opened after " +
                    std::to_string(f.opened) + "; " + std::to_string(f.actionsDone) +
                    " actions of the bot finished, " + std::to_string(f.cutMidAction) +
                    " cut short by a kill (" + std::to_string(f.keptMidAction) +
                    " of them kept whole by the save, the others not at all); " +
                    std::to_string(f.savesReturned) + " saves returned; money at the end " +
                    std::to_string(f.finalMoney) + "\n";
    if (!f.owned.empty()) {
        s += "bought:";
        for (const std::string& o : f.owned)
            s += " " + o + ";";
        s += "\n";
    }
    s += "not checked yet: goods on shelves, in boxes and sold against goods bought\n";
    if (f.failures.empty()) {
        s += "every invariant held\n";
    } else {
        s += std::to_string(f.failures.size()) + " failed:\n";
        for (const std::string& b : f.failures)
            s += "  " + b + "\n";
    }
    return s;
}

} // namespace crash
