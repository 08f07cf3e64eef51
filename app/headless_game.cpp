/*
 * Builds a complete runtime on a scripted input and a save that can be shared, then advances it
 * frame by frame while the caller inspects scenes in between. Stepping, waiting and the player
 * driver's walking and turning all end in frame(), which enforces the frame limit, times the
 * engine's step and counts it. Key and mouse methods change the scripted input, which the engine
 * reads as frames are stepped, while pressButton and typeInto act on widgets directly. Methods
 * that step or act on the game first make its engine current.
 */
#include "app/headless_game.h"

#include <time.h>

#include <cstring>

#include "app/player_driver.h"
#include "app/runtime.h"
#include "app/visible_text.h"
#include "content/scene_parts.h"
#include "engine/core/log.h"
#include "engine/core/std_compat.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/platform/screenshot.h"
#include "engine/save/forwarding_store.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_actions.h"
#include "game/core/saved_keys.h"
#include "game/core/unbuilt.h"
#include "game/player/hero_player_script.h"
#include "game/world/item_script.h"

namespace app {

namespace {

/// Lets several games (one after the other, like relaunches) use the same save.
class SharedStore final : public engine::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
};

/// Processor time of the calling thread.
double threadSeconds() {
    // Time spent asleep or waiting is not counted. Seconds and nanoseconds combine into one
    // number: 2 s and 500000000 ns give 2.5.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A running hash in which each byte is mixed in by xor and then a multiplication, so the order of
// the input matters. The unsigned product wraps on overflow, which is well defined.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // The closing zero byte separates neighbouring strings: without it, "ab" then "c" would hash
    // the same as "a" then "bc".
    void str(std::string_view s) {
        bytes(s.data(), s.size());
        const char end = 0;
        bytes(&end, 1);
    }
    // Hashes the value's raw bytes, so T must have no padding, whose contents could differ between
    // equal values.
    template <class T> void pod(const T& v) { bytes(&v, sizeof v); }
};

} // namespace

HeadlessGame::HeadlessGame(HeadlessGameOptions options)
    : store_(options.store ? options.store
                           : std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore())),
      input_(std::make_shared<engine::ScriptedInput>()), scheme_(options.scheme) {
    // Each game keeps its own record of the stand-ins it ran into.
    Vellmora::Unbuilt::Forget();
    // An answer already in the save wins, so a relaunch on a shared store keeps what an earlier
    // game recorded.
    if (options.adConsent && !store_->hasKey(Vellmora::Keys::AdConsent))
        store_->setInt(Vellmora::Keys::AdConsent, *options.adConsent ? 1 : 0);
    // Builds its options afresh on each call because createRuntime consumes them. The runtime owns
    // only the SharedStore wrapper; the save behind it stays with store_ and can outlive this
    // game.
    auto runtime = [&](Display display) {
        RuntimeOptions r;
        r.display = display;
        r.scheme = options.scheme;
        r.seed = options.seed;
        r.width = options.width;
        r.height = options.height;
        r.adFillRate = options.adFillRate;
        r.store = std::make_unique<SharedStore>(store_);
        r.input = input_;
        std::string error;
        auto e = createRuntime(std::move(r), &error);
        if (!e) engine::log::error("headless game: ", error, "; falling back to the null renderer");
        return e;
    };
    engine_ = runtime(options.render ? Display::Offscreen : Display::Headless);
    if (!engine_) engine_ = runtime(Display::Headless);
    engine_->scenes().loadImmediately(options.start == StartAt::MainMenu ? 0 : 1);
    // The driver steps through this callback, so the frames it uses are timed, counted and held to
    // the limit like the caller's own.
    player_ = std::make_unique<PlayerDriver>(*input_, options.scheme, [this] { step(1); });
}

HeadlessGame::~HeadlessGame() {
    // The driver goes first because it refers to this game and its input. The engine is then made
    // current so that its teardown does not run with another game's engine current.
    player_.reset();
    if (engine_) engine_->makeCurrent();
    engine_.reset();
}

