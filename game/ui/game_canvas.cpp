#include "game/ui/game_canvas.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/play_suspension.h"
#include "game/player/fps_hand_rotator.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/ui/mechanic_selection_manager.h"

namespace Vellmora {

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

bool isActive(const engine::Ref<engine::GameObject>& g) {
    const engine::GameObject* o = g.get();
    return o && o->activeInHierarchy();
}

Mode currentMode() {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->CurrentMode : Mode::Free;
}

void toggleToolPanel() {
    if (MechanicSelectionManager* m = MechanicSelectionManager::Instance.get())
        m->Toogle_Panel_MechanicSelection();
}

} // namespace

void GameCanvas::onAwake() {
    Instance = this;
    Published<HudNotices>::Publish(*this);
    Published<ShopNamingPanel>::Publish(*this);
    Published<SellerShopPanel>::Publish(*this);
    Published<TargetingHud>::Publish(*this);
}

void GameCanvas::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    Published<HudNotices>::Withdraw(*this);
    Published<ShopNamingPanel>::Withdraw(*this);
    Published<SellerShopPanel>::Withdraw(*this);
    Published<TargetingHud>::Withdraw(*this);
}

void GameCanvas::onStart() {
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->EconomyChanged.addListener(*this, &GameCanvas::OnEconomyChanged);
    UpdateStatus();
    Hide_GrabbingHint();

    if (!isPC()) {
        if (engine::ui::Text* t = Text_Map.get()) t->text = "Map";
        for (const auto& p : Panels_Mobile)
            setActive(p, true);
        if (engine::ui::Image* b = Button_Build.get()) b->sprite = Sprite_Touch;
        if (engine::ui::Image* r = Button_Rotate.get()) r->sprite = Sprite_Touch;
    } else {
        if (engine::ui::Text* t = Text_Map.get()) t->text = "Map (M)";
        for (const auto& p : Panels_Mobile)
            setActive(p, false);
    }

    if (const AdvancedGameManager* gm = AdvancedGameManager::Instance.get()) {
        setActive(Button_Hire_Cashier, gm->canHireCashier);
        setActive(Button_Hire_Cleaner, gm->canHireCleaner);
        setActive(Button_Hire_Cashier_Remover, gm->cashierHired);
        setActive(Button_Hire_Cleaner_Remover, gm->cleanerHired);
        if (engine::ui::Text* t = Button_Hire_Cleaner_SalaryText.get())
            t->text = "Salary:" + gm->MoneyText(gm->cleanerDailySalary);
        if (engine::ui::Text* t = Button_Hire_Cashier_SalaryText.get())
            t->text = "Salary:" + gm->MoneyText(gm->cashierDailySalary);
    }
}

void GameCanvas::onUpdate() {
    // The first case that applies ends this frame's handling.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) && !isGameOver && isPC()) {
        const Mode mode = currentMode();
        if (mode == Mode::InInventoryLocating) {
            if (InventoryManager* inv = InventoryManager::Instance.get()) inv->CancelLocating();
        } else if (isActive(Panel_ShopName)) {
            // Typing the shop's name: Escape does nothing, and nothing else is read.
        } else if (mode == Mode::InSellerList) {
            Hide_Panel_SellerShop(false);
        } else if (mode == Mode::InMechanicSelecting) {
            toggleToolPanel();
        } else if (isActive(MapPanel)) {
            ToogleMap();
        } else if (isPaused) {
            Click_Continue();
        } else {
            Click_Pause();
        }
        return;
    }
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (gm && gm->SelectionKey != engine::KeyCode::None &&
        engine::Input::getKeyDown(gm->SelectionKey) && !isGameOver) {
        toggleToolPanel();
        return;
    }
    if (engine::Input::getKeyUp(engine::KeyCode::M) && !isActive(Panel_ShopName)) ToogleMap();
}

// ---- pause and menu ----

void GameCanvas::Click_ButtonPause() {
    if (isPaused)
        Click_Continue();
    else
        Click_Pause();
}

