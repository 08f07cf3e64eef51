// Engine core: per-frame cost of components and routines, template copies, handles.
#include <benchmark/benchmark.h>

#include <memory>

#include "budget.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Measures the engine core in isolation: component updates, the routine scheduler, template copies
// and weak handles. Each benchmark builds its own engine with an empty scene through this struct,
// fills it with the small components below and then times a single operation. Set-up and teardown
// are kept out of the figures, either by doing them outside the loop or by pausing the timer.
struct World {
    std::unique_ptr<Engine> eng;
    World() {
        eng = std::make_unique<Engine>(EngineConfig{});
        eng->scenes().registerScene("Bench", [](Scene&) {});
        eng->scenes().loadImmediately(0);
    }
    Scene& scene() { return *eng->scenes().activeScene(); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

class Sleeper : public Component {
public:
    Routine SleepFor(double s) {
        // The routine never finishes: after each wait it waits again, so the number of live
        // routines stays constant.
        for (;;)
            co_await Wait(s);
    }
};

class Holder : public Component {
public:
    Ref<GameObject> a, b;
    int value = 3;
};

void reportBudget(benchmark::State& state, double budgetUs) {
    bench::timeBudget(state, budgetUs, bench::TimeUnit::us);
}

void BM_Core_10kEmptyUpdates(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10000; ++i)
        w.scene().createObject("T").addComponent<Ticker>();
    // One untimed frame comes first, so work done once for new components does not count as update
    // cost.
    w.eng->step();
    for (auto _ : state)
        w.eng->step();
    reportBudget(state, 1000);
}
BENCHMARK(BM_Core_10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

void BM_Core_10kRoutinesNoneDue(benchmark::State& state) {
    World w;
    GameObject& g = w.scene().createObject("S");
    Sleeper& s = g.addComponent<Sleeper>();
    w.eng->step();
    // A wait of 1e9 seconds is over 31 years, so none comes due and the loop times only the
    // scheduler's check.
    for (int i = 0; i < 10000; ++i)
        s.startRoutine(s.SleepFor(1e9));
    for (auto _ : state)
        w.eng->scheduler().runDue();
    reportBudget(state, 200);
}
BENCHMARK(BM_Core_10kRoutinesNoneDue)->Unit(benchmark::kMicrosecond);

void BM_Core_10kRoutines1000Due(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh world, because running the due routines puts them back to
        // waiting.
        World w;
        GameObject& g = w.scene().createObject("S");
        Sleeper& s = g.addComponent<Sleeper>();
        w.eng->step();
        // 1,000 routines come due in the next frame, 9,000 wait far longer.
        for (int i = 0; i < 1000; ++i)
            s.startRoutine(s.SleepFor(0.001));
        for (int i = 0; i < 9000; ++i)
            s.startRoutine(s.SleepFor(1e9));
        // The clock moves on by about 16.7 ms, past the 1 ms waits but nowhere near the long ones.
        // Without this nothing would be due.
        w.eng->clock().beginFrame(1.0 / 60.0);
        state.ResumeTiming();
        w.eng->scheduler().runDue();
        state.PauseTiming();
        // The engine is torn down while the timer is paused. Left to the destructor of w, that
        // would happen after ResumeTiming and be counted.
        w.eng.reset();
        state.ResumeTiming();
    }
    reportBudget(state, 1000);
}
// The count is fixed because the untimed set-up of 10,000 routines far outweighs the timed part,
// and letting the library choose could make the run very long.
BENCHMARK(BM_Core_10kRoutines1000Due)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_Core_Copy30ObjectTemplate(benchmark::State& state) {
    World w;
    GameObject& root = w.scene().createTemplate("Shelf");
    std::vector<GameObject*> parts{&root};
    for (int i = 1; i < 30; ++i) {
        // Part i hangs under part i / 3: parts 1 and 2 under the root, 3 to 5 under part 1, and 29
        // under part 9. This gives a tree of 30 objects with several levels.
        GameObject& child =
            w.scene().createObject("Part", &parts[static_cast<std::size_t>(i / 3)]->transform());
        Holder& h = child.addComponent<Holder>();
        h.a = Ref<GameObject>(root);
        // parts.back() is still the previous part, as the child is pushed only afterwards. Both
        // references therefore point inside the template.
        h.b = Ref<GameObject>(*parts.back());
        parts.push_back(&child);
    }
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        GameObject& c = instantiate(root, Vec3{1, 0, 1}, Quat::identity());
        benchmark::DoNotOptimize(&c);
        state.PauseTiming();
        copies.push_back(&c);
        // Copies are destroyed in batches of 256 with the timer paused, so the scene does not grow
        // without bound and slow later copies.
        if (copies.size() >= 256) {
            for (GameObject* g : copies)
                destroy(*g);
            w.eng->lifecycle().processDestroys(1e300);
            copies.clear();
        }
        state.ResumeTiming();
    }
    reportBudget(state, 50);
}
BENCHMARK(BM_Core_Copy30ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_Core_WeakHandleRead(benchmark::State& state) {
    World w;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1024; ++i)
        refs.emplace_back(w.scene().createObject("G"));
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask works as a cheap modulo because 1024 is a power of two: after index 1023 comes
        // 0.
        GameObject* g = refs[i++ & 1023].get();
        benchmark::DoNotOptimize(g);
    }
    bench::timeBudget(state, 5, bench::TimeUnit::ns);
}
BENCHMARK(BM_Core_WeakHandleRead)->Unit(benchmark::kNanosecond);

} // namespace
