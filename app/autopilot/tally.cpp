#include "app/autopilot/tally.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/checkout/cash_register.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/stock.h"

namespace app::autopilot {

namespace {

/// A sale's done sign shows for a second: looking a few times a second sees each one.
constexpr long long kWatchEvery = 10;
/// Registers put down or taken back are found again this often (frames).
constexpr long long kFindEvery = 300;

} // namespace

EconomyTally& EconomyTally::install(engine::Engine& engine) {
    EconomyTally& t = engine.addModule(std::make_unique<EconomyTally>());
    t.scene_ = engine.scenes().activeScene();
    t.listen(); // a game already in play
    return t;
}

void EconomyTally::sceneLoaded(engine::Scene& scene) {
    scene_ = &scene;
    registers_.clear();
    listen();
}

void EconomyTally::sceneUnloading(engine::Scene& scene) {
    if (scene_ == &scene) scene_ = nullptr;
    registers_.clear();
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

void EconomyTally::findRegisters() {
    std::erase_if(registers_, [](const Watch& w) { return !w.reg; });
    if (!scene_) return;
    for (Vellmora::CashRegister* r : scene_->findObjectsOfType<Vellmora::CashRegister>()) {
        const bool known = std::any_of(registers_.begin(), registers_.end(),
                                       [&](const Watch& w) { return w.reg.get() == r; });
        if (!known) registers_.push_back({engine::Ref<Vellmora::CashRegister>(r), 0, false});
    }
}

void EconomyTally::endOfFrame() {
    if (++frames_ % kFindEvery == 0) findRegisters();
    if (frames_ % kWatchEvery != 0) return;
    for (Watch& w : registers_) {
        const Vellmora::CashRegister* r = w.reg.get();
        if (!r) continue;
        const engine::GameObject* done = r->Sprite_ShoppingDone.get();
        if (done && done->activeSelf()) {
            // A sale completes once; its products left the counter with it.
            if (!w.counted) ++customersServed, productsSold += w.onCounter;
            w.counted = true;
            continue;
        }
        w.counted = false;
        w.onCounter = static_cast<int>(std::count_if(r->productsofCustomer.begin(),
                                                     r->productsofCustomer.end(),
                                                     [](const auto& p) { return bool(p); }));
    }
}

} // namespace app::autopilot
