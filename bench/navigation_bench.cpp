// Navigation budgets: building a town's mesh, carving one obstacle until paths
// respect it, and moving a crowd of 200 agents across the town.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "budget.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_module.h"

namespace {

using namespace engine;

// Six blocks at a 25 m pitch fill the 150 m exactly, so the inner streets have their centre lines
// at -50, -25, 0, 25 and 50 on both axes; streetPoint and the obstacle benchmark rely on that
// layout.
constexpr float kTownHalf = 75.0f;   // 150 x 150 m
constexpr float kBlockPitch = 25.0f; // street centre lines every 25 m
// Taken off the pitch, this leaves pavement squares 17 m wide.
constexpr float kStreetWidth = 8.0f;

void block(Scene& s, const char* name, Vec3 center, Vec3 size, bool notWalkable) {
    GameObject& g = s.createObject(name);
    g.transform().setPosition(center);
    g.addComponent<NavMeshGeometry>(Vec3{}, size).setNotWalkable(notWalkable);
}

/// Ground, 36 raised pavement blocks between the streets, 40 buildings on them.
void buildTown(Scene& s) {
    // Centred 0.1 m down and 0.2 m thick, so the ground's top lies at y = 0, the height at which
    // the street points and paths are given.
    block(s, "Ground", {0, -0.1f, 0}, {2 * kTownHalf, 0.2f, 2 * kTownHalf}, false);
    // The fixed seed gives the same buildings in every run, which keeps the timings comparable.
    RandomSource rng(7);
    const float blockSize = kBlockPitch - kStreetWidth;
    int buildings = 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const float cx = -62.5f + kBlockPitch * static_cast<float>(i);
            const float cz = -62.5f + kBlockPitch * static_cast<float>(j);
            block(s, "Pavement", {cx, 0.075f, cz}, {blockSize, 0.15f, blockSize}, false);
            // A pair of buildings goes where i + j is 0 or 9, that is on blocks (0,0), (4,5) and
            // (5,4).
            const int count = (i + j) % 9 == 0 ? 2 : 1;
            for (int k = 0; k < count && buildings < 40; ++k, ++buildings) {
                const float w = rng.range(6.0f, 10.0f), d = rng.range(6.0f, 10.0f);
                const float h = rng.range(4.0f, 12.0f);
                // Paired buildings move 3.5 m to either side. Their width is cut to 0.6 of at most
                // 10 m, so each reaches at most 3 m from its own centre and at least 1 m stays
                // open between them.
                const float off = count == 2 ? (k == 0 ? -3.5f : 3.5f) : 0.0f;
                // Half the height is added to the pavement's top at 0.15 m, so that the building
                // stands on it.
                block(s, "Building", {cx + off, 0.15f + h * 0.5f, cz + off * 0.3f},
                      {count == 2 ? w * 0.6f : w, h, d}, true);
            }
        }
    }
}

/// A point on a street (between the blocks), drawn from `rng`.
Vec3 streetPoint(RandomSource& rng) {
    // Stays 2 m inside the edge of the ground.
    const float along = rng.range(-kTownHalf + 2, kTownHalf - 2);
    const float line = -50.0f + kBlockPitch * static_cast<float>(rng.range(0, 5));
    // At most 2.4 m from the centre line of a street that reaches 4 m to each side, which leaves
    // 1.6 m to the pavement.
    const float across = line + rng.range(-kStreetWidth * 0.3f, kStreetWidth * 0.3f);
    return rng.range(0, 2) == 0 ? Vec3{along, 0, across} : Vec3{across, 0, along};
}

// Navigation is installed before the scene loads, and nav() dereferences the service without a
// check, so it depends on that installation. The log is quieted for as long as a Town lives.
struct Town {
    Town() {
        log::setLevel(log::Level::Error);
        eng = std::make_unique<Engine>(EngineConfig{});
        installNavigation(*eng);
        eng->scenes().registerScene("Town", buildTown);
        eng->scenes().loadImmediately(0);
    }
    // This body runs before the members are destroyed, so the engine is torn down with the log
    // already back at Info.
    ~Town() { log::setLevel(log::Level::Info); }
    NavigationModule& nav() { return *eng->service<NavigationModule>(); }
    std::unique_ptr<Engine> eng;
};

/// `figure` names what is timed, in milliseconds.
void report(benchmark::State& state, const char* figure, double budgetMs, double measuredMs) {
    // The limit and the measurement change places here: report takes the budget first,
    // bench::budget takes it last. Both are doubles, so a swapped call would still compile.
    bench::budget(state, figure, measuredMs, budgetMs);
}

