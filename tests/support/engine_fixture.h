/*
 * Loads a single scene at construction and fills it through callbacks: the constructor's own
 * first, then one that a test may set afterwards.
 */
#pragma once
// A bare engine with one empty scene, for engine-level tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "stepping.h"

namespace testing_support {

class EngineFixture : public Stepping {
public:
    explicit EngineFixture(std::function<void(engine::Scene&)> build = {}) {
        engine::EngineConfig cfg;
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        eng->scenes().registerScene("Test", [this, build](engine::Scene& s) {
            if (build) build(s);
            if (extraBuild) extraBuild(s);
        });
        eng->scenes().loadImmediately(0);
    }
    engine::Scene& scene() { return *eng->scenes().activeScene(); }

    // Still empty while the constructor loads the scene, so a function set here acts from the next
    // load on.
    std::function<void(engine::Scene&)> extraBuild;
};

} // namespace testing_support
