// The tool panel: opening and closing suspend and resume play, the four tools, the
// inventory it opens, and hiring and dismissing the staff.
#include <gtest/gtest.h>

#include <climits>

#include "../support/shop_fixture.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/ui_actions.h"
#include "game/core/advanced_game_manager.h"
#include "game/player/camera_script.h"
#include "game/store/inventory_manager.h"
#include "game/ui/game_canvas.h"
#include "game/ui/mechanic_selection_manager.h"

using namespace Vellmora;

namespace {

// A fixture that starts in play, with the cursor locked and hidden, and drives the tool panel by
// its toggle, by tool numbers or by clicking buttons found in the scene. Whether play is suspended
// shows in separate places: the manager's CurrentMode, the look script's enabled flag and the
// cursor. The tests therefore check several of these after a step, along with the panel's own
// visibility and the outlines on its four tool buttons.
class ToolPanelTest : public testing_support::ShopFixture {
protected:
    // The cursor state is set after load(), so a test begins locked and hidden whatever loading
    // left behind.
    void SetUp() override {
        load();
        engine::Input::setCursorLock(engine::CursorLockMode::Locked);
        engine::Input::setCursorVisible(false);
    }
    MechanicSelectionManager& tools() const { return *w.tools; }
    bool panelShown() const { return tools().Panel_MechanicSelection->activeSelf(); }
    // Needs both the Confined lock and a visible cursor. It is not the opposite of
    // pointerLocked(): a locked but visible cursor satisfies neither, so a half-made change fails
    // both ways.
    bool pointerFree() const {
        return engine::Input::cursorLock() == engine::CursorLockMode::Confined &&
               engine::Input::cursorVisible();
    }
    bool pointerLocked() const {
        return engine::Input::cursorLock() == engine::CursorLockMode::Locked &&
               !engine::Input::cursorVisible();
    }
    // Switches the four outlines on by hand, so that a later count of 0 proves the call in between
    // cleared them. Without it the count could be 0 from the start.
    void highlightAll() {
        for (auto* b : {&tools().Button_Free, &tools().Button_Build, &tools().Button_CallShipment,
                        &tools().Button_Clean})
            (*b)->getComponent<engine::ui::Outline>()->setEnabled(true);
    }
    int highlighted() const {
        int n = 0;
        for (auto* b : {&tools().Button_Free, &tools().Button_Build, &tools().Button_CallShipment,
                        &tools().Button_Clean})
            n += (*b)->getComponent<engine::ui::Outline>()->enabled() ? 1 : 0;
        return n;
    }
    // Goes through the scene lookup and a real click, so the button's wiring is tested along with
    // its handler. A failed ASSERT leaves this helper only; the calling test carries on with its
    // next line.
    void press(const char* name) {
        engine::ui::Button* b = engine::ui::findButton(f.scene(), name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(engine::ui::click(*b)) << name;
    }
};

TEST_F(ToolPanelTest, ATogglePairSuspendsAndResumesPlayAndClearsHighlights) {
    highlightAll();
    tools().Toogle_Panel_MechanicSelection();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(w.gm->CurrentMode, Mode::InMechanicSelecting);
    EXPECT_FALSE(w.look->enabled());
    EXPECT_TRUE(pointerFree());
    EXPECT_EQ(highlighted(), 0);

    // The first toggle cleared the outlines, so they are raised again to show that closing clears
    // them too.
    highlightAll();
    tools().Toogle_Panel_MechanicSelection();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(w.gm->CurrentMode, Mode::Free);
    EXPECT_TRUE(w.look->enabled());
    EXPECT_TRUE(pointerLocked());
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(ToolPanelTest, OnTheTouchSchemeThePointerIsNeverLocked) {
    w.gm->controllerType = ControllerType::Mobile;
    tools().Toogle_Panel_MechanicSelection();
    // SetUp left the pointer locked, so this shows that opening frees it; the check after the
    // second toggle shows that closing leaves it free.
    EXPECT_TRUE(pointerFree());
    tools().Toogle_Panel_MechanicSelection();
    EXPECT_TRUE(pointerFree()) << "closing does not lock a finger's pointer";
}

TEST_F(ToolPanelTest, OpeningWhilePlacingAFittingEndsInTheToolMode) {
    // The placement itself is cancelled by the inventory (its CancelLocating); what
    // this panel owes is the order: cancel first, then take the tool mode.
    engine::GameObject& inv = f.scene().createObject("InventoryManager");
    // The static Instance is pointed by hand at a component on a bare object, so there is an
    // inventory for the placement to be cancelled through.
    InventoryManager::Instance = &inv.addComponent<InventoryManager>();
    w.gm->CurrentMode = Mode::InInventoryLocating;
    tools().Toogle_Panel_MechanicSelection();
    // Only the final mode is checked: a cancel that ran late and wrote a mode of its own would
    // show up here.
    EXPECT_EQ(w.gm->CurrentMode, Mode::InMechanicSelecting);
    EXPECT_TRUE(panelShown());
}

TEST_F(ToolPanelTest, BuildAndShipmentKeepTheToolModeUntilTheNextToggle) {
    // The second pass needs the panel closed and the mode Free again, which is what the last
    // checks of the first pass establish.
    for (int tool : {2, 3}) {
        tools().Toogle_Panel_MechanicSelection();
        tools().Click_Select_Mechanic(tool);
        EXPECT_FALSE(panelShown()) << tool;
        EXPECT_EQ(w.gm->CurrentMode, Mode::InMechanicSelecting) << tool;
        EXPECT_FALSE(w.look->enabled()) << tool;
        EXPECT_TRUE(pointerFree()) << tool;
        // As the HUD's Show_Inventory / Show_OrderBoxShipment leave it.
        w.inventoryPanel->setActive(true);

        // The panel is already hidden here, so its visibility alone would suggest opening it. The
        // mode is still InMechanicSelecting, and that has to turn this toggle into a close.
        tools().Toogle_Panel_MechanicSelection(); // the tool-panel key
        EXPECT_FALSE(w.inventoryPanel->activeSelf()) << tool;
        EXPECT_FALSE(panelShown()) << tool;
        EXPECT_EQ(w.gm->CurrentMode, Mode::Free) << tool;
        EXPECT_TRUE(w.look->enabled()) << tool;
        EXPECT_TRUE(pointerLocked()) << tool;
    }
}

TEST_F(ToolPanelTest, HandsAndBroomCloseThePanel) {
    for (const char* button : {"Button_Free", "Button_Clean"}) {
        tools().Toogle_Panel_MechanicSelection();
        press(button);
        EXPECT_FALSE(panelShown()) << button;
        EXPECT_EQ(w.gm->CurrentMode, Mode::Free) << button;
        EXPECT_TRUE(w.look->enabled()) << button;
    }
}

TEST_F(ToolPanelTest, AToolNumberOutsideOneToFourDoesNothing) {
    tools().Toogle_Panel_MechanicSelection();
    w.inventoryPanel->setActive(false);
    // 0 and 5 are the nearest numbers outside the range. The two extremes also catch arithmetic
    // done before the range check, since INT_MIN - 1 or INT_MAX + 1 would overflow.
    for (int tool : {0, 5, -1, INT_MIN, INT_MAX}) {
        tools().Click_Select_Mechanic(tool);
        EXPECT_TRUE(panelShown()) << tool;
        EXPECT_FALSE(w.inventoryPanel->activeSelf()) << tool;
        EXPECT_EQ(w.gm->CurrentMode, Mode::InMechanicSelecting) << tool;
        EXPECT_FALSE(w.look->enabled()) << tool;
    }
}

TEST_F(ToolPanelTest, TheCloseButtonClosesFromAnyState) {
    tools().Toogle_Panel_MechanicSelection();
    // Choosing tool 2 hides the panel but keeps the tool mode, so the forced close below has to
    // work without a visible panel.
    tools().Click_Select_Mechanic(2);
    w.inventoryPanel->setActive(true);
    highlightAll();
    tools().Toogle_Panel_MechanicSelectionForSure();
    EXPECT_FALSE(w.inventoryPanel->activeSelf());
    EXPECT_EQ(w.gm->CurrentMode, Mode::Free);
    EXPECT_TRUE(pointerLocked());
    EXPECT_EQ(highlighted(), 0);

    // Already closed, in another mode: still the closed state.
    w.gm->CurrentMode = Mode::InSellerList;
    tools().Toogle_Panel_MechanicSelectionForSure();
    EXPECT_EQ(w.gm->CurrentMode, Mode::Free);
}

TEST_F(ToolPanelTest, AForcedValueClosesOnlyWhenTrueAndShown) {
    tools().Toogle_Panel_MechanicSelection();
    highlightAll();
    tools().Toogle_Panel_MechanicSelection(false);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(w.gm->CurrentMode, Mode::InMechanicSelecting);
    // The value false leaves the panel open, yet the outlines are cleared all the same.
    EXPECT_EQ(highlighted(), 0);
    tools().Toogle_Panel_MechanicSelection(true);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(w.gm->CurrentMode, Mode::Free);
    EXPECT_TRUE(w.look->enabled());
    // Hidden already: a forced close changes no mode set elsewhere.
    w.gm->CurrentMode = Mode::HoldingForOrdering;
    tools().Toogle_Panel_MechanicSelection(true);
    EXPECT_EQ(w.gm->CurrentMode, Mode::HoldingForOrdering);
}

TEST_F(ToolPanelTest, HiringTwiceWritesOnceAndDismissingNobodyWritesNothing) {
    // One row per employee lets a single loop check both. The flag and the remover are pointers to
    // members, applied to w.gm and w.hud with ->*. The dismiss name is for pressing the button,
    // the remover for reading whether that button is shown.
    struct Staff {
        const char* hire;
        const char* dismiss;
        const char* key;
        bool AdvancedGameManager::*flag;
        engine::GameObject* character;
        engine::Ref<engine::GameObject> GameCanvas::*remover;
    };
    const Staff staff[] = {
        {"Button_Hire_Cashier", "Button_Hire_Cashier_Remover", "cashierHired",
         &AdvancedGameManager::cashierHired, w.staff.cashier,
         &GameCanvas::Button_Hire_Cashier_Remover},
        {"Button_Hire_Cleaner", "Button_Hire_Cleaner_Remover", "cleanerHired",
         &AdvancedGameManager::cleanerHired, w.staff.cleaner,
         &GameCanvas::Button_Hire_Cleaner_Remover},
    };
    auto& prefs = f.eng->prefs();
    tools().Toogle_Panel_MechanicSelection();
    for (const Staff& s : staff) {
        engine::GameObject& remover = *(w.hud->*s.remover);
        // Dismissing one who is not hired: the marker survives.
        prefs.setInt(s.key, 7);
        // Both dismissals run in each pass. By the second pass the cashier has been hired and
        // dismissed again, so nobody is employed either time. The marker 7 differs from the 0 and
        // 1 that are really stored, so any write would replace it.
        tools().Click_Button_Dismiss_Cashier();
        tools().Click_Button_Dismiss_Cleaner();
        EXPECT_EQ(prefs.getInt(s.key, 0), 7) << s.key;

        press(s.hire);
        EXPECT_TRUE(w.gm->*s.flag) << s.key;
        EXPECT_EQ(prefs.getInt(s.key, 0), 1) << s.key;
        EXPECT_TRUE(s.character->activeSelf()) << s.key;
        EXPECT_TRUE(remover.activeSelf()) << s.key;

        // After a real hire the key holds 1, and writing 1 again would go unseen; the marker makes
        // a second write visible.
        prefs.setInt(s.key, 7);
        press(s.hire);
        EXPECT_EQ(prefs.getInt(s.key, 0), 7) << s.key << ": hired already, nothing written";

        press(s.dismiss);
        EXPECT_FALSE(w.gm->*s.flag) << s.key;
        // The fallback is 7 here, so a missing key fails as well: the result is 0 only if 0 was
        // stored.
        EXPECT_EQ(prefs.getInt(s.key, 7), 0) << s.key;
        EXPECT_FALSE(s.character->activeSelf()) << s.key;
        EXPECT_FALSE(remover.activeSelf()) << s.key;
        EXPECT_TRUE(engine::ui::findButton(f.scene(), s.hire)) << "the hire button stays";
    }
}

} // namespace
