// Cost per frame of clip players and procedural characters at the counts a busy shop has.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/animation_biped.h"
#include "budget.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_module.h"
#include "engine/core/animatable.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

// Times whole engine steps over a scene full of animated objects, once with plain clip players and
// once with procedural characters. Both benchmarks hand a scene builder to makeEngine, which
// returns an engine with that scene already loaded, so creating the objects stays outside the
// timed loop. The component here only stores a color, which gives the clip's alpha track something
// to act on at little cost of its own.
class BenchTint : public engine::Component, public engine::ColorAnimatable {
public:
    engine::Color color;
    engine::Color animatedColor() const override { return color; }
    void setAnimatedColor(engine::Color c) override { color = c; }
};

std::unique_ptr<engine::Engine> makeEngine(engine::SceneBuilder build) {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{});
    // Animation is installed before the scene loads, because the builder adds animation components
    // while loading. Index 0 is the one scene registered here.
    engine::installAnimation(*e);
    e->scenes().registerScene("Bench", std::move(build));
    e->scenes().loadImmediately(0);
    return e;
}

void BM_AnimationHundredClipPlayers(benchmark::State& state) {
    auto clip = std::make_shared<engine::AnimationClip>("Swing", engine::WrapMode::Loop);
    clip->eulerAngles("", {{0.0f, {0, 0, 0}}, {0.5f, {0, 90, 0}}, {1.0f, {0, 0, 0}}})
        .position("Lid", {{0.0f, {0, 0, 0}}, {1.0f, {0, 0.2f, 0}}})
        .alpha("Lid", {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // The captured shared_ptr means all 100 players use one clip, as objects of the same kind
    // would.
    auto e = makeEngine([clip](engine::Scene& s) {
        for (int i = 0; i < 100; ++i) {
            engine::GameObject& g = s.createObject("Bin");
            s.createObject("Lid", &g.transform()).addComponent<BenchTint>();
            g.addComponent<engine::Animation>().addClip(clip);
        }
    });
    for (auto _ : state)
        e->step();
    bench::timeBudget(state, 500, bench::TimeUnit::us);
}
BENCHMARK(BM_AnimationHundredClipPlayers)->Unit(benchmark::kMicrosecond);

void BM_AnimationFiftyWalkingCharacters(benchmark::State& state) {
    auto e = makeEngine([](engine::Scene& s) {
        for (int i = 0; i < 50; ++i) {
            auto c = testing_support::makeTestBiped(s);
            // Speeds run from 0.5 to 1.97 in steps of 0.03, so the characters do not all walk
            // alike.
            c.animator->setFloat("Speed", 0.5f + 0.03f * static_cast<float>(i));
        }
    });
    int frame = 0;
    for (auto _ : state) {
        // Someone gestures every few frames, as at a busy till.
        if (++frame % 7 == 0) {
            // The search is part of the timed frame. With 50 animators, frames 7, 14 and 56 pick
            // indices 7, 14 and 6, so the gesture moves round the crowd.
            auto animators = e->scenes().activeScene()->findObjectsOfType<engine::Animator>();
            animators[static_cast<std::size_t>(frame) % animators.size()]->setTrigger("Pay");
        }
        e->step();
    }
    bench::timeBudget(state, 1000, bench::TimeUnit::us);
}
BENCHMARK(BM_AnimationFiftyWalkingCharacters)->Unit(benchmark::kMicrosecond);

} // namespace
