#pragma once
// The town on its own: an engine with physics and navigation whose one scene is the
// town (plus whatever a test adds), and the anchors the town returned.
#include <functional>
#include <memory>

#include "content/scene_parts.h"
#include "engine/core/engine.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "stepping.h"

namespace testing_support {

class TownScene : public Stepping {
public:
    explicit TownScene(std::function<void(engine::Scene&)> extra = {}) {
        engine::EngineConfig cfg;
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::installPhysics(*eng);
        engine::installNavigation(*eng);
        eng->scenes().registerScene("Town", [this, extra](engine::Scene& s) {
            town = Vellmora::content::buildTown(s);
            if (extra) extra(s);
        });
        eng->scenes().loadImmediately(0);
    }
    engine::Scene& scene() { return *eng->scenes().activeScene(); }

    Vellmora::content::TownAnchors town;
};

} // namespace testing_support
