// Renderer cost for a town of 2,000 products and ~300 other objects: CPU time to
// prepare and submit a frame and its draw calls (offscreen GL and null renderer), and
// frames per second in a real window (run under Xvfb: bench/render_fps_xvfb.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "budget.h"
#include "engine/core/engine.h"
#include "engine/platform/platform_module.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "render_town.h"

namespace {

constexpr double kPrepareBudgetMs = 0.3;
constexpr int kDrawCallBudget = 150;
constexpr double kFpsTarget = 30.0;

std::unique_ptr<engine::Engine> makeTown(bench::TownCounts* counts) {
    engine::EngineConfig cfg;
    auto e = std::make_unique<engine::Engine>(std::move(cfg));
    e->scenes().registerScene("Town", [counts](engine::Scene& s) {
        const bench::TownCounts c = bench::buildRenderTown(s);
        if (counts) *counts = c;
    });
    e->scenes().loadImmediately(0);
    return e;
}

/// Runs frames and reports the renderer's own CPU figure and draw calls.
void runFrames(benchmark::State& state, engine::Engine& e, const char* label,
               const bench::TownCounts& c) {
    engine::Renderer* r = e.service<engine::Renderer>();
    for (int i = 0; i < 5; ++i)
        e.step(); // uploads and first-use costs out of the way
    double prep = 0, submit = 0;
    int frames = 0, calls = 0;
    for (auto _ : state) {
        e.step();
        const engine::RenderStats& s = r->lastFrameStats();
        prep += s.prepareMilliseconds;
        submit += s.submitMilliseconds;
        calls = s.drawCalls;
        ++frames;
    }
    const double n = frames ? frames : 1;
    state.counters["submit_ms"] = submit / n;
    state.counters["products"] = c.products;
    state.counters["other"] = c.otherRenderers;
    state.SetLabel(std::string(label) + ", " + engine::QualitySettings::current().name);
    bench::budget(state, "prepare_ms", prep / n, kPrepareBudgetMs);
    bench::budget(state, "draw_calls", calls, kDrawCallBudget);
}

void BM_RenderTownOffscreenGl(benchmark::State& state) {
    engine::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    bench::TownCounts counts;
    auto e = makeTown(&counts);
    if (!engine::installOffscreenRenderer(*e, 1280, 720)) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    runFrames(state, *e, "offscreen GL 1280x720", counts);
    if (const char* shot = std::getenv("VELLMORA_TOWN_PNG")) engine::saveScreenshot(*e, shot);
}
BENCHMARK(BM_RenderTownOffscreenGl)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_RenderTownNull(benchmark::State& state) {
    engine::QualitySettings::setQualityLevel(2);
    bench::TownCounts counts;
    auto e = makeTown(&counts);
    engine::installNullRenderer(*e);
    runFrames(state, *e, "null renderer", counts);
}
BENCHMARK(BM_RenderTownNull)->Unit(benchmark::kMillisecond);

/// A real window at 1280x720 (vsync off): frames per second with software GL. Needs a
/// display; bench/render_fps_xvfb.sh provides one with Xvfb.
void BM_RenderTownWindowFps(benchmark::State& state) {
    engine::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    bench::TownCounts counts;
    auto e = makeTown(&counts);
    engine::WindowOptions o;
    o.title = "Render benchmark";
    o.vsync = false;
    if (!engine::installWindowRenderer(*e, o)) {
        state.SkipWithError("no window");
        return;
    }
    for (int i = 0; i < 5; ++i)
        e->step();
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        e->step();
        ++frames;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = secs > 0 ? frames / secs : 0;
    state.SetLabel(std::string("window 1280x720, ") + engine::QualitySettings::current().name);
    bench::budget(state, "fps", fps, kFpsTarget, bench::Better::Higher);
}
const bool kWindowFpsRegistered = bench::addDisplayBenchmark(
    {"BM_RenderTownWindowFps", "bench/render_fps_xvfb.sh", [] {
         benchmark::RegisterBenchmark("BM_RenderTownWindowFps", BM_RenderTownWindowFps)
             ->Arg(0)
             ->Arg(1)
             ->Arg(2)
             ->Unit(benchmark::kMillisecond)
             ->Iterations(120);
     }});

} // namespace
