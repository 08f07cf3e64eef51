#pragma once
// The whole game in the game's own town at play, its store stocked: what the drawing
// and memory benchmarks measure. Built as the game builds itself (app/runtime.h), with
// the null renderer of headless runs, the offscreen GL renderer or a real window.
#include <memory>
#include <string>

#include "app/runtime.h"
#include "engine/core/engine.h"
#include "shop_stock.h"

namespace bench {

struct ShopGameOptions {
    int products = 20000;
    app::Display display = app::Display::Headless;
    bool colliders = true;
    /// Quality level from the first frame on (-1: the engine's own).
    int quality = -1;
};

class ShopGame {
public:
    /// Null engine() when the display could not be had (the log says why).
    explicit ShopGame(const ShopGameOptions& options);
    ~ShopGame();
    bool ok() const { return engine_ != nullptr; }
    /// Why the display could not be had (empty when ok()).
    const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return *engine_->scenes().activeScene(); }
    void step(int frames);
    const StockedShop& shop() const { return shop_; }

    /// Draws from a camera of the benchmark's own at `eye` looking at `target` (the
    /// player's camera is switched off).
    void lookFrom(engine::Vec3 eye, engine::Vec3 target);
    /// Standing in the store's doorway aisle, looking across every shelf row.
    void lookAcrossTheShelves();
    /// On Main Street in front of the store, looking at its front.
    void lookAtTheStoreFront();

private:
    std::unique_ptr<engine::Engine> engine_;
    std::string error_;
    StockedShop shop_;
    engine::GameObject* camera_ = nullptr;
};

} // namespace bench
