// Roofs and the ground stop the rain: a drop born over a shelter ends on its top, and
// an emitter inside one makes nothing.
#include <gtest/gtest.h>

#include "../support/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

ParticleSystem& addRain(Scene& s, const char* name, Vec3 at) {
    GameObject& go = s.createObject(name);
    go.transform().setPosition(at);
    ParticleSystem& ps = go.addComponent<ParticleSystem>();
    ps.emitterSize = {20, 0.5f, 20};
    ps.wind = {};
    ps.emissionRate = 2000;
    ps.lifetime = 3; // long enough to fall through everything without a shelter
    ps.playOnAwake = true;
    return ps;
}

TEST(RainShelter, DropsEndOnRoofsAndOnTheGroundAndNeverFallInside) {
    // A roof over the east half (x > 0), 4 m high; the ground under everything.
    const Bounds roof{{5, 2, 0}, {5, 2, 10}};
    const Bounds ground{{0, -1, 0}, {50, 1, 50}};
    testing_support::EngineFixture f([&](Scene& s) {
        addRain(s, "Rain", {0, 12, 0}).shelters = {roof, ground};
        addRain(s, "Open", {0, 12, 0});
    });
    ParticleSystem& rain = *f.scene().find("Rain")->getComponent<ParticleSystem>();
    ParticleSystem& open = *f.scene().find("Open")->getComponent<ParticleSystem>();
    bool sawBesideTheRoof = false;
    for (int frame = 0; frame < 120; ++frame) {
        f.frames(1);
        for (const ParticleSystem::Particle& p : rain.particles()) {
            const bool overRoof = p.position.x >= 0 && p.position.x <= 10;
            if (overRoof) {
                EXPECT_GE(p.position.y, 4.0f) << "under the roof";
            }
            EXPECT_GE(p.position.y, 0.0f) << "under the ground";
            if (!overRoof && p.position.y < 3) sawBesideTheRoof = true;
        }
    }
    EXPECT_TRUE(sawBesideTheRoof) << "beside the roof the rain reaches the ground";
    // Without shelters the same rain falls on through the ground.
    bool below = false;
    for (const ParticleSystem::Particle& p : open.particles())
        below = below || p.position.y < -1;
    EXPECT_TRUE(below);
    EXPECT_LT(rain.particleCount(), open.particleCount()) << "stopped drops are gone";
}

TEST(RainShelter, AnEmitterInsideAShelterMakesNoDrops) {
    testing_support::EngineFixture f([](Scene& s) {
        addRain(s, "Indoors", {0, 2, 0}).shelters = {Bounds{{0, 2, 0}, {30, 3, 30}}};
    });
    f.frames(30);
    EXPECT_EQ(f.scene().find("Indoors")->getComponent<ParticleSystem>()->particleCount(), 0);
}

} // namespace