void GameCanvas::Click_Pause() {
    PlaySuspension::SuspendFor(SuspendReason::Pause);
    engine::Time::setTimeScale(0);
    isPaused = true;
    setActive(Panel_Pause, true);
    setActive(Panel_GameUI, false);
}

void GameCanvas::Click_Continue() {
    PlaySuspension::ResumeFrom(SuspendReason::Pause);
    engine::Time::setTimeScale(1);
    isPaused = false;
    setActive(Panel_Pause, false);
    setActive(Panel_Settings, false);
    setActive(Panel_GameUI, true);
}

void GameCanvas::Click_Settings() {
    setActive(Panel_Settings, true);
    setActive(Panel_Pause, false);
}

void GameCanvas::Click_Close_Settings() {
    setActive(Panel_Settings, false);
    setActive(Panel_Pause, true);
}

void GameCanvas::Click_Restart() {
    // The next scene sets the time scale again when it starts.
    if (engine::Scene* s = engine::Scenes::active()) engine::Scenes::load(s->buildIndex());
}

void GameCanvas::Click_BacktoMenu() {
    engine::Scenes::load("MainMenu");
}

void GameCanvas::Click_ShowNote() {
    setActive(Panel_GameUI, false);
    PlaySuspension::SuspendFor(SuspendReason::Note);
}

void GameCanvas::Show_GameUI() {
    setActive(Panel_GameUI, true);
}
void GameCanvas::Hide_GameUI() {
    setActive(Panel_GameUI, false);
}

// ---- inventory and seller shop ----

namespace {
void selectInventoryTab(const engine::Ref<engine::GameObject>& panel, int index) {
    PanelInventoryTabsSelector* tabs = nullptr;
    if (engine::GameObject* p = panel.get()) tabs = p->getComponent<PanelInventoryTabsSelector>();
    if (!tabs) tabs = PanelInventoryTabsSelector::Instance.get();
    if (tabs) tabs->Select(index);
}
} // namespace

void GameCanvas::Show_Inventory() {
    setActive(Panel_Inventory, true);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoadMyInventory();
    selectInventoryTab(Panel_Inventory, 0);
}

void GameCanvas::Show_OrderBoxShipment() {
    setActive(Panel_Inventory, true);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoadMyInventory();
    selectInventoryTab(Panel_Inventory, 2);
}

void GameCanvas::Hide_Inventory() {
    setActive(Panel_Inventory, false);
}

void GameCanvas::Show_Panel_SellerShop() {
    setActive(Panel_Inventory, true);
    PlaySuspension::SuspendFor(SuspendReason::SellerShop);
    if (InventoryManager* inv = InventoryManager::Instance.get()) inv->LoadAllObjects();
    isPaused = true; // time keeps running
}

void GameCanvas::Hide_Panel_SellerShop(bool showHammer) {
    if (!showHammer)
        if (FPSHandRotator* hands = FPSHandRotator::Instance.get())
            hands->Switch_Hand(Hand_Type::Free);
    setActive(Panel_Inventory, false);
    PlaySuspension::ResumeFrom(SuspendReason::SellerShop);
    isPaused = false;
}

// ---- tool panel and map ----

void GameCanvas::Click_Tab() {
    if (isPaused || isGameOver) return;
    const float now = engine::Time::time();
    if (!(now > lastTabClick + 0.25f)) return;
    const Mode mode = currentMode();
    if (mode != Mode::Free && mode != Mode::InMechanicSelecting) return;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    if (!gm || !isActive(gm->CameraMain)) return;
    lastTabClick = now;
    toggleToolPanel();
}

void GameCanvas::ToogleMap() {
    if (isActive(MapPanel)) {
        setActive(MapPanel, false);
        setActive(MapPanelCamera, false);
        engine::RenderSettings::setFog(true);
        PlaySuspension::ResumeFrom(SuspendReason::Map);
    } else {
        setActive(MapPanel, true);
        setActive(MapPanelCamera, true);
        engine::RenderSettings::setFog(false);
        PlaySuspension::SuspendFor(SuspendReason::Map);
    }
}

bool GameCanvas::isPC() const {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return !gm || gm->controllerType == ControllerType::PC;
}

} // namespace Vellmora
