#pragma once
// How one of the bot's behaviours went: done, refused by the game (with the notice the
// player was shown), waiting for a part of the game that is not built yet (with the
// names the game's "not built yet" record gave), or failed for another reason.
#include <string>
#include <utility>

namespace app::autopilot {

enum class Verdict { Done, Refused, NotBuilt, Failed };

struct Outcome {
    Verdict verdict = Verdict::Done;
    std::string detail;

    bool done() const { return verdict == Verdict::Done; }

    static Outcome ok() { return {}; }
    static Outcome refused(std::string notice) { return {Verdict::Refused, std::move(notice)}; }
    static Outcome notBuilt(std::string names) { return {Verdict::NotBuilt, std::move(names)}; }
    static Outcome failed(std::string why) { return {Verdict::Failed, std::move(why)}; }
};

} // namespace app::autopilot
