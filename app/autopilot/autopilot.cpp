/*
 * Plays a headless game one shop day at a time and measures what each day came to. The constructor
 * installs a tally on the game's engine and builds the bot. Each playDay snapshots the running
 * totals, lets a day plan act through that bot and reports the differences.
 */
#include "app/autopilot/autopilot.h"

#include <chrono>

#include "app/autopilot/steps.h"
#include "app/autopilot/tally.h"

namespace app::autopilot {

Autopilot::Autopilot(HeadlessGame& game, AutopilotOptions options)
    : game_(game), options_(std::move(options)) {
    bot_ = std::make_unique<Bot>(game_, game_.scheme() == Vellmora::ControllerType::Mobile,
                                 options_.journal);
    tally_ = &EconomyTally::install(game_.engine());
}

Autopilot::~Autopilot() = default;

Outcome Autopilot::enter() {
    return enterTheGame(*bot_, &continued_);
}

DaySummary Autopilot::playDay() {
    DaySummary d;
    const auto realStart = std::chrono::steady_clock::now();
    const double gameStart = game_.engine().clock().time();
    // These totals run on across days, so a day's figure is end minus start: 40 customers before
    // and 55 after give 15.
    const long long earned = tally_->earned, spent = tally_->spent;
    const int served = tally_->customersServed, sold = tally_->productsSold;
    const int ads = bot_->adsClosed;
    Sight& sight = bot_->sight;
    d.day = sight.day().value_or(0);
    d.moneyAtStart = sight.money().value_or(0);
    d.experienceAtStart = sight.experience().value_or(0);
    const double hourAtStart = sight.hour().value_or(0);

    if (!game_.inGameplay()) {
        d.notes.push_back({"play", Outcome::failed("the game is not in play")});
    } else {
        // A fresh plan each day forgets which goods were priced; only yesterday's summary carries
        // over.
        DayPlan(*bot_, options_.plan).play(d, yesterday_ ? &*yesterday_ : nullptr);
    }

    d.money = sight.money().value_or(d.moneyAtStart);
    d.experience = sight.experience().value_or(d.experienceAtStart);
    d.earned = tally_->earned - earned;
    d.spent = tally_->spent - spent;
    d.customersServed = tally_->customersServed - served;
    d.productsSold = tally_->productsSold - sold;
    d.adsClosed = bot_->adsClosed - ads;
    d.gameSeconds = game_.engine().clock().time() - gameStart;
    // The hour difference may be negative: day 3 at 20:00 to day 4 at 8:00 is 24 - 12 = 12.
    d.clockHours = (sight.day().value_or(d.day) - d.day) * 24.0 +
                   (sight.hour().value_or(hourAtStart) - hourAtStart);
    d.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    yesterday_ = d;
    return d;
}

} // namespace app::autopilot
