#pragma once
// Scenes by name and build index; loads happen at the end of the frame that asked.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

/// A scene load that goes on in the background until activation is allowed.
class AsyncLoad {
public:
    /// 0 to 0.9 while preparing; 0.9 while held back; 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Registers a scene; the build index is the order of registration.
    int registerScene(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    int buildIndexOf(std::string_view name) const;

    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    void reloadActiveScene();
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    /// Holds objects kept across loads.
    Scene& persistentScene() { return *persistent_; }

    /// Called by the engine at the end of a frame: performs a requested switch.
    void processPending();
    /// Loads now (used by the engine at start-up and by tests).
    void loadImmediately(int buildIndex);
    void unloadAll();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pending_ = -1;
    std::shared_ptr<AsyncLoad> async_;
};

} // namespace engine
