#pragma once
// The in-game HUD and the owner of the gameplay scene's full-screen panels. It
// shows the player's status, prompts, hints, the notification banner and the money
// notice; opens and closes the pause menu, settings, inventory and seller shop, the
// map and the touch controls; and turns Escape, the tool-panel key and M into those
// actions. It keeps the fields and operations others use; each panel's work is in its
// own piece under game/ui/panels/, and suspending play is the PlaySuspension's.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"
#include "game/core/hud_notices.h"
#include "game/engine_types.h"
#include "game/people/seller_shop_panel.h"
#include "game/player/targeting_hud.h"
#include "game/store/inventory_screen.h"
#include "game/ui/panels/hud_prompts.h"
#include "game/ui/panels/hud_status.h"
#include "game/ui/panels/inventory_panel.h"
#include "game/ui/panels/map_overlay.h"
#include "game/ui/panels/notice_banner.h"
#include "game/ui/panels/pause_panel.h"
#include "game/ui/panels/price_panel.h"
#include "game/ui/panels/shop_name_panel.h"
#include "game/ui/panels/tool_button.h"
#include "game/world/shop_naming_panel.h"

namespace Vellmora {

class ItemScript;
struct EconomyChange;

class GameCanvas : public engine::Component,
                   public HudNotices,
                   public ShopNamingPanel,
                   public SellerShopPanel,
                   public TargetingHud,
                   public InventoryScreen {
public:
    static inline engine::Ref<GameCanvas> Instance;

    engine::Ref<engine::GameObject> image_Blinking; ///< carries the eyelid image and its clips
    engine::Ref<engine::ui::Image> Button_Build, Button_Rotate;
    engine::SpritePtr Sprite_Touch;
    engine::Ref<engine::GameObject> Panel_WarningPanel; ///< tinted image with one child text
    engine::Ref<engine::GameObject> Panel_GameUI, Panel_Pause, Panel_Settings, Panel_Inventory;
    engine::Ref<engine::GameObject> Image_Sprite_Blood;
    engine::Ref<engine::ui::Image> Image_Health, Image_Stamina;
    engine::Ref<engine::ui::Text> Text_Info;
    /// Before an interaction prompt: the key cap with the interaction key's name (keyboard
    /// scheme) or a small picture of the interact button (touch scheme).
    engine::Ref<engine::GameObject> Image_PromptKey, Image_PromptTouch;
    engine::Ref<engine::ui::Text> Text_PromptKey;
    bool isGameOver = false;
    bool isPaused = false;
    engine::Ref<engine::GameObject> Crosshair;
    engine::Ref<engine::ui::Text> Text_Money, Text_Experience;
    engine::Ref<engine::ui::Text> Text_GrabHint;
    std::vector<engine::Ref<engine::GameObject>> Panels_Mobile;
    /// Shown on the keyboard scheme only: HUD pieces the touch controls replace (the top
    /// bar's Tools button, where the touch scheme has one by the right thumb).
    std::vector<engine::Ref<engine::GameObject>> Panels_Desktop;
    engine::Ref<engine::GameObject> Button_Interact;
    engine::Ref<engine::ui::Text> Text_Map;
    engine::Ref<engine::GameObject> Panel_ShopName;
    engine::Ref<engine::ui::InputField> inputfield_ShopName;
    /// What renting the selected shop costs, on the naming panel.
    engine::Ref<engine::ui::Text> Text_ShopRent;
    engine::Ref<engine::GameObject> Panel_Product_Price;
    engine::Ref<engine::ui::InputField> InputField_Product_Price;
    engine::Ref<engine::ui::Text> Text_Product_Cost, Text_Product_Status;
    engine::Ref<engine::GameObject> Button_Hire_Cleaner, Button_Hire_Cashier,
        Button_Hire_Cleaner_Remover, Button_Hire_Cashier_Remover;
    engine::Ref<engine::ui::Text> Button_Hire_Cleaner_SalaryText, Button_Hire_Cashier_SalaryText;
    std::string currentProductName;
    float lastTabClick = 0;
    engine::Ref<engine::GameObject> MapPanel, MapPanelCamera;
    engine::Ref<engine::GameObject> Panel_SpendGetNotification;
    engine::Ref<engine::ui::Text> Text_SpendGetNotification;
    engine::RoutineHandle i;
    engine::Color color_positive = engine::Color::rgb8(58, 156, 92);
    engine::Color color_negative = engine::Color::rgb8(196, 64, 56);

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    // Status, bars and notices
    /// Shows the stored money and experience; reads, never asks the manager to refresh.
    void UpdateStatus();
    void Show_SpendGet(int amount);
    void UpdateHealth() override;
    void UpdateStamina() override;
    void Show_Warning(ItemScript& item, const std::string& message) override;
    std::optional<engine::Vec2> CrosshairCentre() const override;
    void Show_WarningShort(const std::string& message);
    void Hide_Warning() override;
    void ShowHint(const std::string& text);
    void Show_Warning_Not(const std::string& textID, bool isPositive) override;
    void Hide_Warning_Not();
    void Show_GrabbingHint() override;
    void Hide_GrabbingHint() override;
    void ShowCrosshair() override;
    void PlayEyelids(const std::string& clip) override;
    void Show_Blood_Effect();
    void Blink();

    // Pause and menu
    void Click_ButtonPause();
    void Click_Pause();
    void Click_Continue();
    void Click_Settings();
    void Click_Close_Settings();
    void Click_Restart();
    void Click_BacktoMenu();
    void Click_ShowNote();
    void Show_GameUI();
    void Hide_GameUI();

    // Inventory and seller shop
    void Show_Inventory();
    void Show_OrderBoxShipment();
    void Hide_Inventory();
    void Show_Panel_SellerShop() override;
    void Hide_Panel_SellerShop(bool showHammer) override;
    void CloseInventoryForPlacing() override;

    void Click_Tab();
    void ToogleMap();

    // Shop-name panel
    void Show_Panel_ShopName() override;
    void InputChange_TextShopName();
    void SelectColor(engine::Color colorCode) override;
    void Submit_ShopName();

    // Price panel
    void Show_Panel_Product_Price(const std::string& productName);
    void Click_Product_Price_Increase();
    void Click_Product_Price_Decrease();
    void Click_Product_Price_Save();

private:
    void OnEconomyChanged(const EconomyChange& change);

    // The work of each panel; the HUD keeps the fields and forwards.
    HudStatus status_;
    HudPrompts prompts_;
    NoticeBanner banner_;
    PausePanel pause_;
    InventoryPanel inventory_;
    MapOverlay map_;
    ToolButton toolButton_;
    ShopNamePanel shopName_;
    PricePanel price_;
};

} // namespace Vellmora
