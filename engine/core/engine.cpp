/*
 * Runs the frame and gives components free functions to reach the engine that is current. step()
 * makes its engine current, advances the clock, and then takes input, physics, updates, drawing
 * and destruction through the modules, lifecycle and scheduler in a fixed order. The fixed-step
 * loop draws on the accumulator that the clock fills. The functions in Time, Prefs, Scenes and
 * Screen hold no state and go through Engine::current(), so they need a living engine.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;
} // namespace

// Members are built in the order of their declaration, so clock_ exists before scheduler_ takes
// it. The store is moved out of config_, which leaves config().store null; prefs() is the way to
// reach it.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), scheduler_(clock_), random_(config_.seed),
      store_(config_.store ? std::move(config_.store) : makeMemoryStore()), scenes_(*this),
      width_(config_.screenWidth), height_(config_.screenHeight) {
    g_current = this;
}

Engine::~Engine() {
    // Code run by the teardown may ask for the current engine and must get this one, even if
    // another was current before.
    makeCurrent();
    // Scenes go while the modules still exist to be told of it; then modules go newest first, so
    // each can still use those added before it.
    scenes_.unloadAll();
    while (!modules_.empty()) modules_.pop_back();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) {
        log::error("engine: asked for the current engine while none exists (create an "
                   "engine, or keep the one in use alive, before game time, input, the "
                   "save or scenes are used)");
        std::abort();
    }
    return *g_current;
}
Engine* Engine::currentOrNull() { return g_current; }
void Engine::makeCurrent() { g_current = this; }

void Engine::setScreenSize(int width, int height) {
    // A size of 0 by 0 becomes 1 by 1, so an aspect ratio worked out from it does not divide by
    // zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Engine::notifySceneBuilt(Scene& scene) {
    for (auto& m : modules_) m->sceneBuilt(scene);
}
void Engine::notifySceneLoaded(Scene& scene) {
    for (auto& m : modules_) m->sceneLoaded(scene);
}
void Engine::notifySceneUnloading(Scene& scene) {
    for (auto& m : modules_) m->sceneUnloading(scene);
}

void Engine::step(double unscaledDelta) {
    makeCurrent();
    clock_.beginFrame(unscaledDelta);

    std::vector<InputEvent> events;
    // Hooks must not add modules: growing modules_ during this loop, or the others like it, would
    // invalidate the iteration.
    for (auto& m : modules_) m->pollInput(events);
    if (config_.input) config_.input->poll(clock_.frameCount(), events);
    // Input gets the unscaled delta, so its timing goes on while a time scale of 0 holds game time
    // still.
    input_.beginFrame(std::move(events), clock_.unscaledDeltaTime(), screenSize());
    for (auto& m : modules_) m->afterInput();

    lifecycle_.flushStarts();

    const float fixedDt = clock_.fixedDeltaTime();
    double& acc = clock_.fixedAccumulator();
    int steps = 0;
    // A frame of 0.05 s with a step of 0.02 runs two steps and leaves about 0.01 for the next
    // frame. The 1e-9 lets a step run when rounding leaves the accumulator a hair short.
    while (acc + 1e-9 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        for (auto& m : modules_) m->fixedStep(fixedDt);
        acc -= fixedDt;
        ++steps;
    }
    // Drops the backlog once the cap is hit, or slow physics would make each frame owe more steps.
    // At scale 2 a clamped 1/3 s frame owes 0.667; 20 steps of 0.02 leave 0.267, which is cut to
    // 0.02.
    if (steps == kMaxFixedStepsPerFrame) acc = std::min(acc, static_cast<double>(fixedDt));
    for (auto& m : modules_) m->afterFixedSteps();

    // Flushed a second time because fixed steps may have created components, and their onStart
    // must come before their first update.
    lifecycle_.flushStarts();
    lifecycle_.runUpdates();
    for (auto& m : modules_) m->afterUpdate();
    scheduler_.runDue();
    lifecycle_.runLateUpdates();
    for (auto& m : modules_) m->afterLateUpdate();
    lifecycle_.runOverlay();
    for (auto& m : modules_) m->overlay();
    if (drawing_)
        for (auto& m : modules_) m->render();
    lifecycle_.processDestroys(clock_.time());
    for (auto& m : modules_) m->endOfFrame();
    // Last in the frame, so a scene switch does not tear down objects that an earlier phase is
    // still walking over.
    scenes_.processPending();
}

// ---- facades ------------------------------------------------------------------------

namespace Time {
// The float loses precision as time grows: after ten hours neighbouring values are about 0.004 s
// apart. timeAsDouble() keeps the full value.
float time() { return static_cast<float>(Engine::current().clock().time()); }
double timeAsDouble() { return Engine::current().clock().time(); }
float deltaTime() { return Engine::current().clock().deltaTime(); }
float unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime()); }
float unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime(); }
float timeScale() { return Engine::current().clock().timeScale(); }
void setTimeScale(float scale) { Engine::current().clock().setTimeScale(scale); }
std::int64_t frameCount() { return Engine::current().clock().frameCount(); }
float fixedDeltaTime() { return Engine::current().clock().fixedDeltaTime(); }
int targetFrameRate() { return Engine::current().clock().targetFrameRate(); }
void setTargetFrameRate(int fps) { Engine::current().clock().setTargetFrameRate(fps); }
} // namespace Time

namespace Prefs {
int getInt(std::string_view key, int fallback) { return Engine::current().prefs().getInt(key, fallback); }
float getFloat(std::string_view key, float fallback) {
    return Engine::current().prefs().getFloat(key, fallback);
}
std::string getString(std::string_view key, std::string_view fallback) {
    return Engine::current().prefs().getString(key, fallback);
}
void setInt(std::string_view key, int value) { Engine::current().prefs().setInt(key, value); }
void setFloat(std::string_view key, float value) { Engine::current().prefs().setFloat(key, value); }
void setString(std::string_view key, std::string_view value) {
    Engine::current().prefs().setString(key, value);
}
bool hasKey(std::string_view key) { return Engine::current().prefs().hasKey(key); }
void deleteKey(std::string_view key) { Engine::current().prefs().deleteKey(key); }
void deleteAll() { Engine::current().prefs().deleteAll(); }
void save() { Engine::current().prefs().save(); }
std::vector<std::string> keysWithPrefix(std::string_view prefix) {
    return Engine::current().prefs().keysWithPrefix(prefix);
}
std::vector<SaveNotice> takeNotices() { return Engine::current().prefs().takeNotices(); }
} // namespace Prefs

namespace Scenes {
void load(std::string_view name) { Engine::current().scenes().loadScene(name); }
void load(int buildIndex) { Engine::current().scenes().loadScene(buildIndex); }
std::shared_ptr<AsyncLoad> loadAsync(std::string_view name) {
    return Engine::current().scenes().loadSceneAsync(name);
}
Scene* active() { return Engine::current().scenes().activeScene(); }
// Sets a flag that step() does not look at, so the current frame still runs to its end.
void quit() { Engine::current().requestQuit(); }
} // namespace Scenes

namespace Screen {
// screenSize() holds floats, which are exact for whole numbers up to 16777216, so the cast back
// gives the same pixel count.
int width() { return static_cast<int>(Engine::current().screenSize().x); }
int height() { return static_cast<int>(Engine::current().screenSize().y); }
} // namespace Screen

} // namespace engine
