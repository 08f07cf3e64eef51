#pragma once
// A bare engine with one empty scene, for engine-level tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"

namespace testing_support {

class EngineFixture {
public:
    explicit EngineFixture(std::function<void(engine::Scene&)> build = {}) {
        engine::EngineConfig cfg;
        input = std::make_shared<engine::ScriptedInput>();
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        eng->scenes().registerScene("Test", [this, build](engine::Scene& s) {
            if (build) build(s);
            if (extraBuild) extraBuild(s);
        });
        eng->scenes().loadImmediately(0);
    }
    engine::Scene& scene() { return *eng->scenes().activeScene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng->step();
    }
    /// Steps until `seconds` of game time have passed (at the fixed frame time).
    void seconds(double s) {
        const double end = eng->clock().time() + s - 1e-9;
        while (eng->clock().time() < end) eng->step();
    }

    std::shared_ptr<engine::ScriptedInput> input;
    std::unique_ptr<engine::Engine> eng;
    std::function<void(engine::Scene&)> extraBuild;
};

} // namespace testing_support
