// Preference store timings against their budgets. Each budget is printed next to
// the figure as a counter and in the label ("budget: ... ok" or "MISSED").
#include "engine/save/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "budget.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kOpenBudgetMs = 150.0;
/// What a save may cost the frame that calls it.
constexpr double kMainThreadP99BudgetMs = 0.2;
/// A power cut may lose at most the last second of saves.
constexpr double kOnDiskP99BudgetMs = 1000.0;
constexpr double kSaveRatioBudget = 1.5;
/// A save against rewriting the whole preference file, as per-platform preference
/// files are saved.
constexpr double kWholeFileRatioBudget = 100.0;
constexpr int kWholeFileKeys = 60000;

std::string benchKey(int i) {
    // Shaped like the game's keys: a shared prefix, a section, a number.
    static const char* const kSections[] = {"shelf", "stock", "price", "customer", "ledger"};
    return "shop." + std::string(kSections[i % 5]) + "." + std::to_string(i);
}

// A third each of ints, floats and short strings.
void writeValue(engine::PreferenceStore& store, int i, int generation) {
    const std::string key = benchKey(i);
    switch (i % 3) {
    case 0:
        store.setInt(key, i + generation);
        break;
    case 1:
        store.setFloat(key, static_cast<float>(i) * 0.25f + static_cast<float>(generation));
        break;
    default:
        store.setString(key, "item-" + std::to_string(i) + "-" + std::to_string(generation));
    }
}

/// Stores built once per key count, in one temporary folder removed at exit.
class BenchFiles {
public:
    BenchFiles() {
        std::string pattern = (fs::temp_directory_path() / "vellmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~BenchFiles() {
        open_.clear(); // close (and checkpoint) before the folder goes
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    /// Path of a saved store holding `keys` keys.
    const std::string& storeWith(int keys) {
        auto it = paths_.find(keys);
        if (it != paths_.end()) return it->second;
        const std::string path = (dir_ / ("prefs-" + std::to_string(keys) + ".db")).string();
        {
            auto store = engine::openSqliteStore(path);
            for (int i = 0; i < keys; ++i)
                writeValue(*store, i, 0);
            store->save();
        }
        return paths_.emplace(keys, path).first->second;
    }

    /// An open store of `keys` keys, kept open across benchmark repetitions.
    engine::PreferenceStore& openStoreWith(int keys) {
        auto& slot = open_[keys];
        if (!slot) slot = engine::openSqliteStore(storeWith(keys));
        return *slot;
    }

    fs::path file(const std::string& name) const { return dir_ / name; }

private:
    fs::path dir_;
    std::map<int, std::string> paths_;
    std::map<int, std::unique_ptr<engine::PreferenceStore>> open_;
};

BenchFiles& files() {
    static BenchFiles instance;
    return instance;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * p))];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Opening reads the whole table into memory; reading every key afterwards is map lookups.
