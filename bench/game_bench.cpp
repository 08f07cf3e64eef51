// The whole game, frame by frame: the headless game in the game's own town with its
// store stocked, the player walking and looking about through the keyboard and mouse,
// everything the frame does (input, physics, the game's components, routines, the
// widget layer, drawing preparation with the null renderer, the save) timed together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/headless_game.h"
#include "budget.h"
#include "engine/physics/physics_module.h"
#include "engine/render/renderer.h"
#include "shop_stock.h"

namespace {

// A frame at 60 frames a second lasts 16.7 ms, and a phone is several times slower
// than this machine: the game's own work must stay well inside it here.
constexpr double kMedianBudgetMs = 2.0;
constexpr double kP99BudgetMs = 4.0;

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GameFrameInTheStockedTown(benchmark::State& state) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runUntil([&] { return game.inGameplay(); }, 600);
    game.step(240); // past the opening of play
    bench::StockedShop shop;
    if (engine::GameObject* interior = game.find("Store interior"))
        shop = bench::stockTheStore(game.scene(), *interior, static_cast<int>(state.range(0)));
    game.step(10);

    engine::Renderer* renderer = game.engine().service<engine::Renderer>();
    engine::PhysicsModule* physics = game.engine().service<engine::PhysicsModule>();
    std::vector<double> frame, prepare, step;
    int n = 0;
    for (auto _ : state) {
        // Walks for three seconds, then turns for one, as a player looking round does.
        const int phase = n % 240;
        if (phase == 0) game.pressKey(engine::KeyCode::W);
        if (phase == 180) game.releaseKey(engine::KeyCode::W);
        if (phase >= 180) game.moveMouse({6, phase < 210 ? 1.0f : -1.0f});
        ++n;
        const auto t0 = std::chrono::steady_clock::now();
        game.step(1);
        frame.push_back(msSince(t0));
        if (renderer) prepare.push_back(renderer->lastFrameStats().prepareMilliseconds);
        if (physics) step.push_back(physics->lastStep().total());
    }
    game.releaseKey(engine::KeyCode::W);
    state.counters["products"] = shop.products;
    state.counters["prepare_median_ms"] = bench::percentile(prepare, 0.5);
    state.counters["physics_step_median_ms"] = bench::percentile(step, 0.5);
    state.counters["frame_max_ms"] = bench::percentile(frame, 1.0);
    state.SetLabel("headless game, walking and looking round the town");
    bench::budget(state, "frame_median_ms", bench::percentile(frame, 0.5), kMedianBudgetMs);
    bench::budget(state, "frame_p99_ms", bench::percentile(frame, 0.99), kP99BudgetMs);
}
BENCHMARK(BM_GameFrameInTheStockedTown)
    ->ArgName("products")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

} // namespace
