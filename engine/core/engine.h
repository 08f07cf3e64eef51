#pragma once
// The engine instance: clock, scheduler, lifecycle, scenes, input, random source,
// preference store, and the modules (physics, navigation, rendering, audio, widgets)
// that plug into the frame.
//
// Frame order: input, fixed physics steps, per-frame updates, resumed routines and
// due delayed calls, after-frame updates, overlay drawing, render, deferred
// destruction, then any scene switch that was asked for.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/lifecycle.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/input/input.h"
#include "engine/save/preference_store.h"

namespace engine {

class Engine;

/// A part of the platform with hooks into the frame. Every hook is optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Adds this frame's raw input events (window devices).
    virtual void pollInput(std::vector<InputEvent>& /*events*/) {}
    /// After the logical input is ready, before any update (widget pointer events).
    virtual void afterInput() {}
    virtual void fixedStep(float /*dt*/) {}
    /// After the fixed steps of the frame (physics writes back moved bodies).
    virtual void afterFixedSteps() {}
    /// After every component's per-frame update (navigation, animation).
    virtual void afterUpdate() {}
    /// After every after-frame update (audio listener, widget layout).
    virtual void afterLateUpdate() {}
    virtual void overlay() {}
    virtual void render() {}
    virtual void endOfFrame() {}
    /// A scene's objects exist but none has been awoken yet (static geometry is final).
    virtual void sceneBuilt(Scene& /*scene*/) {}
    /// A scene has been built and every object in it awoken.
    virtual void sceneLoaded(Scene& /*scene*/) {}
    /// A scene is about to be torn down.
    virtual void sceneUnloading(Scene& /*scene*/) {}
};

struct EngineConfig {
    std::uint64_t seed = 1;
    /// Length of every frame in runs without a real clock (headless, tests).
    double fixedFrameTime = 1.0 / 60.0;
    /// Screen size in pixels (the window's, or the virtual screen of a headless run).
    int screenWidth = 1280;
    int screenHeight = 720;
    /// The save; a memory store when none is given.
    std::unique_ptr<PreferenceStore> store;
    /// Where input comes from besides the modules; may be null.
    std::shared_ptr<InputSource> input;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine whose frame is running (or the last one made current). Asking with
    /// no engine alive is a fault of the caller: it ends the program with a message
    /// naming the mistake, rather than running on through a null engine.
    static Engine& current();
    static Engine* currentOrNull();
    void makeCurrent();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return scenes_; }
    InputState& input() { return input_; }
    RandomSource& random() { return random_; }
    PreferenceStore& prefs() { return *store_; }
    const EngineConfig& config() const { return config_; }

    Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    void setScreenSize(int width, int height);

    /// Adds a module; modules run their hooks in the order they were added.
    template <class T> T& addModule(std::unique_ptr<T> module) {
        T& ref = *module;
        modules_.push_back(std::move(module));
        services_[std::type_index(typeid(T))] = &ref;
        return ref;
    }
    /// Also find a module under an interface type it implements.
    template <class Interface> void registerService(Interface& service) {
        services_[std::type_index(typeid(Interface))] = &service;
    }
    template <class T> T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

    /// Settings that belong to one running game rather than to a scene or an object
    /// (the render look, the quality level, the widget palette): made with their
    /// defaults on first use and gone with the engine, so that a second engine in the
    /// same process (a relaunch, the next test) starts from the defaults again.
    template <class T> T& settings() {
        std::shared_ptr<void>& slot = settings_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    /// Runs one frame of the fixed frame time.
    void step() { step(config_.fixedFrameTime); }
    /// Runs one frame that lasted `unscaledDelta` seconds of real time.
    void step(double unscaledDelta);

    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Whether the frames stepped are drawn (on by default). Off, the render modules
    /// are skipped and everything else runs as before: a game drawn offscreen can be
    /// stepped quickly up to what is to be looked at.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    /// Tells the modules about a scene that finished loading (used by the scene manager).
    void notifySceneBuilt(Scene& scene);
    void notifySceneLoaded(Scene& scene);
    void notifySceneUnloading(Scene& scene);

private:
    EngineConfig config_;
    Clock clock_;
    Scheduler scheduler_;
    Lifecycle lifecycle_;
    InputState input_;
    RandomSource random_;
    std::unique_ptr<PreferenceStore> store_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> settings_;
    SceneManager scenes_;
    int width_, height_;
    bool quit_ = false;
    bool drawing_ = true;
};

/// Game time, for components.
namespace Time {
float time();
double timeAsDouble();
float deltaTime();
float unscaledTime();
float unscaledDeltaTime();
float timeScale();
void setTimeScale(float scale);
std::int64_t frameCount();
float fixedDeltaTime();
int targetFrameRate();
void setTargetFrameRate(int fps);
} // namespace Time

/// The preference store, for components.
namespace Prefs {
int getInt(std::string_view key, int fallback = 0);
float getFloat(std::string_view key, float fallback = 0.0f);
std::string getString(std::string_view key, std::string_view fallback = {});
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
void deleteKey(std::string_view key);
void deleteAll();
void save();
/// Keys that start with `prefix`, in ascending byte order.
std::vector<std::string> keysWithPrefix(std::string_view prefix);
/// What the save has to tell the player (see PreferenceStore::takeNotices).
std::vector<SaveNotice> takeNotices();
} // namespace Prefs

/// Scene loading, for components.
namespace Scenes {
void load(std::string_view name);
void load(int buildIndex);
std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
Scene* active();
void quit();
} // namespace Scenes

/// Screen size in pixels.
namespace Screen {
int width();
int height();
} // namespace Screen

} // namespace engine
