/*
 * Runs the renting of a shop, its sign and light, and the flipping of the open/closed sign.
 * Renting takes two steps: TryToRentTheShop checks the player's means, records the shop in the
 * game manager's currentSelectedShop and opens the naming panel, and BuyAndSaveDetails later
 * charges the rent and stores the result. On the next start onStart rebuilds the shop from the
 * stored keys. The game manager holds the shared state (money, selected shop, isShopOpen), and the
 * steps that depend on it test for its absence first.
 */
#include "game/world/shop_script.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/hud_notices.h"
#include "game/core/saved_keys.h"
#include "game/core/shop_name_text.h"
#include "game/environment/day_night_manager.h"
#include "game/world/shop_naming_panel.h"
#include "game/world/shop_notice.h"
#include "game/world/sign_color_text.h"

namespace Vellmora {

namespace {

constexpr const char* kFlipClip = "HangingSign_Flip";

void notice(const std::string& text, bool positive) {
    ShopNotice::show(text, positive);
}

// Does nothing for an empty reference, so a shop may leave out its keys, camera or light.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* g = object.get()) g->setActive(active);
}

} // namespace

// The HUD and the observer are independent, and either may be absent. The observer is a single
// static slot: assigning a new one replaces the listener before it.
void ShopNotice::show(const std::string& text, bool isPositive) {
    if (HudNotices* hud = HudNotices::Get()) hud->Show_Warning_Not(text, isPositive);
    if (observer) observer(text, isPositive);
}

// ---- ShopScript -----------------------------------------------------------------------

void ShopScript::onStart() {
    isRented = engine::Prefs::getInt(Keys::IsRented(ShopID), 0) != 0;
    // The collider is on only while the shop is for rent; BuyAndSaveDetails turns it off in the
    // same way once the shop is taken.
    if (auto* c = collider.get()) c->setEnabled(!isRented);
    if (isRented) {
        setActive(keys, false);
        // A save is not trusted: the name is cut to what a sign holds.
        ShopName = CleanShopName(engine::Prefs::getString(Keys::ShopName(ShopID), "SHOP"));
        SetSignText(ShopName);
        const std::string colorText = engine::Prefs::getString(Keys::ShopSignColor(ShopID), "");
        if (!colorText.empty()) {
            // Text that does not parse leaves both SignColor and the sign's material as they were,
            // so a damaged entry costs the colour but not the name.
            if (const auto c = parseSignColor(colorText)) {
                SignColor = *c;
                ApplySignColor(SignColor);
            }
        }
    } else {
        const auto* gm = AdvancedGameManager::Instance.get();
        const std::string symbol = gm ? gm->CurrencySymbol : std::string("$");
        SetSignText("FOR RENT: " + symbol + std::to_string(RentPrice));
        setActive(keys, true);
    }
    // The light is polled on a timer instead of every frame, so it may follow a change of isDark
    // with a short delay.
    invokeRepeating(&ShopScript::CheckDayTime, 1.0f, 10.0f);
}

void ShopScript::TryToRentTheShop() {
    auto* gm = AdvancedGameManager::Instance.get();
    // A rented shop stays rented: asking again must not reopen the naming panel.
    if (!gm || isRented) return;
    // Money first: a player short of both hears only about the money.
    if (gm->playerValues.Money < RentPrice) {
        notice("Insufficent Money!", false);
        return;
    }
    // Experience is a threshold and is not spent. Nothing is charged here either: the rent is
    // taken in BuyAndSaveDetails.
    if (gm->playerValues.Experience >= RentExperience) {
        gm->currentSelectedShop = this;
        if (ShopNamingPanel* panel = ShopNamingPanel::Get()) panel->Show_Panel_ShopName();
        setActive(camera, true);
    } else {
        notice("Insufficent Experience!", false);
    }
}