void BM_SaveOpenAndReadAll(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const bool fullCheck = state.range(1) != 0;
    const std::string& path = files().storeWith(keys);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(keys));
    for (int i = 0; i < keys; ++i)
        names.push_back(benchKey(i));
    engine::SqliteStoreOptions options;
    options.fullIntegrityCheck = fullCheck;

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto store = engine::openSqliteStore(path, options);
        double sum = 0;
        for (int i = 0; i < keys; ++i) {
            switch (i % 3) {
            case 0:
                sum += store->getInt(names[static_cast<std::size_t>(i)]);
                break;
            case 1:
                sum += store->getFloat(names[static_cast<std::size_t>(i)]);
                break;
            default:
                sum += static_cast<double>(
                    store->getString(names[static_cast<std::size_t>(i)]).size());
            }
        }
        benchmark::DoNotOptimize(sum);
        ms.push_back(msSince(start));
        if (store->size() != static_cast<std::size_t>(keys)) state.SkipWithError("store lost keys");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    const double mid = median(ms);
    if (fullCheck) {
        state.counters["median_ms"] = mid;
        state.SetLabel("integrity_check instead of quick_check, for comparison (no budget)");
        return;
    }
    state.SetLabel("open and read every key");
    bench::budget(state, "open_median_ms", mid, kOpenBudgetMs);
}
BENCHMARK(BM_SaveOpenAndReadAll)
    ->ArgNames({"keys", "full_check"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

/// Ten keys change between saves (as after a sale: stock, till, a customer or two),
/// spread over the key space so that they sit on different pages.
class TenKeySaver {
public:
    explicit TenKeySaver(int keys) : keys_(keys), store_(files().openStoreWith(keys)) {}

    /// Changes ten keys.
    void change() {
        // Shared by every run: rewriting a value a store already holds would leave
        // SQLite nothing to write, and such saves would flatter the figures.
        static int generation = 0;
        ++generation;
        for (int j = 0; j < 10; ++j) {
            next_ = (next_ + 7919) % keys_;
            writeValue(store_, next_, generation);
        }
    }

    /// What save() costs the thread that calls it, in milliseconds.
    double saveOnce() {
        change();
        const auto start = Clock::now();
        store_.save();
        return msSince(start);
    }

    /// From save() until the change is in the database file on disk, in milliseconds.
    double saveToDiskOnce() {
        change();
        const auto start = Clock::now();
        store_.flush();
        return msSince(start);
    }

private:
    int keys_;
    engine::PreferenceStore& store_;
    int next_ = 0;
};

// The game saves after each sale, inside a frame. A save hands its rows to the change
// log in one write and returns; the commit, its sync and the database's checkpoints
// run beside the game. The saves come a millisecond apart, so that the background
// writer commits (and checkpoints) while they are measured: its work must not show.
void BM_SaveMainThreadTenChanged(benchmark::State& state) {
    TenKeySaver saver(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state) {
        ms.push_back(saver.saveOnce());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
    files().openStoreWith(static_cast<int>(state.range(0))).flush();
    const double p99 = percentile(ms, 0.99);
    state.counters["median_ms"] = median(ms);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.SetLabel("a save on the game's thread");
    bench::budget(state, "p99_ms", p99, kMainThreadP99BudgetMs);
}
// A fixed count: the pauses between saves are not timed, and a minimum time would
// take thousands of them.
BENCHMARK(BM_SaveMainThreadTenChanged)
    ->ArgName("keys")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// How long a save takes to reach the disk itself (committed and synced): what a power
// cut right after a save could lose.
void BM_SaveToDiskTenChanged(benchmark::State& state) {
    TenKeySaver saver(100000);
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(saver.saveToDiskOnce());
    const double p99 = percentile(ms, 0.99);
    state.counters["median_ms"] = median(ms);
    state.SetLabel("from a save to the disk");
    bench::budget(state, "p99_ms", p99, kOnDiskP99BudgetMs);
}
BENCHMARK(BM_SaveToDiskTenChanged)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The cost of a commit must not grow with the store. The two stores save in turn
// (alternating which goes first), so both medians see the same disk conditions;
// two separate runs would mostly compare the disk's mood at two moments.
void BM_SaveSaveRatio100kTo1k(benchmark::State& state) {
    TenKeySaver small(1000);
    TenKeySaver large(100000);
    std::vector<double> smallMs, largeMs;
    bool smallFirst = true;
    for (auto _ : state) {
        if (smallFirst) smallMs.push_back(small.saveToDiskOnce());
        largeMs.push_back(large.saveToDiskOnce());
        if (!smallFirst) smallMs.push_back(small.saveToDiskOnce());
        smallFirst = !smallFirst;
    }
    const double ratio = median(largeMs) / median(smallMs);
    state.counters["median_1k_ms"] = median(smallMs);
    state.counters["median_100k_ms"] = median(largeMs);
    state.SetLabel("median save-to-disk, 100,000 keys against 1,000");
    bench::budget(state, "ratio", ratio, kSaveRatioBudget);
}
BENCHMARK(BM_SaveSaveRatio100kTo1k)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

/// Writes every key of a 60,000-key store the way a per-platform preference file is
/// saved: the whole file rewritten as text next to it, then renamed over the old one.
double rewriteWholeFile(const std::vector<std::pair<std::string, std::string>>& entries,
                        const fs::path& path) {
    const auto start = Clock::now();
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map>\n";
    for (const auto& [key, value] : entries) {
        text += "    <string name=\"";
        text += key;
        text += "\">";
        text += value;
        text += "</string>\n";
    }
    text += "</map>\n";
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return msSince(start);
}

// Both ways keep a save that returned when the process is killed (neither syncs the
// disk on the game's thread); the change log writes the changed rows, the whole-file
// way writes every key. Measured in turn, so that both see the same disk.
void BM_SaveAgainstRewritingTheWholeFile(benchmark::State& state) {
    TenKeySaver saver(kWholeFileKeys);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kWholeFileKeys; ++i)
        entries.emplace_back(benchKey(i), "item-" + std::to_string(i) + "-0");
    const fs::path wholeFile = files().file("preferences.xml");
    std::vector<double> oursMs, wholeMs;
    for (auto _ : state) {
        oursMs.push_back(saver.saveOnce());
        wholeMs.push_back(rewriteWholeFile(entries, wholeFile));
    }
    files().openStoreWith(kWholeFileKeys).flush();
    const double ratio = median(wholeMs) / median(oursMs);
    state.counters["median_save_ms"] = median(oursMs);
    state.counters["median_whole_file_ms"] = median(wholeMs);
    state.SetLabel("rewriting all " + std::to_string(kWholeFileKeys) +
                   " keys against a save of ten");
    bench::budget(state, "ratio", ratio, kWholeFileRatioBudget, bench::Better::Higher);
}
BENCHMARK(BM_SaveAgainstRewritingTheWholeFile)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
