// Drawing in the game's own town with a stocked store: the CPU time to prepare a frame
// (culling, batching, filling the instance buffers) and the draw calls it needs, with
// the null renderer of headless runs and with offscreen GL; frames per second in a
// real window (needs a display: bench/render_fps_xvfb.sh provides one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "budget.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/screenshot.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "shop_game.h"

namespace {

constexpr int kDrawCallBudget = 150;
constexpr double kFpsTarget = 30.0;
constexpr const char* kWindowHowToRun = "bench/render_fps_xvfb.sh";

/// Preparation budget: 0.3 ms up to 2,000 products, 1 ms for a full shop of 20,000.
double prepareBudgetMs(int products) {
    return products <= 2000 ? 0.3 : 1.0;
}

enum View { kShelves = 0, kStoreFront = 1 };

void look(bench::ShopGame& g, int view) {
    if (view == kShelves)
        g.lookAcrossTheShelves();
    else
        g.lookAtTheStoreFront();
}

/// Steps the game and reports the renderer's own figures: preparation time (median and
/// 99th percentile of the frames) and draw calls. With `prepareBudget` off the
/// preparation is reported without a verdict.
void runFrames(benchmark::State& state, bench::ShopGame& g, const std::string& label,
               bool prepareBudget = true) {
    engine::Renderer* r = g.engine().service<engine::Renderer>();
    g.step(5); // uploads, first-use costs and the first preparation of everything
    std::vector<double> prep;
    double submit = 0;
    engine::RenderStats last;
    for (auto _ : state) {
        g.step(1);
        last = r->lastFrameStats();
        prep.push_back(last.prepareMilliseconds);
        submit += last.submitMilliseconds;
    }
    const int products = g.shop().products;
    state.counters["products"] = products;
    state.counters["visible"] = last.visibleRenderers;
    state.counters["instances"] = last.instances;
    state.counters["triangles"] = last.triangles;
    state.counters["submit_ms"] = submit / static_cast<double>(prep.size());
    state.counters["prepare_p99_ms"] = bench::percentile(prep, 0.99);
    state.SetLabel(label + ", " + engine::QualitySettings::current().name);
    const double median = bench::percentile(prep, 0.5);
    if (prepareBudget)
        bench::budget(state, "prepare_ms", median, prepareBudgetMs(products));
    else
        state.counters["prepare_ms"] = median;
    bench::budget(state, "draw_calls", last.drawCalls, kDrawCallBudget);
}

void BM_RenderShopNull(benchmark::State& state) {
    bench::ShopGameOptions o;
    o.products = static_cast<int>(state.range(0));
    o.colliders = false; // not drawn; the physics benchmarks count them
    bench::ShopGame g(o);
    look(g, static_cast<int>(state.range(1)));
    runFrames(state, g, state.range(1) == kShelves ? "across the shelves" : "the store front");
}
BENCHMARK(BM_RenderShopNull)
    ->ArgNames({"products", "view"})
    ->Args({2000, kShelves})
    ->Args({20000, kShelves})
    ->Args({20000, kStoreFront})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_RenderShopOffscreenGl(benchmark::State& state) {
    bench::ShopGameOptions o;
    o.products = 20000;
    o.display = app::Display::Offscreen;
    o.colliders = false;
    bench::ShopGame g(o);
    if (!g.ok()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    g.lookAcrossTheShelves();
    // Software GL rasterises the last frame on every core while this one is prepared:
    // preparation is judged with the null renderer above, the draw calls here.
    runFrames(state, g, "offscreen GL 1280x720, across the shelves", false);
    if (const char* shot = std::getenv("VELLMORA_SHOP_PNG"))
        engine::saveScreenshot(g.engine(), shot);
}
BENCHMARK(BM_RenderShopOffscreenGl)
    ->ArgName("quality")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12)
    ->Repetitions(1); // judged on draw calls, which do not vary

/// A real window at 1280x720 (vsync off) with software GL: the store with 2,000
/// products, across the shelves.
void BM_RenderShopWindowFps(benchmark::State& state) {
    bench::ShopGameOptions o;
    o.products = 2000;
    o.colliders = false;
    o.display = app::Display::Window;
    bench::ShopGame g(o);
    if (!g.ok()) {
        // As the game does: a window that cannot be opened means no display to run on.
        bench::notRunWithoutDisplay(state, "no window could be opened (" + g.error() + ")",
                                    kWindowHowToRun);
        return;
    }
    engine::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
    g.lookAcrossTheShelves();
    g.step(5);
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        g.step(1);
        ++frames;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetLabel(std::string("window 1280x720, ") + engine::QualitySettings::current().name);
    bench::budget(state, "fps", secs > 0 ? frames / secs : 0, kFpsTarget, bench::Better::Higher);
}
const bool kWindowFpsRegistered = bench::addDisplayBenchmark(
    {"BM_RenderShopWindowFps", kWindowHowToRun, [] {
         benchmark::RegisterBenchmark("BM_RenderShopWindowFps", BM_RenderShopWindowFps)
             ->ArgName("quality")
             ->Arg(0)
             ->Arg(1)
             ->Arg(2)
             ->Unit(benchmark::kMillisecond)
             ->Iterations(60);
     }});

} // namespace
