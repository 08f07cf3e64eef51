#include "game/core/advanced_game_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/core/hud_notices.h"
#include "game/core/play_suspension.h"
#include "game/core/saturating.h"
#include "game/core/saved_keys.h"
#include "game/core/store_stock.h"
#include "game/core/stored_settings.h"

namespace Vellmora {

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

/// Poster attraction summed as the rate's integer increase: nearest, ties to even.
/// A sum that is not a number adds nothing; one beyond int stops at its ends.
int roundedAttraction(float sum) {
    const double d = static_cast<double>(sum);
    if (std::isnan(d)) return 0;
    const double r = std::nearbyint(d);
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

/// The player, read for its health. Found in the scene rather than published: the
/// manager is created (and reads it) before the player may have woken.
const PlayerVitals* playerVitals() {
    engine::Scene* scene = engine::Scenes::active();
    return scene ? scene->findObjectOfType<PlayerVitals>(true) : nullptr;
}

} // namespace

void AdvancedGameManager::onAwake() {
    Instance = this;
    // A store with a hanging sign starts closed; the sign opens it.
    isShopOpen = !isHangingSignActive;
    playerValues = PlayerValues{};
    UpdatePlayerValues();
    cashierHired = engine::Prefs::getInt(Keys::CashierHired, 0) != 0;
    cleanerHired = engine::Prefs::getInt(Keys::CleanerHired, 0) != 0;
    setActive(Cashier, cashierHired);
    setActive(Cleaner, cleanerHired);
}

void AdvancedGameManager::onStart() {
    if (HudNotices* hud = HudNotices::Get()) hud->ShowCrosshair();

    // The pointer mode of the scheme: locked on the keyboard scheme, free on a touch screen.
    if (PlaySuspension* play = PlaySuspension::Get()) play->Apply();
    // The player's sound and quality choices hold from the first frame of play, not
    // only once the settings panel has been opened.
    ApplyStoredSettings();

    DailyStart();

    if (StoreStock* stock = StoreStock::Get()) stock->RebuildSavedStore();

    engine::Time::setTargetFrameRate(60);

    BaseNPCShoppingPercentageRate = NPCShoppingPercentageRate;
    if (postersAmountCanEffectNPCShoppingPercentageRate)
        invokeRepeating(&AdvancedGameManager::CheckTheRate, 5.0f, 5.0f);
}

void AdvancedGameManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AdvancedGameManager::UpdatePlayerValues() {
    playerValues.Money = sat::money(engine::Prefs::getInt(Keys::Money, StartingMoneyAmount));
    playerValues.Experience =
        sat::experience(engine::Prefs::getInt(Keys::Experience, StartingExperienceAmount));
    playerValues.Name = engine::Prefs::getString(Keys::ProfileName, "");
    if (const PlayerVitals* player = playerVitals()) playerValues.Health = player->CurrentHealth();
}

void AdvancedGameManager::Spend(int price) {
    const int stored = sat::money(engine::Prefs::getInt(Keys::Money, StartingMoneyAmount));
    engine::Prefs::setInt(Keys::Money, sat::money(sat::sub(stored, price)));
    engine::Prefs::save();
    UpdatePlayerValues();
    EconomyChanged.invoke({CollactableType::Money, sat::neg(price)});
}

void AdvancedGameManager::Get(CollactableType type, int amount) {
    switch (type) {
    case CollactableType::Experience: {
        const int stored =
            sat::experience(engine::Prefs::getInt(Keys::Experience, StartingExperienceAmount));
        engine::Prefs::setInt(Keys::Experience, sat::experience(sat::add(amount, stored)));
        engine::Prefs::save();
        UpdatePlayerValues();
        EconomyChanged.invoke({CollactableType::Experience, amount});
        return;
    }
    case CollactableType::Money: {
        const int stored = sat::money(engine::Prefs::getInt(Keys::Money, StartingMoneyAmount));
        engine::Prefs::setInt(Keys::Money, sat::money(sat::add(amount, stored)));
        engine::Prefs::save();
        UpdatePlayerValues();
        EconomyChanged.invoke({CollactableType::Money, amount});
        // One point per call at most: the balance is compared with the balance at the
        // last point, not with what was earned in between. Compared in 64 bits, so a
        // mark near the top of int cannot wrap into an award.
        const int mark = engine::Prefs::getInt(Keys::LastXPEarnedMoney, 0);
        if (std::int64_t{playerValues.Money} >= std::int64_t{mark} + EarnXPPerEarnings) {
            Get(CollactableType::Experience, 1);
            engine::Prefs::setInt(Keys::LastXPEarnedMoney, playerValues.Money);
            engine::Prefs::save();
        }
        return;
    }
    }
}

void AdvancedGameManager::CheckTheRate() {
    StoreStock* stock = StoreStock::Get();
    if (!stock) return;
    const float sum = stock->PosterAttraction();
    const int rate = sat::add(BaseNPCShoppingPercentageRate, roundedAttraction(sum));
    NPCShoppingPercentageRate = rate < 100 ? rate : 100;
}

void AdvancedGameManager::Set_ProfileName(const std::string& Name) {
    engine::Prefs::setString(Keys::ProfileName, Name);
    engine::Prefs::save();
    UpdatePlayerValues();
}

void AdvancedGameManager::CreateDust(engine::Transform& t) {
    std::erase_if(dusts, [](const engine::Ref<engine::GameObject>& d) {
        return !d || d->isBeingDestroyed();
    });
    if (dusts.size() > 4) return; // at most five at a time
    if (DustTemplates.empty()) return;
    const int pick = engine::Random::range(0, static_cast<int>(DustTemplates.size()));
    const engine::GameObject* original = DustTemplates[static_cast<std::size_t>(pick)].get();
    if (!original) return;
    const engine::Vec3 at = t.position() + engine::Vec3{0, 0.05f, 0};
    engine::GameObject& dust = engine::instantiate(*original, at, engine::Quat::identity());
    dusts.emplace_back(dust);
}

void AdvancedGameManager::DailyStart() {
    setActive(CameraMain, true);
    if (HudNotices* hud = HudNotices::Get()) hud->PlayEyelids("");
    // Movement and looking around, as far as no open panel holds them.
    if (PlaySuspension* play = PlaySuspension::Get()) play->Apply();
}

} // namespace Vellmora
