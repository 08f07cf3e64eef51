// Preference store timings against their budgets.
#include "engine/save/sqlite_store.h"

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

#include "budget.h"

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opening reads the whole table into memory; reading every key afterwards is map lookups.
void BM_SaveOpenAndReadAll(benchmark::State& state) {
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
    const double mid = median(ms);
    if (fullCheck) {
        state.counters["median_ms"] = mid;
        state.SetLabel("integrity_check instead of quick_check, for comparison (no budget)");
        return;
    }
    state.SetLabel("open and read every key");
    bench::budget(state, "open_median_ms", mid, kOpenBudgetMs);
}
BENCHMARK(BM_SaveOpenAndReadAll)
    ->ArgNames({"keys", "full_check"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

/// Ten keys change between saves (as after a sale: stock, till, a customer or two),
/// spread over the key space so that they sit on different pages.
class TenKeySaver {
public:
    explicit TenKeySaver(int keys) : keys_(keys), store_(files().openStoreWith(keys)) {}

    /// Changes ten keys, saves, and returns how long the save took in milliseconds.
    double saveOnce() {
        // Shared by every run: rewriting a value a store already holds would leave
        // SQLite nothing to write, and such saves would flatter the figures.
        static int generation = 0;
        ++generation;
        for (int j = 0; j < 10; ++j) {
            next_ = (next_ + 7919) % keys_;
            writeValue(store_, next_, generation);
        }
        const auto start = std::chrono::steady_clock::now();
        store_.save();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

private:
    int keys_;
    engine::PreferenceStore& store_;
    int next_ = 0;
};

// A save writes only the changed rows, but it must also sync them to disk: the median
// is what a player feels after each sale.
void BM_SaveSaveTenChanged(benchmark::State& state) {
    TenKeySaver saver(static_cast<int>(state.range(0)));
    std::vector<double> ms;
    for (auto _ : state)
        ms.push_back(saver.saveOnce());
    const double mid = median(ms);
    std::sort(ms.begin(), ms.end());
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    bench::budget(state, "save_median_ms", mid, kSaveBudgetMs);
}
BENCHMARK(BM_SaveSaveTenChanged)
    ->ArgName("keys")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The cost of a save must not grow with the store. The two stores save in turn
// (alternating which goes first), so both medians see the same disk conditions;
// two separate runs would mostly compare the disk's mood at two moments.
void BM_SaveSaveRatio100kTo1k(benchmark::State& state) {
    TenKeySaver small(1000);
    TenKeySaver large(100000);
    std::vector<double> smallMs, largeMs;
    bool smallFirst = true;
    for (auto _ : state) {
        if (smallFirst) smallMs.push_back(small.saveOnce());
        largeMs.push_back(large.saveOnce());
        if (!smallFirst) smallMs.push_back(small.saveOnce());
        smallFirst = !smallFirst;
    }
    const double ratio = median(largeMs) / median(smallMs);
    state.counters["median_1k_ms"] = median(smallMs);
    state.counters["median_100k_ms"] = median(largeMs);
    bench::budget(state, "median_ratio_100k_to_1k", ratio, kSaveRatioBudget);
}
BENCHMARK(BM_SaveSaveRatio100kTo1k)->Unit(benchmark::kMicrosecond)->MinTime(4.0);

} // namespace