void ShopScript::BuyAndSaveDetails() {
    // The name comes from the sign itself, so whatever text the sign shows at this moment is what
    // gets stored.
    ShopName = SignText();
    engine::Prefs::setString(Keys::ShopName(ShopID), ShopName);
    engine::Prefs::save();
    engine::Prefs::setString(Keys::ShopSignColor(ShopID), formatSignColor(SignColor));
    engine::Prefs::save();
    auto* gm = AdvancedGameManager::Instance.get();
    // Tested before isRented is set below; with the order reversed the rent would never be
    // charged. A shop already rented passes through without paying and just has its name and
    // colour stored again.
    if (!isRented) {
        if (gm) {
            gm->UpdatePlayerValues();
            gm->Spend(RentPrice);
            gm->Get(CollactableType::Experience, 1);
        }
        setActive(keys, false);
    }
    isRented = true;
    // Written after the name and colour, so by the time the shop is marked as rented its details
    // have already been handed to Prefs.
    engine::Prefs::setInt(Keys::IsRented(ShopID), 1);
    engine::Prefs::save();
    if (auto* c = collider.get()) c->setEnabled(false);
    setActive(camera, false);
    if (gm) gm->currentSelectedShop = nullptr;
}

void ShopScript::CheckDayTime() {
    const auto* clock = DayNightManager::Instance.get();
    // Without a clock the light keeps its present state.
    if (!clock) return;
    setActive(ShopLight, clock->isDark);
}

std::string ShopScript::SignText() const {
    const auto* t = Text_ShopSign.get();
    return t ? t->text() : std::string();
}

void ShopScript::SetSignText(const std::string& text) {
    auto* t = Text_ShopSign.get();
    if (!t) return;
    t->setText(text);
    if (SignTextMaxWidth <= 0 || SignCharacterSize <= 0) return;
    // Back to the full size before measuring: otherwise a text shrunk earlier would be measured
    // small, and a short name following a long one would stay small. With size 0.45, a limit of 3
    // and a measured width of 4.5, the text is drawn at 0.45 * 3 / 4.5 = 0.3.
    t->characterSize = SignCharacterSize;
    const float width = t->size().x;
    if (width > SignTextMaxWidth) t->characterSize = SignCharacterSize * SignTextMaxWidth / width;
}

void ShopScript::ApplySignColor(engine::Color c) {
    auto* r = rendererSign.get();
    if (!r) return;
    // The renderer's own material: other objects may share the one it was built with.
    if (const auto m = r->material()) m->setColor("_Color", c);
}

// ---- HangingSignScript ----------------------------------------------------------------

void HangingSignScript::onStart() {
    const auto* gm = AdvancedGameManager::Instance.get();
    if (gm && !gm->isHangingSignActive) gameObject().setActive(false);
}

void HangingSignScript::Flip() {
    auto* gm = AdvancedGameManager::Instance.get();
    if (!gm) return;
    engine::Animation* anim = animation.get();
    // A missing animation or clip leaves state null; the notice, the sound and the change of
    // isShopOpen still happen.
    engine::AnimationState* state = anim ? anim->state(kFlipClip) : nullptr;
    bool open = gm->isShopOpen;
    if (open) {
        notice("Store is Closed!", false);
        if (state) {
            // Closing plays the same clip backwards, so it has to begin at its end; started at 0
            // with a negative speed it would have nothing left to play.
            state->setTime(state->length());
            state->setSpeed(-1);
        }
        open = false;
    } else {
        notice("Store is Open!", true);
        if (state) {
            state->setTime(0);
            state->setSpeed(1);
        }
        open = true;
    }
    if (anim && state) anim->play(kFlipClip);
    if (auto* src = audioSource.get()) src->play();
    // Written last: an observer called from notice() above still reads the old isShopOpen and has
    // to go by the notice's text.
    gm->isShopOpen = open;
}

// ---- Colorscript ----------------------------------------------------------------------

void Colorscript::Click_Code() {
    if (ShopNamingPanel* panel = ShopNamingPanel::Get()) panel->SelectColor(colorCode);
}

} // namespace Vellmora
