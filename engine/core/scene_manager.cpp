/*
 * Turns scene load requests into scene switches, one at a time. A request only records what is
 * wanted, and the newest replaces the one before, whether plain or asynchronous. processPending
 * later carries it out through loadImmediately, which tears down the active scene, builds the next
 * and awakens it. The persistent scene stands apart: it has no entry and a switch does not empty
 * it.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

int SceneManager::registerScene(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

// With duplicate names, the one registered first wins.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::loadScene(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        log::error("no scene named '", name, "'");
        return;
    }
    loadScene(index);
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        log::error("no scene with build index ", buildIndex);
        return;
    }
    pending_ = buildIndex;
    async_.reset();
}

void SceneManager::reloadActiveScene() {
    if (active_) loadScene(active_->buildIndex());
}

// An unknown name still returns an operation, with build index -1, and leaves an earlier request
// in place.
std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncLoad>();
    op->buildIndex_ = buildIndexOf(name);
    if (op->buildIndex_ < 0) {
        log::error("no scene named '", name, "'");
        return op;
    }
    async_ = op;
    pending_ = -1;
    return op;
}

void SceneManager::processPending() {
    if (pending_ >= 0) {
        const int index = pending_;
        // Cleared before loading, so that a request made by the new scene's callbacks survives for
        // the next call.
        pending_ = -1;
        loadImmediately(index);
        return;
    }
    if (async_) {
        if (!async_->allowSceneActivation) {
            // Everything a scene needs is built on activation; until then it is ready.
            async_->progress_ = 0.9f;
            return;
        }
        auto op = std::move(async_);
        async_.reset();
        loadImmediately(op->buildIndex_);
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::loadImmediately(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return;
    if (active_) {
        engine_.notifySceneUnloading(*active_);
        // Done before the reset, so that code running during teardown still finds this scene as
        // the active one.
        active_->destroyEverything();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(entries_[static_cast<std::size_t>(buildIndex)].name, buildIndex);
    // Set before the builder runs; finishLoading clears it and awakens the objects together.
    active_->loading_ = true;
    entries_[static_cast<std::size_t>(buildIndex)].builder(*active_);
    engine_.notifySceneBuilt(*active_);
    active_->finishLoading();
    engine_.notifySceneLoaded(*active_);
}

void SceneManager::unloadAll() {
    if (active_) {
        engine_.notifySceneUnloading(*active_);
        active_->destroyEverything();
        active_.reset();
    }
    persistent_->destroyEverything();
}

} // namespace engine
