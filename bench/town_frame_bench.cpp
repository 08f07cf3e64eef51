// One frame of the real town without drawing: everything the game decides each frame
// (townspeople, physics, navigation, animation, the HUD) with the null renderer. The
// browser build's frame in the same town, drawing included, has 1.5 times this as
// its budget: `scripts/web --bench` measures it in headless Chromium next to this.
#include <benchmark/benchmark.h>

#include "app/headless_game.h"

namespace {

void BM_Game_TownSimulationFrame(benchmark::State& state) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    // Past the start-up sequence, as the page measures it: the player stands at the
    // spawn point before the shop, the town is busy around.
    game.runSeconds(3.0);
    for (auto _ : state)
        game.step(1);
    state.SetLabel("new game at the spawn point, null renderer");
}
BENCHMARK(BM_Game_TownSimulationFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
