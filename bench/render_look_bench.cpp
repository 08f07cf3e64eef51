// What the player's views of the game's own town cost to draw on each quality level:
// the store's front across the street at night (lamps, the fill light, the night sky,
// the surfaces of walls, pavements and road) and the shop's inside by day (its shade
// in the corners, the wooden floor). Drawing preparation is held to the frame budget
// for the town; submission with software GL is the machine's rasteriser at work and
// is printed to compare one build with another, not against a budget.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/headless_game.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "game/environment/day_night_manager.h"

namespace {

constexpr double kPrepareBudgetMs = 0.3;

struct View {
    const char* name;
    float hour;
    engine::Vec3 stand, look;
    bool inside;
};

void BM_RenderLook_GameViews(benchmark::State& state) {
    const View& v = state.range(1) == 0
                        ? View{"store front at night", 22, {12, 0, -5.6f}, {12, 2.4f, 9}, false}
                        : View{"shop inside by day", 10, {12, 0, 12.5f}, {12, 1.3f, 19.5f}, true};
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    app::HeadlessGame game(o);
    engine::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    game.drawFrames(false);
    game.runSeconds(2.5);
    if (auto* clock = Vellmora::DayNightManager::Instance.get()) clock->time = v.hour * 3600.0f;
    game.runSeconds(6); // the sky, the ambient light and the lamps settle
    if (v.inside && !(game.walkTo("StoreDoor", 1.2f) && game.interact("StoreDoor"))) {
        state.SkipWithError("the store's door did not open");
        return;
    }
    if (!game.walkTo(v.stand, 0.6f) || !game.face(v.look)) {
        state.SkipWithError("the player did not reach the view");
        return;
    }
    game.drawFrames(true);
    game.step(5); // uploads, painted surfaces and first-use costs out of the way
    engine::Renderer* r = game.engine().service<engine::Renderer>();
    double prepare = 0, submit = 0;
    int frames = 0, calls = 0;
    for (auto _ : state) {
        game.step(1);
        const engine::RenderStats& s = r->lastFrameStats();
        prepare += s.prepareMilliseconds;
        submit += s.submitMilliseconds;
        calls = s.drawCalls;
        ++frames;
    }
    const double prep = frames ? prepare / frames : 0, sub = frames ? submit / frames : 0;
    state.counters["prepare_ms"] = prep;
    state.counters["prepare_budget_ms"] = kPrepareBudgetMs;
    state.counters["submit_ms"] = sub;
    state.counters["draw_calls"] = calls;
    std::printf("game view, %s (%s): prepare %.3f ms (budget %.1f ms: %s), submit with software "
                "GL %.1f ms, %d draw calls\n",
                v.name, engine::QualitySettings::current().name.c_str(), prep, kPrepareBudgetMs,
                prep <= kPrepareBudgetMs ? "ok" : "MISSED", sub, calls);
}
BENCHMARK(BM_RenderLook_GameViews)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace
