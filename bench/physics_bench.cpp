// Physics benchmarks: ray casts into a town, trigger bookkeeping with many movers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "budget.h"
#include "content/scene_parts.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "shop_stock.h"

using namespace engine;

namespace {

// The builder runs inside this constructor, once both modules are installed. Whatever it captures
// by reference must therefore be constructed before the BenchEngine.
struct BenchEngine {
    std::unique_ptr<Engine> eng;
    explicit BenchEngine(SceneBuilder build) {
        eng = std::make_unique<Engine>(EngineConfig{});
        installPhysics(*eng);
        installNavigation(*eng);
        eng->scenes().registerScene("Bench", std::move(build));
        eng->scenes().loadImmediately(0);
    }
    PhysicsModule& physics() { return *eng->service<PhysicsModule>(); }
};

/// A town of 2,000 colliders: a ground, house blocks with walls and roofs, counters,
/// lamp posts and barrels along the streets.
void buildTown(Scene& s) {
    GameObject& ground = s.createObject("Ground");
    // Puts the top of the 1 m slab at y = 0, the level on which the objects below stand.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(Vec3{400, 1, 400});
    // Starts at one for the ground. Each placed object gets one collider from its caller, so this
    // also counts colliders.
    int count = 1;
    RandomSource rng(7);
    const auto place = [&](const char* name, Vec3 pos, float yaw) -> GameObject& {
        GameObject& g = s.createObject(name);
        g.transform().setPosition(pos);
        g.transform().setEulerAngles({0, yaw, 0});
        ++count;
        return g;
    };
    for (int bx = 0; bx < 20 && count < 2000; ++bx) {
        for (int bz = 0; bz < 20 && count < 2000; ++bz) {
            // Lots lie 15 m apart, from -150 to 135 on both axes.
            const Vec3 c{-150.0f + bx * 15.0f, 0, -150.0f + bz * 15.0f};
            const float w = 6 + rng.range(0.0f, 3.0f), h = 3 + rng.range(0.0f, 6.0f);
            place("House", c + Vec3{0, h / 2, 0}, 0).addComponent<BoxCollider>(Vec3{w, h, w});
            // The slab's underside meets the top of the walls. Turned by 45 degrees, its corners
            // still stay within the house: for w = 8 the side is 5.6 and a corner reaches 3.96,
            // against a half width of 4.
            place("Roof", c + Vec3{0, h + 0.5f, 0}, 45)
                .addComponent<BoxCollider>(Vec3{w * 0.7f, 1, w * 0.7f});
            // Leaves half a metre between the counter and the wall.
            place("Counter", c + Vec3{w / 2 + 1, 0.5f, 0}, 0)
                .addComponent<BoxCollider>(Vec3{1, 1, 3});
            place("Post", c + Vec3{6, 2, 6}, 0).addComponent<CapsuleCollider>(0.15f, 4.0f, 1);
            // The centre is one radius above the ground, so the barrel touches it, 0.2 m clear of
            // the wall.
            place("Barrel", c + Vec3{-w / 2 - 0.6f, 0.4f, 2}, 0).addComponent<SphereCollider>(0.4f);
        }
    }
    while (count < 2000) {
        const Vec3 p{rng.range(-150.0f, 150.0f), 0.3f, rng.range(-150.0f, 150.0f)};
        place("Crate", p, rng.range(0.0f, 90.0f)).addComponent<BoxCollider>(Vec3{0.6f, 0.6f, 0.6f});
    }
}

void BM_PhysicsRaycastTown1000(benchmark::State& state) {
    BenchEngine b(buildTown);
    // Steps once before the loop, so that the work of a first step is not timed with the rays.
    b.eng->step();
    RandomSource rng(11);
    // The rays are drawn beforehand from a fixed seed, so the loop times casting alone and each
    // pass casts the same set.
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const Vec3 origin{rng.range(-150.0f, 150.0f), 1.6f, rng.range(-150.0f, 150.0f)};
        const float yaw = rng.range(0.0f, 360.0f), pitch = rng.range(-30.0f, 10.0f);
        rays.push_back(Ray::make(origin, Quat::euler(pitch, yaw, 0) * Vec3::forward()));
    }
    PhysicsModule& m = b.physics();
    int hits = 0;
    for (auto _ : state) {
        // Reset for every pass, so the counter reports the hits of one set of 1,000 rays however
        // many passes the library runs.
        hits = 0;
        for (const Ray& r : rays)
            if (m.raycast(r, 50.0f, kDefaultRaycastLayers, QueryTriggers::Collide)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["colliders"] = static_cast<double>(m.colliderCount());
    state.counters["hits"] = hits;
    state.SetLabel("1,000 rays (50 m) into 2,000 colliders a time");
    // The limit is for a whole pass: 2 ms for 1,000 rays allows 2 microseconds a ray.
    bench::timeBudget(state, 2.0, bench::TimeUnit::ms);
}
BENCHMARK(BM_PhysicsRaycastTown1000)->Unit(benchmark::kMillisecond);

class CountTriggers : public Component {
public:
    // Not owned, and dereferenced without a check: it must be set before the first trigger report
    // and outlive the component.
    long long* counter = nullptr;
    void onTriggerEnter(Collider&) override { ++*counter; }
    void onTriggerStay(Collider&) override { ++*counter; }
    void onTriggerExit(Collider&) override { ++*counter; }
};

/// 300 trigger zones in a grid and 300 bodies moved through them every step.
void BM_PhysicsTriggerStep300x300(benchmark::State& state) {
    // The tally and the list come before the engine because the builder fills the list and hands
    // out the tally's address; being destroyed after the engine, both outlast its components.
    long long reports = 0;
    std::vector<GameObject*> movers;
    BenchEngine b([&](Scene& s) {
        GameObject& ground = s.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(Vec3{400, 1, 400});
        for (int i = 0; i < 300; ++i) {
            GameObject& z = s.createObject("Zone");
            // Twenty columns by fifteen rows, 6 m apart: zone 25 is in column 5, row 1, at x = 30,
            // z = 6. A zone is 3 m wide, so 3 m stay free between neighbours.
            z.transform().setPosition({(i % 20) * 6.0f, 1.0f, (i / 20) * 6.0f});
            z.addComponent<BoxCollider>(Vec3{3, 2, 3}).setIsTrigger(true);
            z.addComponent<CountTriggers>().counter = &reports;
        }
        for (int i = 0; i < 300; ++i) {
            GameObject& m = s.createObject("Mover");
            // Starts midway between two rows, outside the zones.
            m.transform().setPosition({(i % 20) * 6.0f, 1.0f, (i / 20) * 6.0f + 3.0f});
            // Kinematic bodies go where the loop puts them, without falling or being pushed away.
            m.addComponent<Rigidbody>().setIsKinematic(true);
            if (i % 2)
                m.addComponent<SphereCollider>(0.4f);
            else
                m.addComponent<CapsuleCollider>(0.35f, 1.8f, 1);
            movers.push_back(&m);
        }
    });
    PhysicsModule& m = b.physics();
    double t = 0;
    double triggerMs = 0, totalMs = 0, syncMs = 0, simMs = 0;
    long long steps = 0;
    for (auto _ : state) {
        t += 0.02;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Spreads the movers along their courses, so that entries and exits are not bunched
            // into the same steps.
            const float phase = static_cast<float>(i) * 0.7f;
            const Vec3 home{(i % 20) * 6.0f, 1.0f, (i / 20) * 6.0f};
            // A mover swings up to 2.5 m from its zone's centre on each axis, past the zone's edge
            // at 1.5 m, so it keeps going in and out. The next zone begins 4.5 m away, so even
            // with its radius it meets no other.
            movers[i]->transform().setPosition(
                home + Vec3{2.5f * std::sin(static_cast<float>(t) + phase), 0,
                            2.5f * std::cos(static_cast<float>(t) * 0.8f + phase)});
        }
        m.fixedStep(0.02f);
        // lastStep describes the latest step alone, so its parts are added up after each one.
        // Setting the positions above falls outside these figures.
        triggerMs += m.lastStep().triggers;
        syncMs += m.lastStep().sync;
        simMs += m.lastStep().simulate;
        totalMs += m.lastStep().total();
        ++steps;
    }
    const double n = static_cast<double>(steps);
    state.counters["sync_ms"] = syncMs / n;
    state.counters["simulate_ms"] = simMs / n;
    state.counters["trigger_reports_ms"] = triggerMs / n;
    // The pairs are those left by the last step, while the reports are averaged over all steps.
    state.counters["pairs"] = static_cast<double>(m.triggerPairCount());
    state.counters["reports_per_step"] = static_cast<double>(reports) / n;
    state.SetLabel("one fixed step, 300 triggers x 300 moving bodies");
    bench::budget(state, "step_ms", totalMs / n, 0.5);
}
BENCHMARK(BM_PhysicsTriggerStep300x300)->Unit(benchmark::kMillisecond);

/// The game's town with its store stocked (`products` product colliders and the shelf
/// units' parts) and six moving things in the aisle by the door, clear of the shelves
/// so that they move alike with and without stock: boxes that come to rest and are
/// thrown up again, and a kinematic trolley pushed to and fro.
class StockedStore {
public:
    explicit StockedStore(int products)
        : b_([this, products](Scene& s) {
              const Vellmora::content::TownAnchors town = Vellmora::content::buildTown(s);
              // With zero products this makes the bare store that the stocked one is measured
              // against.
              shop_ = bench::stockTheStore(s, *town.storeInterior, products);
              const Vec3 c = shop_.floorCentre, h = shop_.halfSize;
              for (int i = 0; i < 5; ++i) {
                  GameObject& box = s.createObject("Loose box");
                  // The boxes stand in a row 1.7 m apart and begin above the floor, so they drop
                  // and settle first. Being 0.3 m deep, they end 0.4 m from the edge, and the
                  // trolley's track begins at 0.55 m, so it passes beside the row.
                  box.transform().setPosition({c.x - h.x + 1.0f + 1.7f * static_cast<float>(i),
                                               c.y + 1.0f, c.z - h.z + 0.25f});
                  box.addComponent<BoxCollider>(Vec3{0.4f, 0.3f, 0.3f});
                  boxes_.push_back(&box.addComponent<Rigidbody>());
              }
              trolley_ = &s.createObject("Trolley");
              trolley_->transform().setPosition({c.x, c.y + 0.5f, c.z - h.z + 0.75f});
              trolley_->addComponent<BoxCollider>(Vec3{0.6f, 1.0f, 0.4f});
              trolley_->addComponent<Rigidbody>().setIsKinematic(true);
          }) {}

