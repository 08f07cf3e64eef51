#pragma once
// The shop world (shop_world.h) with a walkable floor round the store, the placed-object
// list (checkout_counter.h), the game's sounds and its dirt: the cashier and the
// cleaner as the game builds them, hired through the tool panel's buttons.
//
// The clock is switched off (the shop world's rule): a test makes it dark or light
// and turns the day itself.
#include <functional>
#include <string>

#include "checkout_counter.h"
#include "content/world/prop_parts.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/environment/day_night_manager.h"
#include "game/people/staff.h"
#include "game/store/inventory_manager.h"
#include "game/ui/mechanic_selection_manager.h"
#include "navigation_helpers.h"
#include "shop_fixture.h"
#include "world_fixture.h"

namespace testing_support {

class StaffFixture : public ShopFixture {
protected:
    StaffFixture() {
        f.extraBuild = [this](engine::Scene& s) {
            w = buildShopWorld(s, options);
            // The store's floor and the pavement in front of it, walkable: 24 x 24 m
            // in slabs of 4 (each tile of the mesh then holds a slab's edge).
            for (int x = 0; x < 6; ++x)
                for (int z = 0; z < 6; ++z)
                    addBlock(s, "StaffFloor", {2.0f + 4.0f * x, -0.1f, 2.0f + 4.0f * z},
                             {4, 0.2f, 4});
            inventory = &placedList(s);
            addAudioManager(s);
            w.gm->DustTemplates.emplace_back(&Vellmora::content::props::buildDirtTemplate(
                s, "Dirt_Test", engine::Color::rgb8(92, 70, 48), 11));
            if (extra) extra(s);
        };
    }

    /// A new game scene on an empty save: nobody hired, the starting money.
    void fresh() {
        f.eng->prefs().deleteAll();
        load();
    }

    Vellmora::CashierController& cashier() {
        return *w.staff.cashier->getComponent<Vellmora::CashierController>();
    }
    Vellmora::CleanerController& cleaner() {
        return *w.staff.cleaner->getComponent<Vellmora::CleanerController>();
    }
    engine::Vec3 cleanerAt() const { return w.staff.cleaner->transform().position(); }
    engine::Vec3 cashierAt() const { return w.staff.cashier->transform().position(); }

    /// Dirt as a customer leaves it, at `at` on the floor; null when the cap refused it.
    engine::GameObject* dropDirt(engine::Vec3 at) {
        engine::GameObject& spot = f.scene().createObject("DirtSpot");
        spot.transform().setPosition(at);
        const std::size_t before = w.gm->dusts.size();
        w.gm->CreateDust(spot.transform());
        return w.gm->dusts.size() > before ? w.gm->dusts.back().get() : nullptr;
    }

    /// The words above the character's head, on one line ("Bram: sweeping").
    static std::string statusAbove(const engine::GameObject* character) {
        const engine::Transform* at =
            character ? character->transform().find("StatusLabel") : nullptr;
        const auto* t = at ? at->gameObject().getComponent<engine::TextMesh>() : nullptr;
        if (!t) return "<none>";
        std::string s = t->text();
        const auto line = s.find('\n');
        return line == std::string::npos ? s : s.replace(line, 1, ": ");
    }
    /// The tool panel's line for that staff member.
    std::string panelLine(const char* name) {
        engine::GameObject* g = f.scene().find(name);
        const auto* t = g ? g->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    int money() { return engine::Prefs::getInt("Money", 1000); }

    /// Runs until the condition holds, at most `limit` seconds of game time.
    template <class Pred> bool until(Pred done, double limit) { return f.until(done, limit); }

    std::function<void(engine::Scene&)> extra;
    Vellmora::InventoryManager* inventory = nullptr;
};

} // namespace testing_support
