// A saved store of 10,000 stocked products on tall shelves: loading it to the first
// playable frame, and matching the recreated products to their slots by the grid
// against the plain scan of every slot against every product. Each figure is printed
// next to its budget ("ok" or "MISSED").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "content/store/store_parts.h"
#include "engine/save/preference_store.h"
#include "game/core/saved_keys.h"
#include "game/core/unbuilt.h"
#include "game/store/equipment.h"
#include "game/store/inventory_stocking.h"
#include "game/store/stock.h"
#include "game/store/stock_matching.h"

namespace {

constexpr int kProducts = 10000;
constexpr double kLoadBudgetMs = 1000.0;
constexpr double kRatioBudget = 50.0;
constexpr const char* kShelf = "Tall Shelf";

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

void writeRecord(engine::PreferenceStore& s, const std::string& name, int i, engine::Vec3 at,
                 engine::Vec3 angles) {
    const std::pair<const char*, float> keys[] = {{"_PosX", at.x},     {"_PosY", at.y},
                                                  {"_PosZ", at.z},     {"_RotX", angles.x},
                                                  {"_RotY", angles.y}, {"_RotZ", angles.z}};
    for (const auto& [suffix, v] : keys)
        s.setFloat(Vellmora::Keys::Record(name, i, suffix), v);
}

/// The shelves of the saved store: a grid of tall shelves beside the shop, each on the
/// floor, enough of them for every product.
std::unique_ptr<engine::PreferenceStore> shelvesOnly(int shelves) {
    auto s = engine::makeMemoryStore();
    s->setInt(Vellmora::Keys::Money, 5000);
    for (int i = 0; i < shelves; ++i) {
        const engine::Vec3 at{-30.0f + static_cast<float>(i % 20) * 2.5f, 0.02f,
                              -30.0f + static_cast<float>(i / 20) * 1.2f};
        writeRecord(*s, kShelf, i, at, {0, 0, 0});
    }
    s->setInt(Vellmora::Keys::RecordCount(kShelf), shelves - 1);
    return s;
}

struct SavedProduct {
    std::string name;
    engine::Vec3 at, angles;
};

/// Where the products stand: the slots of the shelves as the game recreates them, filled
/// in order with the kinds in turn. Worked out once by starting the game on the shelves.
const std::vector<SavedProduct>& productPlaces(int shelves) {
    static const std::vector<SavedProduct> places = [shelves] {
        std::vector<SavedProduct> out;
        app::HeadlessGameOptions o;
        o.start = app::StartAt::Gameplay;
        o.store = shelvesOnly(shelves);
        app::HeadlessGame game(o);
        game.step(2);
        const auto& kinds = Vellmora::content::productKinds();
        for (Vellmora::ArrayableArea* area : game.all<Vellmora::ArrayableArea>()) {
            const auto* d = area->getComponent<Vellmora::PhysicalEquipmentDetails>();
            if (!d || d->Name != kShelf) continue;
            for (const auto& slot : area->PlacablePoints) {
                if (static_cast<int>(out.size()) == kProducts) break;
                const std::string& kind = kinds[out.size() % kinds.size()].name;
                out.push_back({kind, slot->transform().position(), slot->transform().eulerAngles()});
            }
        }
        return out;
    }();
    return places;
}

int shelvesFor(int products) {
    const auto& designs = Vellmora::content::shelfDesigns();
    for (const auto& d : designs)
        if (d.name == kShelf) {
            const int perShelf = d.levels * d.slotsPerLevel;
            return (products + perShelf - 1) / perShelf;
        }
    return 0;
}

/// The saved store: shelves, and every product's record at its slot.
std::shared_ptr<engine::PreferenceStore> savedStore() {
    const int shelves = shelvesFor(kProducts);
    std::shared_ptr<engine::PreferenceStore> s = shelvesOnly(shelves);
    std::vector<std::pair<std::string, int>> counts;
    for (const SavedProduct& p : productPlaces(shelves)) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == p.name; });
        if (it == counts.end()) it = counts.insert(counts.end(), {p.name, -1});
        writeRecord(*s, p.name, ++it->second, p.at, p.angles);
    }
    for (const auto& [name, last] : counts)
        s->setInt(Vellmora::Keys::RecordCount(name), last);
    s->save();
    return s;
}

