#pragma once
// Scenes for physics tests: an engine with the physics module, boxes, and a component
// that writes down the trigger reports it receives.
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine_fixture.h"

namespace testing_support {

class PhysicsFixture : public EngineFixture {
public:
    explicit PhysicsFixture(std::function<void(engine::Scene&)> build = {})
        : EngineFixture(std::move(build)) {
        engine::installPhysics(*eng);
    }
    engine::PhysicsModule& physics() { return *eng->service<engine::PhysicsModule>(); }
    /// Exactly `n` physics steps, without running frames.
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i)
            physics().fixedStep(0.02f);
    }
    /// Frames that run no physics step (game time stands still): for deferred destruction.
    void framesWithoutPhysics(int n) {
        const float scale = eng->clock().timeScale();
        eng->clock().setTimeScale(0);
        frames(n);
        eng->clock().setTimeScale(scale);
    }
};

inline engine::GameObject& makeBox(engine::Scene& s, std::string name, engine::Vec3 pos,
                                   engine::Vec3 size = {1, 1, 1}, bool trigger = false,
                                   engine::Transform* parent = nullptr) {
    engine::GameObject& g = s.createObject(std::move(name), parent);
    g.transform().setPosition(pos);
    g.addComponent<engine::BoxCollider>(size).setIsTrigger(trigger);
    return g;
}

/// A static floor whose top face is at y = 0.
inline engine::GameObject& makeFloor(engine::Scene& s, float half = 50.0f) {
    return makeBox(s, "Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half});
}

/// Writes "<owner> enter|stay|exit <other>" lines into a shared log.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerStay(engine::Collider& other) override { note("stay", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }

private:
    void note(const char* what, engine::Collider& other) {
        if (log_)
            log_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

} // namespace testing_support
