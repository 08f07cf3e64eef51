// Rain comes and goes by a draw every ten seconds of game time; the fountain's water
// flows by scrolling its texture.
#include <gtest/gtest.h>

#include <memory>

#include "../support/engine_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/environment/weather.h"

using namespace Vellmora;
using testing_support::EngineFixture;

namespace {

struct RainScene {
    engine::ParticleSystem* drops = nullptr;
    WeatherManager* weather = nullptr;
};

/// A weather manager with its rain effect.
RainScene buildRain(engine::Scene& s) {
    RainScene r;
    engine::GameObject& rain = s.createObject("Rain");
    r.drops = &rain.addComponent<engine::ParticleSystem>();
    r.weather = &s.createObject("Weather").addComponent<WeatherManager>();
    r.weather->rainParticleSystem = *r.drops;
    return r;
}

TEST(Weather, AboutOneDecisionInFiveBringsRainOverManySeeds) {
    int decisions = 0, rainy = 0, rainAfterRain = 0, afterRain = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::EngineConfig cfg;
        cfg.seed = seed;
        engine::Engine eng(std::move(cfg));
        RainScene r;
        eng.scenes().registerScene("Weather", [&](engine::Scene& s) { r = buildRain(s); });
        eng.scenes().loadImmediately(0);
        eng.step(); // the first decision, when the manager first runs
        bool was = r.drops->isEmitting();
        ++decisions;
        rainy += was;
        for (int i = 0; i < 50; ++i) {
            r.weather->ChangeWeather();
            const bool now = r.drops->isEmitting();
            ++decisions;
            rainy += now;
            if (was) {
                ++afterRain;
                rainAfterRain += now;
            }
            was = now;
        }
    }
    const double share = static_cast<double>(rainy) / decisions;
    EXPECT_NEAR(share, 0.2, 0.03) << rainy << " of " << decisions;
    // Each decision draws again: rain often stays on, about as often as it starts.
    ASSERT_GT(afterRain, 100);
    EXPECT_NEAR(static_cast<double>(rainAfterRain) / afterRain, 0.2, 0.06);
}

TEST(Weather, DecidesAtOnceThenEveryIntervalOfGameTimeAndNotWhilePaused) {
    EngineFixture f;
    RainScene r = buildRain(f.scene());
    r.weather->weatherChangeInterval = 10;
    f.frames(1);
    // The first decision is made when the manager first runs, just before its first
    // countdown step.
    EXPECT_NEAR(r.weather->weatherChangeTimer, 10.0f - 1.0f / 60, 1e-4f);

    // A decision sets the countdown back to the interval: count the jumps.
    int decisions = 0;
    float lastDecision = 0;
    float shortest = 1e9f, longest = 0;
    float previousTimer = r.weather->weatherChangeTimer;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        f.frames(1);
        if (r.weather->weatherChangeTimer > previousTimer) {
            const float now = engine::Time::time();
            if (decisions > 0) {
                shortest = std::min(shortest, now - lastDecision);
                longest = std::max(longest, now - lastDecision);
            }
            lastDecision = now;
            ++decisions;
        }
        previousTimer = r.weather->weatherChangeTimer;
    }
    EXPECT_EQ(decisions, 4) << "at 10, 20, 30 and 40 s";
    EXPECT_NEAR(shortest, 10.0f, 1.5f / 60);
    EXPECT_NEAR(longest, 10.0f, 1.5f / 60) << "the overshoot is dropped, not carried";

    engine::Time::setTimeScale(0);
    const float held = r.weather->weatherChangeTimer;
    f.frames(60 * 30);
    EXPECT_EQ(r.weather->weatherChangeTimer, held) << "a paused game keeps its weather";
    engine::Time::setTimeScale(1);
}

TEST(Weather, WithoutARainEffectTheDecisionStillDraws) {
    // The rest of the game sees the same random sequence with or without the effect.
    EngineFixture f;
    WeatherManager& w = f.scene().createObject("Weather").addComponent<WeatherManager>();
    f.frames(1);
    engine::RandomSource fresh(f.eng->config().seed);
    fresh.nextU32();
    EXPECT_EQ(fresh.nextU32(), f.eng->random().nextU32());
    EXPECT_FALSE(w.IsRaining());
}

struct FlowCase {
    float speed;
    float afterOneSecond; ///< offset.x, within one texture width
};

TEST(Water, ScrollsByItsSpeedAndStaysWithinOneWidth) {
    const FlowCase cases[] = {
        {0.5f, 0.5f},
        {0.0f, 0.0f},    // still water
        {-0.25f, 0.75f}, // flows back: -0.25 is the same picture as 0.75
        {1.25f, 0.25f},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.speed);
        EngineFixture f;
        engine::GameObject& g = f.scene().createObject("Water");
        auto shared = std::make_shared<engine::Material>("Water");
        g.addComponent<engine::MeshRenderer>(engine::Mesh::box(), shared);
        WaterScript& w = g.addComponent<WaterScript>();
        w.speed = c.speed;
        f.seconds(1.0);
        ASSERT_TRUE(w.waterMaterial);
        EXPECT_NE(w.waterMaterial, shared) << "its own copy: other surfaces keep theirs";
        EXPECT_NEAR(w.offset.x, c.afterOneSecond, 1e-3f);
        EXPECT_EQ(w.offset.y, 0.0f);
        const engine::Vec2 applied = w.waterMaterial->getTextureOffset("_MainTex");
        EXPECT_NEAR(applied.x, w.offset.x, 1e-6f);
        EXPECT_GE(w.offset.x, 0.0f);
        EXPECT_LT(w.offset.x, 1.0f);
    }
}

} // namespace
