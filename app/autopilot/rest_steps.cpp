#include "app/autopilot/journal.h"
#include "app/autopilot/steps.h"

namespace app::autopilot {

namespace {

constexpr const char* kBed = "Bed";
constexpr double kSunset = 20.0, kSunrise = 8.0;
/// Falling asleep, the night and the blink: 4.5 s, and the HUD's next frame.
constexpr double kSleepSeconds = 6.0;

} // namespace

Outcome sleepTillMorning(Bot& bot) {
    const std::optional<double> hour = bot.sight.hour();
    const std::optional<int> day = bot.sight.day();
    if (!hour || !day) return Outcome::failed("the HUD shows no clock");
    if (*hour > kSunrise && *hour < kSunset)
        return Outcome::refused("the sun has not set (" + bot.sight.text("Text_Time") + ")");
    if (!bot.game.find(kBed)) return Outcome::failed("there is no bed");
    if (!bot.reach(kBed)) return Outcome::failed("could not walk to the bed");

    Action sleep{"sleep", kBed};
    // Sleeping in the evening starts the next day; after midnight the day has come.
    sleep.days = *hour >= kSunset ? 1 : 0;
    const JournalEntry entry = begin(bot.journal, sleep);
    if (!bot.game.interact(kBed)) {
        cancel(bot.journal, entry);
        return Outcome::failed("could not aim at the bed");
    }
    bot.game.step(1);
    if (const std::string notice = bot.sight.banner(); !notice.empty()) {
        cancel(bot.journal, entry);
        bot.wait(0.6);
        return Outcome::refused(notice);
    }
    const int next = *day + sleep.days;
    const bool woke = bot.waitFor(
        [&] {
            const auto h = bot.sight.hour();
            return bot.sight.day() == next && h && *h >= kSunrise && *h < kSunrise + 0.5;
        },
        kSleepSeconds);
    if (!woke)
        return Outcome::failed("the night did not pass (" + bot.sight.text("Text_Day") + " " +
                               bot.sight.text("Text_Time") + ")");
    end(bot.journal, entry);
    // The blink ends with the player standing again.
    bot.wait(kSleepSeconds - 4.0);
    return Outcome::ok();
}

} // namespace app::autopilot