bool loadersBuilt() {
    return !Vellmora::Unbuilt::ReachedAny("InventoryManager::LoadBuiltObjects") &&
           !Vellmora::Unbuilt::ReachedAny("InventoryManager::LoadSellableObjects");
}

// From starting the gameplay scene on the saved store to the end of its first frame,
// in which the shelves and the 10,000 products are recreated. The frames that follow
// carry the attachment to slots (at 1 s) and the orphan check (at 2 s): the worst of
// them is the hitch a player would feel.
void BM_StockLoadSavedStoreToFirstFrame(benchmark::State& state) {
    std::vector<double> loads, worst;
    std::size_t products = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::HeadlessGameOptions o;
        o.start = app::StartAt::Gameplay;
        o.store = savedStore();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        auto game = std::make_unique<app::HeadlessGame>(o);
        game->step(1);
        loads.push_back(msSince(t0));
        state.PauseTiming();
        if (!loadersBuilt()) {
            state.SkipWithError("the saved layout's loaders are not built yet");
            return;
        }
        products = game->all<Vellmora::SellableObject>().size();
        double worstFrame = 0;
        for (int f = 0; f < 150; ++f) {
            const auto t = Clock::now();
            game->step(1);
            worstFrame = std::max(worstFrame, msSince(t));
        }
        worst.push_back(worstFrame);
        game.reset();
        state.ResumeTiming();
    }
    const double mid = median(loads);
    state.counters["products"] = static_cast<double>(products);
    state.counters["median_ms"] = mid;
    state.counters["first_ms"] = loads.front();
    state.counters["worst_frame_ms"] = median(worst);
    state.counters["budget_ms"] = kLoadBudgetMs;
    state.SetLabel("budget: saved store of " + std::to_string(products) +
                   " products to the first playable frame <= " + fixed(kLoadBudgetMs, 0) +
                   " ms, median " + fixed(mid, 0) + " ms (first " + fixed(loads.front(), 0) +
                   " ms): " + (mid <= kLoadBudgetMs ? "ok" : "MISSED"));
}
BENCHMARK(BM_StockLoadSavedStoreToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The recreated products of the saved store matched to their slots, by the grid and by
// the plain scan, on the same input: the same assignment, and how many times faster.
void BM_StockArrangeGridAgainstScan(benchmark::State& state) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.store = savedStore();
    app::HeadlessGame game(o);
    game.step(1);
    if (!loadersBuilt()) {
        state.SkipWithError("the saved layout's loaders are not built yet");
        return;
    }
    const Vellmora::SceneStock stock = Vellmora::GatherSceneStock(game.scene());
    std::vector<double> grid, scan;
    bool same = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const Vellmora::SlotMatch a = Vellmora::MatchSlotsIndexed(stock.input);
        grid.push_back(msSince(t0));
        t0 = Clock::now();
        const Vellmora::SlotMatch b = Vellmora::MatchSlotsByScan(stock.input);
        scan.push_back(msSince(t0));
        same = same && a == b;
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
    if (!same) state.SkipWithError("the grid and the scan gave different assignments");
    const double g = median(grid), sc = median(scan);
    const double ratio = g > 0 ? sc / g : 0;
    state.counters["slots"] = static_cast<double>(stock.slots.size());
    state.counters["products"] = static_cast<double>(stock.products.size());
    state.counters["grid_ms"] = g;
    state.counters["scan_ms"] = sc;
    state.counters["ratio"] = ratio;
    state.counters["budget_ratio"] = kRatioBudget;
    state.SetLabel("budget: grid >= " + fixed(kRatioBudget, 0) + "x faster than the scan over " +
                   std::to_string(stock.products.size()) + " products, same assignment: " +
                   fixed(ratio, 0) + "x (" + fixed(g, 2) + " ms against " + fixed(sc, 1) +
                   " ms): " + (ratio >= kRatioBudget && same ? "ok" : "MISSED"));
}
BENCHMARK(BM_StockArrangeGridAgainstScan)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace
