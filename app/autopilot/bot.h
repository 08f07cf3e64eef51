#pragma once
// The bot's hands and eyes: the headless game's player verbs (walk, look, interact,
// keys, taps and clicks on the HUD), what the player sees, and the small moves every
// behaviour shares. Everything goes through the player's input, on the scheme the
// game runs.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/autopilot/outcome.h"
#include "app/autopilot/sight.h"
#include "app/headless_game.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace app::autopilot {

class Journal;

class Bot {
public:
    Bot(HeadlessGame& game, bool touch, Journal* journal = nullptr)
        : game(game), sight(game), touch(touch), journal(journal) {}

    HeadlessGame& game;
    Sight sight;
    const bool touch;
    Journal* const journal; ///< where actions are recorded as they are made; may be null

    /// Walks up to the object (the headless game's walk); when the way is blocked (a
    /// door frame caught on a shoulder) it steps aside and tries again, as a player would.
    bool reach(std::string_view name);
    bool reach(engine::Vec3 point, float tolerance = 0.3f);
    /// Reaches the object, aims at it and interacts (E or the Interact button), then
    /// waits out the shared half second between interactions.
    bool use(std::string_view name);
    /// Presses a HUD button: a click on the desktop, a tap on touch.
    bool press(std::string_view name);
    /// Turns the view until the HUD's crosshair rests on `point` (the crosshair sits
    /// below the middle of the view while the ad banner takes the top of the screen).
    bool aimAt(engine::Vec3 point);
    /// Clicks (desktop) or taps (touch) the point of the screen (pixels, origin bottom
    /// left): what lies under it in the world is worked, as the register's counter is.
    void tapAt(engine::Vec2 pixel);
    /// Clicks or taps whatever the view is centred on.
    void tapTheMiddle();
    /// A full-screen ad, or the notice that one starts in a moment: waits for it, closes
    /// it as soon as its close control shows and says whether there was one. Every move
    /// that walks, aims or presses checks first, so that an ad never eats a step.
    bool closeAnyAd();
    /// Full-screen ads closed so far.
    int adsClosed = 0;
    /// The tool panel's key (Tab) or, on touch, its button.
    bool toggleToolPanel();
    /// Escape on the desktop (closes the open panel); false on touch, which has none.
    bool escape();
    void wait(double seconds) { game.runSeconds(seconds); }
    /// Steps until `condition` holds, at most `seconds`; whether it held.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    /// Waits until the HUD's clock shows at least `hour`, or `maxSeconds` pass. Between
    /// checks it calls `meanwhile` (serving, tidying), which should return quickly.
    bool waitUntilHour(double hour, double maxSeconds,
                       const std::function<void()>& meanwhile = nullptr);

    /// The names of the game's "not built yet" record that start with one of the
    /// prefixes, joined with ", "; empty when none was reached.
    std::string unbuilt(std::initializer_list<std::string_view> prefixes) const;
    /// NotBuilt with those names when there are any, else `otherwise`.
    Outcome unlessUnbuilt(std::initializer_list<std::string_view> prefixes,
                          Outcome otherwise) const;

private:
    bool reachWith(const std::function<bool()>& walk);
};

} // namespace app::autopilot
