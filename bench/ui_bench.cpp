// Widget layer cost per frame: a HUD-like canvas of 300 widgets laid out, hit-tested
// and turned into an ImGui draw list every frame, headless (no GPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "budget.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"

using namespace engine;
using namespace engine::ui;

namespace {

std::string numberedName(const char* base, int i) {
    std::string s(base);
    s.append(std::to_string(i));
    return s;
}

// In microseconds, which is why the frame benchmark hands it to timeBudget together with
// TimeUnit::us; the two must change together.
constexpr double kFrameBudgetUs = 1000.0;
constexpr int kRows = 30; // ten widgets a row

// An engine with a scripted input source and one empty scene. The order matters: the UI is
// installed before the scene loads, and the scene is loaded at once so that activeScene() can be
// dereferenced by the benchmarks right after construction.
struct HudRig {
    std::unique_ptr<Engine> eng;
    explicit HudRig(int w, int h) {
        EngineConfig cfg;
        cfg.screenWidth = w;
        cfg.screenHeight = h;
        cfg.input = std::make_shared<ScriptedInput>();
        eng = std::make_unique<Engine>(std::move(cfg));
        installUi(*eng);
        eng->scenes().registerScene("Bench", [](Scene&) {});
        eng->scenes().loadImmediately(0);
    }
};

/// 30 rows of: panel, icon, name, price, button with label, bar track and fill, toggle:
/// 300 widgets, 60 of them with soft shadows.
int buildHud(Scene& scene) {
    Canvas& canvas = createCanvas(scene, "Hud");
    int widgets = 0;
    for (int i = 0; i < kRows; ++i) {
        // Rows fill a grid of three columns by ten. For i = 7, col is 1 and row is 2, so the panel
        // lands at x = 20 + 630 = 650 and y = -20 - 212 = -232. The steps of 630 and 106 leave
        // gaps of 30 and 10 between panels of 600 by 96.
        const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
        Image& panel = createPanel(canvas.transform(), numberedName("Row", i), {600, 96});
        panel.getComponent<RectTransform>()->place({0, 1}, {20 + col * 630, -20 - row * 106},
                                                   {600, 96});
        Transform& p = panel.transform();
        Image& icon = createImage(p, "Icon", {64, 64}, palette().accent);
        icon.getComponent<RectTransform>()->place({0, 0.5f}, {16, 0}, {64, 64});
        icon.cornerRadius = 12;
        Text& name = createText(p, "Name", numberedName("Product ", i), style::kFontBody);
        name.getComponent<RectTransform>()->place({0, 1}, {96, -8}, {220, 40});
        name.bold = true;
        Text& price =
            createText(p, "Price", numberedName("$ ", 10 + i).append(".50"), style::kFontSmall);
        price.getComponent<RectTransform>()->place({0, 0}, {96, 8}, {160, 34});
        Button& buy =
            createButton(p, "Buy", "Buy", ButtonKind::Primary, {120, 72}); // button + label
        buy.getComponent<RectTransform>()->place({1, 0.5f}, {-16, 0}, {120, 72});
        Image& fill = createBar(p, "Stock", {140, 18}); // track + fill
        // Runs from 0 to 0.9 and repeats every ten rows, so bars of different lengths are drawn;
        // row 7 gets 0.7.
        fill.fillAmount = 0.1f * static_cast<float>(i % 10);
        // createBar returns the fill, so the track that carries it has to be reached through the
        // parent. Placing the fill itself would move it within its track.
        fill.transform().parent()->gameObject().getComponent<RectTransform>()->place(
            {0, 0.5f}, {300, 0}, {140, 18});
        Toggle& t = createToggle(p, "Auto", i % 2 == 0);
        t.getComponent<RectTransform>()->place({0, 0.5f}, {300, 30}, {100, 40});
        // A tally kept by hand, not read from the scene: adding or removing a widget above means
        // changing this number, which feeds the "widgets" counter.
        widgets += 10;
    }
    return widgets;
}

void BM_UiHudFrame(benchmark::State& state) {
    HudRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int widgets = buildHud(*rig.eng->scenes().activeScene());
    // One frame runs untimed, so first-frame work stays out of the loop; the benchmark below times
    // that part.
    rig.eng->step();
    for (auto _ : state)
        rig.eng->step();
    const UiFrameStats s = rig.eng->service<UiModule>()->lastFrameStats();
    state.counters["widgets"] = widgets;
    state.counters["graphics"] = s.elements;
    state.counters["vertices"] = s.vertices;
    bench::timeBudget(state, kFrameBudgetUs, bench::TimeUnit::us);
}
BENCHMARK(BM_UiHudFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMicrosecond);

void BM_UiHudBuildAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HudRig rig(1920, 1080);
        state.ResumeTiming();
        buildHud(*rig.eng->scenes().activeScene());
        rig.eng->step();
        // The engine is destroyed here, while the clock is stopped. Left to the rig's destructor,
        // teardown would run after ResumeTiming and count towards the iteration.
        state.PauseTiming();
        rig.eng.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UiHudBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);

} // namespace
