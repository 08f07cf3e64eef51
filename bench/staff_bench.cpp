// The hired cleaner's look round in the real town: every interactable of the scene is
// checked for dirt, once every half second while it is idle. Its budget is a share of
// a frame small enough to pass unseen in the frame it falls in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/key_code.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/staff.h"
#include "game/world/item_script.h"

namespace {

/// One look round, at most: 0.6 % of a frame at 60 frames a second.
constexpr double kBudgetUs = 100;

void BM_Staff_CleanerLooksForDirtInTheTown(benchmark::State& state) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(3.0);
    game.tapKey(engine::KeyCode::Tab);
    game.pressButton("Button_Hire_Cleaner");
    game.tapKey(engine::KeyCode::Tab);
    // The most dirt there can be: five spots on the store's floor.
    auto* gm = Vellmora::AdvancedGameManager::Instance.get();
    engine::GameObject* cleaner = game.find("Cleaner");
    if (!gm || !cleaner) {
        state.SkipWithError("no game manager or cleaner");
        return;
    }
    engine::GameObject& spot = game.scene().createObject("DirtSpot");
    for (int i = 0; i < 5; ++i) {
        spot.transform().setPosition(cleaner->transform().position() +
                                     engine::Vec3{0.8f * static_cast<float>(i), 0, 1});
        gm->CreateDust(spot.transform());
    }
    game.step(1);
    const engine::Vec3 from = cleaner->transform().position();
    const auto items = game.scene().findObjectsOfType<Vellmora::ItemScript>();
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Vellmora::CleanerController::NearestCleanable(from));
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[us.size() * 99 / 100];
    char label[160];
    std::snprintf(label, sizeof label, "%zu items; median %.1f us, p99 %.1f us, budget %.0f us: %s",
                  items.size(), median, p99, kBudgetUs, p99 <= kBudgetUs ? "ok" : "MISSED");
    state.SetLabel(label);
    state.counters["budget_us"] = kBudgetUs;
}
BENCHMARK(BM_Staff_CleanerLooksForDirtInTheTown)->Unit(benchmark::kMicrosecond);

} // namespace
