// One frame of the real town without drawing: everything the game decides each frame
// (townspeople, physics, navigation, animation, the HUD) with the null renderer, which
// still prepares the frame (culling and batching) as a drawing renderer would.
//
// BM_Game_TownPageFrame is the browser's frame-time budget: the same game as
// `scripts/web --bench` plays in headless Chromium (a phone's landscape screen of
// 844 x 390, the touch scheme, the Medium quality the browser starts at, New Game
// and Start tapped on the main menu) over the same frames (300 frames of 1/60 s from
// three seconds after the town is on). The page's frame without handing the frame
// to WebGL has 1.5 times this as its budget.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/headless_game.h"
#include "engine/render/quality_settings.h"

namespace {

void BM_Game_TownSimulationFrame(benchmark::State& state) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    // Past the start-up sequence: the player stands at the spawn point before the
    // shop, the town is busy around.
    game.runSeconds(3.0);
    for (auto _ : state)
        game.step(1);
    state.SetLabel("new game at the spawn point, null renderer");
}
BENCHMARK(BM_Game_TownSimulationFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// Frames the page measures, after this many frames in the town.
constexpr int kPageFrames = 300;
constexpr int kPageWarmUpFrames = 180;

void BM_Game_TownPageFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::HeadlessGameOptions o;
        o.scheme = Vellmora::ControllerType::Mobile;
        o.width = 844;
        o.height = 390;
        app::HeadlessGame game(o);
        game.engine().makeCurrent();
        engine::QualitySettings::setQualityLevel(1); // Medium
        if (!game.runUntil([&] { return game.find("ButtonPlay") != nullptr; }, 600) ||
            !game.pressButton("ButtonPlay") ||
            !game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600) ||
            !game.pressButton("ButtonStart") ||
            !game.runUntil([&] { return game.inGameplay(); }, 600)) {
            state.SkipWithError("the main menu did not lead into the town");
            return;
        }
        game.step(kPageWarmUpFrames);
        const auto start = std::chrono::steady_clock::now();
        game.step(kPageFrames);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kPageFrames); // a frame's mean
    }
    state.SetLabel("a frame of the page's game (touch, 844x390, Medium), mean of 300");
}
BENCHMARK(BM_Game_TownPageFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