void NavigationTownMeshBuild(benchmark::State& state) {
    Town town;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = town.nav().rebuild();
        // Only the rebuild lies between the two clock readings; the judged figure is their sum
        // divided by the number of iterations.
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++n;
        benchmark::DoNotOptimize(ok);
    }
    const NavMeshBuildInfo info = town.nav().buildInfo();
    state.counters["tiles"] = info.tilesX * info.tilesZ;
    state.counters["polygons"] = info.polygons;
    report(state, "mesh_build_ms", 1000.0, total / n);
}
BENCHMARK(NavigationTownMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void NavigationObstacleToggle(benchmark::State& state) {
    Town town;
    // A shelf-sized obstacle across a street; a path along the street must go round it.
    GameObject& shelf = town.eng->scenes().activeScene()->createObject("Shelf");
    // The shelf covers x from -11 to -9 and z from -0.3 to 0.3, right on the line z = 0 that the
    // path below follows from x = -30 to 10.
    shelf.transform().setPosition({-10, 1, 0});
    NavMeshObstacle& o = shelf.addComponent<NavMeshObstacle>(Vec3{}, Vec3{2, 2, 0.6f});
    NavMeshPath path;
    double total = 0;
    int n = 0, respected = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Flipping the state each time makes the 200 iterations alternate between carving the
        // shelf out and restoring the street, so the mean covers both.
        o.setEnabled(!o.enabled());
        NavMesh::calculatePath({-30, 0, 0}, {10, 0, 0}, path); // settles, then plans
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++n;
        // With the shelf the way bends round it; without, it runs straight.
        respected += (path.corners.size() > 2) == o.enabled() ? 1 : 0;
    }
    // A value of 1 means that every path agreed with the shelf's state; a straight path has just
    // its two end corners.
    state.counters["paths_respecting"] = static_cast<double>(respected) / n;
    report(state, "toggle_and_plan_ms", 5.0, total / n);
}
BENCHMARK(NavigationObstacleToggle)->Unit(benchmark::kMillisecond)->Iterations(200);

/// Picks new destinations for agents that arrived.
class Wanderer : public Component {
public:
    // The benchmark gives each walker its own seed, so their destinations differ yet repeat from
    // run to run.
    explicit Wanderer(std::uint64_t seed = 1) : rng_(seed) {}
    void onStart() override { next(); }
    void onUpdate() override {
        NavMeshAgent* a = getComponent<NavMeshAgent>();
        // A pending path is ruled out first, so a destination just set is not taken for an
        // arrival. The distance allows half a metre beyond the agent's own stopping distance.
        if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance() + 0.5f) {
            ++arrivals;
            next();
        }
    }
    // Shared by all wanderers, so a benchmark must reset it before it counts.
    static inline int arrivals = 0;

private:
    void next() { getComponent<NavMeshAgent>()->setDestination(streetPoint(rng_)); }
    RandomSource rng_;
};

void NavigationCrowd200(benchmark::State& state) {
    Town town;
    Scene& s = *town.eng->scenes().activeScene();
    RandomSource rng(11);
    for (int i = 0; i < 200; ++i) {
        GameObject& g = s.createObject("Walker" + std::to_string(i));
        g.transform().setPosition(streetPoint(rng));
        // The agent goes on before the Wanderer, which uses it without a null check.
        g.addComponent<NavMeshAgent>();
        g.addComponent<Wanderer>(1000 + static_cast<std::uint64_t>(i));
    }
    for (int i = 0; i < 120; ++i)
        town.eng->step(); // under way before timing
    // Drops the arrivals of the warm-up, leaving those of the timed steps.
    Wanderer::arrivals = 0;
    double total = 0, speedSum = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The whole engine step is timed, including the wanderers' choice of new destinations, not
        // the navigation module alone.
        town.eng->step();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++n;
    }
    int onMesh = 0;
    // Positions and speeds are sampled once, after the last step, so they describe that moment and
    // not an average over the run.
    for (NavMeshAgent* a : s.findObjectsOfType<NavMeshAgent>()) {
        onMesh += a->isOnNavMesh() ? 1 : 0;
        speedSum += a->velocity().length();
    }
    // Proof that they walk: all on the mesh, moving near full speed, some arriving.
    state.counters["on_mesh"] = onMesh;
    state.counters["mean_speed"] = speedSum / onMesh;
    state.counters["arrivals"] = Wanderer::arrivals;
    report(state, "crowd_update_ms", 1.5, total / n);
}
BENCHMARK(NavigationCrowd200)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