engine::Scene& HeadlessGame::scene() {
    return *engine_->scenes().activeScene();
}

bool HeadlessGame::inGameplay() {
    return scene().name() == Vellmora::content::kGameplayScene;
}
bool HeadlessGame::inMainMenu() {
    return scene().name() == Vellmora::content::kMainMenuScene;
}

void HeadlessGame::step(int frames) {
    engine_->makeCurrent();
    for (int i = 0; i < frames; ++i)
        frame();
}

void HeadlessGame::frame() {
    // Checked before the engine steps, so the exception leaves no frame half done. With a limit of
    // 100, frames 0 to 99 run and the next call throws.
    if (frameLimit_ > 0 && frames_ >= frameLimit_) throw FrameLimitReached();
    const double start = threadSeconds();
    engine_->step();
    const double took = threadSeconds() - start;
    // The number recorded is the zero-based index, taken before the count goes up; on a tie the
    // earlier frame is kept.
    if (took > slowestFrame_) {
        slowestFrame_ = took;
        slowestFrameNumber_ = frames_;
    }
    ++frames_;
}

void HeadlessGame::runSeconds(double seconds) {
    // Rounds to the nearest frame: 0.025 s is 1.5 frames and steps 2, while 0.005 s steps none.
    step(static_cast<int>(seconds * 60.0 + 0.5));
}

bool HeadlessGame::runUntil(const std::function<bool()>& condition, int maxFrames) {
    engine_->makeCurrent();
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each frame, so a condition that already holds costs no frames; the test
        // after the loop covers the last frame stepped.
        if (condition()) return true;
        frame();
    }
    return condition();
}

void HeadlessGame::pressKey(engine::KeyCode key) {
    input_->pressKey(key);
}
void HeadlessGame::releaseKey(engine::KeyCode key) {
    input_->releaseKey(key);
}

void HeadlessGame::tapKey(engine::KeyCode key) {
    input_->pressKey(key);
    // Press and release need separate frames, or the game would never see the key down.
    step(1);
    input_->releaseKey(key);
    step(1);
}

void HeadlessGame::holdKey(engine::KeyCode key, int frames) {
    input_->pressKey(key);
    // At least one frame passes with the key down, even for a count of 0. The release takes one
    // more: 60 frames held advance the game by 61.
    step(std::max(1, frames));
    input_->releaseKey(key);
    step(1);
}

void HeadlessGame::moveMouse(engine::Vec2 delta) {
    input_->moveMouseBy(delta);
}

void HeadlessGame::clickAt(engine::Vec2 pixel) {
    // The pointer moves before the button goes down so that the press lands on the new point.
    input_->movePointer(pixel);
    input_->pressKey(engine::KeyCode::Mouse0);
    step(1);
    input_->releaseKey(engine::KeyCode::Mouse0);
    step(1);
}

bool HeadlessGame::pressButton(std::string_view name) {
    engine_->makeCurrent();
    engine::GameObject* g = find(name);
    if (!g) return false;
    engine::ui::Button* b = g->getComponentInChildren<engine::ui::Button>();
    // No frame is stepped here, so whatever the click sets off over time needs stepping by the
    // caller.
    return b && engine::ui::click(*b);
}

bool HeadlessGame::typeInto(std::string_view name, std::string_view text) {
    engine_->makeCurrent();
    engine::GameObject* g = find(name);
    if (!g) return false;
    engine::ui::InputField* f = g->getComponentInChildren<engine::ui::InputField>();
    if (!f) return false;
    engine::ui::typeInto(*f, text);
    engine::ui::submit(*f);
    return true;
}

bool HeadlessGame::walkTo(engine::Vec3 point, float tolerance, int maxFrames) {
    engine_->makeCurrent();
    return player_->walk(
        point,
        [&](engine::Vec3 feet) {
            return engine::Vec2{feet.x - point.x, feet.z - point.z}.length() <= tolerance;
        },
        maxFrames);
}

