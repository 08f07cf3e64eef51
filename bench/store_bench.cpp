// Preference store timings against their budgets. Each budget is printed next to
// the figure as a counter and in the label ("budget: ... ok" or "MISSED").
#include "engine/store/sqlite_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kOpenBudgetMs = 150.0;
constexpr double kSaveBudgetMs = 1.0;
constexpr double kSaveRatioBudget = 1.5;

std::string benchKey(int i) {
    // Shaped like the game's keys: a shared prefix, a section, a number.
    static const char* const kSections[] = {"shelf", "stock", "price", "customer", "ledger"};
    return "shop." + std::string(kSections[i % 5]) + "." + std::to_string(i);
}

// A third each of ints, floats and short strings.
void writeValue(engine::PreferenceStore& store, int i, int generation) {
    const std::string key = benchKey(i);
    switch (i % 3) {
    case 0:
        store.setInt(key, i + generation);
        break;
    case 1:
        store.setFloat(key, static_cast<float>(i) * 0.25f + static_cast<float>(generation));
        break;
    default:
        store.setString(key, "item-" + std::to_string(i) + "-" + std::to_string(generation));
    }
}

/// Stores built once per key count, in one temporary folder removed at exit.
class BenchFiles {
public:
    BenchFiles() {
        std::string pattern = (fs::temp_directory_path() / "vellmora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~BenchFiles() {
        open_.clear(); // close (and checkpoint) before the folder goes
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    /// Path of a saved store holding `keys` keys.
    const std::string& storeWith(int keys) {
        auto it = paths_.find(keys);
        if (it != paths_.end()) return it->second;
        const std::string path = (dir_ / ("prefs-" + std::to_string(keys) + ".db")).string();
        {
            auto store = engine::openSqliteStore(path);
            for (int i = 0; i < keys; ++i)
                writeValue(*store, i, 0);
            store->save();
        }
        return paths_.emplace(keys, path).first->second;
    }

    /// An open store of `keys` keys, kept open across benchmark repetitions.
    engine::PreferenceStore& openStoreWith(int keys) {
        auto& slot = open_[keys];
        if (!slot) slot = engine::openSqliteStore(storeWith(keys));
        return *slot;
    }

private:
    fs::path dir_;
    std::map<int, std::string> paths_;
    std::map<int, std::unique_ptr<engine::PreferenceStore>> open_;
};

BenchFiles& files() {
    static BenchFiles instance;
    return instance;
}

std::string verdict(double value, double budget) {
    return value <= budget ? "ok" : "MISSED";
}

std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Opening reads the whole table into memory; reading every key afterwards is map lookups.
void BM_StoreOpenAndReadAll(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const bool fullCheck = state.range(1) != 0;
    const std::string& path = files().storeWith(keys);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(keys));
    for (int i = 0; i < keys; ++i)
        names.push_back(benchKey(i));
    engine::SqliteStoreOptions options;
    options.fullIntegrityCheck = fullCheck;

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto store = engine::openSqliteStore(path, options);
        double sum = 0;
        for (int i = 0; i < keys; ++i) {
            switch (i % 3) {
            case 0:
                sum += store->getInt(names[static_cast<std::size_t>(i)]);
                break;
            case 1:
                sum += store->getFloat(names[static_cast<std::size_t>(i)]);
                break;
            default:
                sum += static_cast<double>(
                    store->getString(names[static_cast<std::size_t>(i)]).size());
            }
        }
        benchmark::DoNotOptimize(sum);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (store->size() != static_cast<std::size_t>(keys)) state.SkipWithError("store lost keys");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    if (fullCheck) {
        state.SetLabel("integrity_check instead of quick_check, for comparison (no budget)");
        return;
    }
    state.counters["budget_ms"] = kOpenBudgetMs;
    state.SetLabel("budget: open + read all <= " + fixed(kOpenBudgetMs, 0) + " ms, median " +
                   fixed(median, 1) + " ms: " + verdict(median, kOpenBudgetMs));
}
BENCHMARK(BM_StoreOpenAndReadAll)
    ->ArgNames({"keys", "full_check"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

std::map<int, double>& saveMedians() {
    static std::map<int, double> medians;
    return medians;
}

// Ten keys change between saves (as after a sale: stock, till, a customer or two);
// the cost must not grow with the size of the store.
void BM_StoreSaveTenChanged(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    engine::PreferenceStore& store = files().openStoreWith(keys);
    static int generation = 0;
    int next = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        ++generation;
        for (int j = 0; j < 10; ++j) {
            // Spread over the key space, so the ten rows sit on different pages.
            next = (next + 7919) % keys;
            writeValue(store, next, generation);
        }
        const auto start = std::chrono::steady_clock::now();
        store.save();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    saveMedians()[keys] = median;
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["budget_ms"] = kSaveBudgetMs;
    std::string label = "budget: median save <= " + fixed(kSaveBudgetMs, 0) + " ms, median " +
                        fixed(median, 3) + " ms: " + verdict(median, kSaveBudgetMs);
    const auto small = saveMedians().find(1000);
    if (keys == 100000 && small != saveMedians().end()) {
        const double ratio = median / small->second;
        state.counters["ratio_100k_1k"] = ratio;
        state.counters["ratio_budget"] = kSaveRatioBudget;
        label += "; ratio 100k/1k " + fixed(ratio, 2) + " <= " + fixed(kSaveRatioBudget, 1) + ": " +
                 verdict(ratio, kSaveRatioBudget);
    }
    state.SetLabel(label);
}
BENCHMARK(BM_StoreSaveTenChanged)
    ->ArgName("keys")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace
