#pragma once
// What the game announces while the bot plays: money earned and spent, experience
// gained. It listens to the game manager of every gameplay scene the engine loads.
#include "engine/core/engine.h"

namespace app::autopilot {

class EconomyTally final : public engine::EngineModule {
public:
    /// Adds a tally to the engine (which owns it) and listens from now on.
    static EconomyTally& install(engine::Engine& engine);

    void sceneLoaded(engine::Scene& scene) override;

    long long earned = 0;
    long long spent = 0;
    int experience = 0;

private:
    void listen();
};

} // namespace app::autopilot