bool HeadlessGame::walkTo(std::string_view name, float distance, int maxFrames) {
    engine_->makeCurrent();
    engine::GameObject* target = find(name);
    if (!target) return false;
    const engine::Vec3 aim = PlayerDriver::aimPoint(*target);
    // Walk to the nearest walkable ground: the aim may be up on a wall or a shelf.
    const engine::Vec3 goal = engine::NavMesh::samplePosition(aim, 3.0f).value_or(aim);
    // Arrival is measured from the aim, not from the walkable goal. If the goal lies 0.6 m (flat)
    // from the aim, standing on it satisfies a distance of 1 but not one of 0.5.
    return player_->walk(
        goal,
        [&](engine::Vec3 feet) {
            return engine::Vec2{feet.x - aim.x, feet.z - aim.z}.length() <= distance;
        },
        maxFrames);
}

bool HeadlessGame::face(std::string_view name, int maxFrames) {
    engine_->makeCurrent();
    engine::GameObject* target = find(name);
    if (!target) return false;
    // Something to interact with is faced once the crosshair offers it.
    const bool interactable = target->getComponentInParent<Vellmora::ItemScript>() ||
                              target->getComponentInChildren<Vellmora::ItemScript>();
    return player_->face(PlayerDriver::aimPoint(*target),
                         interactable ? engine::Ref<engine::GameObject>(target) : nullptr,
                         maxFrames);
}

bool HeadlessGame::face(engine::Vec3 point, int maxFrames) {
    engine_->makeCurrent();
    return player_->face(point, {}, maxFrames);
}

bool HeadlessGame::interact(std::string_view name) {
    if (!face(name)) return false;
    return player_->pressInteract();
}

engine::Vec3 HeadlessGame::playerPosition() {
    engine_->makeCurrent();
    const Vellmora::HeroPlayerScript* hero = Vellmora::HeroPlayerScript::Instance.get();
    return hero ? hero->transform().position() : engine::Vec3{};
}

engine::GameObject* HeadlessGame::find(std::string_view name) {
    // The active scene is searched first, so its object hides one of the same name in the
    // persistent scene.
    if (engine::GameObject* g = scene().find(name)) return g;
    return engine_->scenes().persistentScene().find(name);
}

std::string HeadlessGame::text(std::string_view name) {
    engine::GameObject* g = find(name);
    return g ? visibleText(*g) : std::string();
}

bool HeadlessGame::screenshot(const std::string& path) {
    engine_->makeCurrent();
    return engine::saveScreenshot(*engine_, path);
}

std::uint64_t HeadlessGame::stateHash() {
    Fnv f;
    for (engine::GameObject* g : scene().allObjects()) {
        f.str(g->name());
        f.pod(g->activeInHierarchy());
        const engine::Vec3 p = g->transform().position();
        const engine::Quat q = g->transform().rotation();
        // Floats are hashed by bit pattern, so the smallest drift in a position or rotation
        // changes the result.
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            f.pod(engine::compat::bit_cast<std::uint32_t>(v));
    }
    for (const std::string& k : store_->keysWithPrefix("")) {
        // The listing gives only names, so each key is read as an integer, a float and a string,
        // with unusual fallbacks for reads that find nothing.
        f.str(k);
        f.pod(store_->getInt(k, -7));
        f.pod(engine::compat::bit_cast<std::uint32_t>(store_->getFloat(k, -7.5f)));
        f.str(store_->getString(k, "\x01"));
    }
    return f.h;
}

std::vector<std::string> HeadlessGame::stubsReached() const {
    // The record is shared by all games and cleared when one is constructed, so read it before
    // making the next.
    return Vellmora::Unbuilt::ReachedNames();
}

bool HeadlessGame::reachedStub(std::string_view prefix) const {
    return Vellmora::Unbuilt::ReachedAny(prefix);
}

} // namespace app
