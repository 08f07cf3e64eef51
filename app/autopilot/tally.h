#pragma once
// What the game does while the bot plays: money earned and spent and experience gained,
// as the game manager announces them, and the sales its registers complete (customers
// served and products sold, by the player or by a hired cashier). It listens to the game
// manager of every gameplay scene the engine loads and watches its registers.
#include <vector>

#include "engine/core/engine.h"
#include "game/engine_types.h"

namespace Vellmora {
class CashRegister;
}

namespace app::autopilot {

class EconomyTally final : public engine::EngineModule {
public:
    /// Adds a tally to the engine (which owns it) and listens from now on.
    static EconomyTally& install(engine::Engine& engine);

    void sceneLoaded(engine::Scene& scene) override;
    void sceneUnloading(engine::Scene& scene) override;
    void endOfFrame() override;

    long long earned = 0;
    long long spent = 0;
    int experience = 0;
    int customersServed = 0;
    int productsSold = 0;

private:
    struct Watch {
        engine::Ref<Vellmora::CashRegister> reg;
        int onCounter = 0; ///< the products of the customer being served
        bool counted = false;
    };

    void listen();
    void findRegisters();

    engine::Scene* scene_ = nullptr;
    std::vector<Watch> registers_;
    long long frames_ = 0;
};

} // namespace app::autopilot
