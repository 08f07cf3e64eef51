#include "app/autopilot/bot.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "game/player/targeting_hud.h"

namespace app::autopilot {

namespace {

/// Tries at walking on after a blocked walk, each after a step aside.
constexpr int kSidesteps = 3;
constexpr float kSidestep = 1.2f;

/// The interactions' shared cooldown, and a frame more.
constexpr double kInteractCooldown = 0.55;

/// The house network's full-screen ad, the notice before it and its close control.
constexpr const char* kAd = "HouseAd_Fullscreen";
constexpr const char* kAdNotice = "AdsCanvas";
constexpr const char* kAdClose = "HouseAd_Close";
/// Longest the notice and the ad may take before the ad can be closed (the notice
/// lasts 2 s, the close control shows after 5 s).
constexpr double kAdPatience = 30;
/// The finger that taps the screen, apart from the stick's and the look pad's.
constexpr int kTapFinger = 5;

} // namespace

bool Bot::reachWith(const std::function<bool()>& walk) {
    closeAnyAd();
    if (walk()) return true;
    // An ad that broke into the walk: closed, then the walk goes on.
    if (closeAnyAd() && walk()) return true;
    for (int attempt = 0; attempt < kSidesteps; ++attempt) {
        // A step to one side or the other of where the walk stopped, on walkable ground.
        const engine::Vec3 at = game.playerPosition();
        bool stepped = false;
        for (int k = 0; k < 8 && !stepped; ++k) {
            const float a = static_cast<float>(attempt * 3 + k) * 0.785398f;
            const engine::Vec3 aside{at.x + kSidestep * std::cos(a), at.y,
                                     at.z + kSidestep * std::sin(a)};
            const auto ground = engine::NavMesh::samplePosition(aside, 0.5f);
            stepped = ground && game.walkTo(*ground, 0.3f, 240);
        }
        closeAnyAd();
        if (walk()) return true;
    }
    return false;
}

bool Bot::reach(std::string_view name) {
    return reachWith([&] { return game.walkTo(name); });
}

bool Bot::reach(engine::Vec3 point, float tolerance) {
    return reachWith([&] { return game.walkTo(point, tolerance); });
}

bool Bot::use(std::string_view name) {
    if (!reach(name)) return false;
    closeAnyAd();
    if (!game.interact(name)) return false;
    wait(kInteractCooldown);
    return true;
}

bool Bot::press(std::string_view name) {
    closeAnyAd();
    if (!game.pressButton(name)) return false;
    game.step(2);
    return true;
}

bool Bot::aimAt(engine::Vec3 point) {
    if (!game.face(point)) return false;
    const engine::Camera* camera = engine::Camera::main();
    const Vellmora::TargetingHud* hud = Vellmora::TargetingHud::Get();
    const std::optional<engine::Vec2> cross = hud ? hud->CrosshairCentre() : std::nullopt;
    if (!camera || !cross) return true;
    // Where the crosshair's ray passes at the point's distance; the view turns by as
    // much the other way.
    const engine::Vec3 eye = camera->transform().position();
    const float distance = (point - eye).length();
    const engine::Vec3 seen = eye + camera->screenPointToRay(*cross).direction * distance;
    if ((seen - point).length() < 0.005f) return true;
    return game.face(point + (point - seen));
}

void Bot::tapAt(engine::Vec2 pixel) {
    if (!touch) {
        game.clickAt(pixel);
        return;
    }
    game.input().finger(engine::InputEvent::Type::FingerDown, kTapFinger, pixel);
    game.step(1);
    game.input().finger(engine::InputEvent::Type::FingerUp, kTapFinger, pixel);
    game.step(1);
}

void Bot::tapTheMiddle() {
    tapAt({static_cast<float>(engine::Screen::width()) * 0.5f,
           static_cast<float>(engine::Screen::height()) * 0.5f});
}

bool Bot::closeAnyAd() {
    if (!sight.shows(kAd) && !sight.shows(kAdNotice)) return false;
    // The notice comes first; the ad may not come after it (none was ready).
    waitFor([&] { return !sight.shows(kAdNotice); }, kAdPatience);
    if (!sight.shows(kAd)) return true;
    waitFor([&] { return sight.shows(kAdClose) || !sight.shows(kAd); }, kAdPatience);
    // Its close control: a click or a tap, on either scheme.
    if (game.pressButton(kAdClose)) {
        game.step(2);
        ++adsClosed;
    }
    game.step(1);
    return true;
}

bool Bot::toggleToolPanel() {
    if (touch) return press("Button_Tools");
    game.tapKey(engine::KeyCode::Tab);
    game.step(1);
    return true;
}

bool Bot::escape() {
    if (touch) return false;
    game.tapKey(engine::KeyCode::Escape);
    game.step(1);
    return true;
}

bool Bot::waitFor(const std::function<bool()>& condition, double seconds) {
    return game.runUntil(condition, static_cast<int>(seconds * 60.0 + 0.5));
}

bool Bot::waitUntilHour(double hour, double maxSeconds, const std::function<void()>& meanwhile) {
    // Checks twice a game minute or so: the clock moves 128 game seconds a second.
    constexpr int kChunk = 15;
    const int maxFrames = static_cast<int>(maxSeconds * 60.0);
    for (int f = 0; f < maxFrames; f += kChunk) {
        if (const auto h = sight.hour(); h && *h >= hour) return true;
        closeAnyAd();
        if (meanwhile) meanwhile();
        game.step(kChunk);
    }
    const auto h = sight.hour();
    return h && *h >= hour;
}

std::string Bot::unbuilt(std::initializer_list<std::string_view> prefixes) const {
    std::string out;
    for (const std::string& name : game.stubsReached())
        for (std::string_view p : prefixes)
            if (std::string_view(name).starts_with(p)) {
                if (!out.empty()) out += ", ";
                out += name;
                break;
            }
    return out;
}

Outcome Bot::unlessUnbuilt(std::initializer_list<std::string_view> prefixes,
                           Outcome otherwise) const {
    std::string names = unbuilt(prefixes);
    return names.empty() ? otherwise : Outcome::notBuilt(std::move(names));
}

} // namespace app::autopilot
