#include "app/autopilot/tally.h"

#include <memory>

#include "game/core/advanced_game_manager.h"

namespace app::autopilot {

EconomyTally& EconomyTally::install(engine::Engine& engine) {
    EconomyTally& t = engine.addModule(std::make_unique<EconomyTally>());
    t.listen(); // a game already in play
    return t;
}

void EconomyTally::sceneLoaded(engine::Scene&) {
    listen();
}

void EconomyTally::listen() {
    Vellmora::AdvancedGameManager* gm = Vellmora::AdvancedGameManager::Instance.get();
    if (!gm) return;
    // The engine owns this tally and outlives every manager it listens to.
    gm->EconomyChanged.addListener([this](const Vellmora::EconomyChange& c) {
        if (c.type == Vellmora::CollactableType::Experience) {
            experience += c.amount;
        } else if (c.amount >= 0) {
            earned += c.amount;
        } else {
            spent -= c.amount;
        }
    });
}

} // namespace app::autopilot