    /// One fixed step; returns its time in milliseconds.
    double step() {
        // Two stores are alive at once in the benchmark below, so each makes its own engine
        // current before it touches its objects.
        b_.eng->makeCurrent();
        const Vec3 c = shop_.floorCentre, h = shop_.halfSize;
        // Time comes from the step count and not from a clock, so two stores stepped equally often
        // have their trolley at the same point.
        const float t = static_cast<float>(steps_) * 0.02f;
        trolley_->transform().setPosition(
            {c.x + (h.x - 1.5f) * std::sin(t * 0.7f), c.y + 0.5f, c.z - h.z + 0.75f});
        // Every 100 steps, or 2 simulated seconds, the next box is thrown: box 0 at step 0, box 1
        // at step 100, and box 0 again at step 500. A velocity change acts alike whatever the
        // box's mass.
        if (steps_ % 100 == 0)
            boxes_[static_cast<std::size_t>(steps_ / 100) % boxes_.size()]->addForce(
                Vec3{0.0f, 4.0f, 0.0f}, ForceMode::VelocityChange);
        ++steps_;
        b_.physics().fixedStep(0.02f);
        return b_.physics().lastStep().total();
    }
    std::size_t colliders() { return b_.physics().colliderCount(); }

private:
    bench::StockedShop shop_;
    std::vector<Rigidbody*> boxes_;
    GameObject* trolley_ = nullptr;
    int steps_ = 0;
    // Must stay the last member: its constructor runs the builder, which writes to the members
    // above. Declared earlier, it would fill them before their own initialisers ran, and trolley_
    // would be set back to null.
    BenchEngine b_;
};

/// What a stocked store adds to a physics step: the same town and movers with and
/// without 20,000 product colliders (and their shelves), stepped in turn so that both
/// see the same machine. Resting colliders must cost nothing per step.
void BM_PhysicsStockedStoreStep(benchmark::State& state) {
    StockedStore bare(0), full(20000);
    std::vector<double> without, with;
    // Fifty steps are one simulated second, in which the boxes come down before anything is
    // recorded.
    for (int i = 0; i < 50; ++i) { // settling
        bare.step();
        full.step();
    }
    for (auto _ : state) {
        without.push_back(bare.step());
        with.push_back(full.step());
    }
    // Medians keep a few steps slowed by other work on the machine from deciding the result.
    const double w = bench::percentile(with, 0.5), wo = bench::percentile(without, 0.5);
    state.counters["colliders"] = static_cast<double>(full.colliders());
    state.counters["colliders_without"] = static_cast<double>(bare.colliders());
    state.counters["step_without_ms"] = wo;
    state.counters["step_with_ms"] = w;
    state.SetLabel("town, 6 movers, with and without 20,000 stocked products (median steps)");
    // The budget is on the difference alone, so the cost of the town and the movers, present in
    // both stores, cancels out.
    bench::budget(state, "products_add_ms", w - wo, 0.1);
}
BENCHMARK(BM_PhysicsStockedStoreStep)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
