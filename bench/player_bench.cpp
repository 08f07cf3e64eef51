// The player's per-frame work while walking and looking: input reads, the ground
// check (one sphere query), one controller move among a town's colliders, the body
// turn and the camera's smoothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "budget.h"
#include "content/scene_parts.h"
#include "engine/animation/animation_module.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_module.h"
#include "game/player/camera_script.h"
#include "game/player/first_person_controller.h"

using namespace engine;

namespace {

void BM_PlayerWalkAndLookFrame(benchmark::State& state) {
    EngineConfig cfg;
    auto input = std::make_shared<ScriptedInput>();
    cfg.input = input;
    Engine eng(std::move(cfg));
    installPhysics(eng);
    installAnimation(eng);
    Vellmora::content::PlayerRig rig;
    eng.scenes().registerScene("Street", [&rig](Scene& s) {
        GameObject& ground = s.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(Vec3{400, 1, 400});
        // Blocks along the streets, so that queries have neighbours to sort out.
        for (int x = -20; x < 20; ++x)
            for (int z = -20; z < 20; ++z) {
                GameObject& b = s.createObject("Block");
                b.transform().setPosition({x * 8.0f + 4, 2, z * 8.0f + 4});
                b.addComponent<BoxCollider>(Vec3{4, 4, 4});
            }
        Vellmora::content::TownAnchors town;
        rig = Vellmora::content::buildPlayer(s, town, {});
    });
    eng.scenes().loadImmediately(0);
    input->pressKey(KeyCode::W);
    for (int i = 0; i < 30; ++i)
        eng.step();
    auto* move = rig.player->getComponent<Vellmora::FirstPersonController>();
    auto* look = rig.camera->getComponent<Vellmora::CameraScript>();

    for (auto _ : state) {
        move->onUpdate();
        move->onLateUpdate();
        look->onLateUpdate();
        // Back to the start now and then: stay on the street, away from the blocks.
        if (rig.player->transform().position().z > 3.5f)
            rig.player->transform().setPosition({0, 0.02f, 0});
    }
    // 0.3 % of a 60 fps frame.
    bench::timeBudget(state, 50, bench::TimeUnit::us);
}
BENCHMARK(BM_PlayerWalkAndLookFrame)->Unit(benchmark::kMicrosecond);

} // namespace
