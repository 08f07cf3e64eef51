#pragma once
// Catalogue items: fittings that stand on the floor, posters, and boxes of products.
// PhysicalEquipmentDetails is on every catalogue template and every placed copy;
// EquipmentScript is one entry of the inventory panel.
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/engine_types.h"

namespace Vellmora {

enum class EquipmentType { Decoration = 0, Poster = 1, Sellable = 2 };
enum class InventoryMode { SellerShopIsOpen = 0, PlayerInventoryIsOpen = 1 };

class PhysicalEquipmentDetails : public engine::Component {
public:
    int equipmentIndex = 0;
    std::string Name;
    EquipmentType equipmentType = EquipmentType::Decoration;
    int Price = 0;
    int Experience = 0;
    engine::SpritePtr ImageSprite;

    /// A fitting with product slots clears its products.
    void NotifyAllSellablesIfYouHaveAny();
};

class EquipmentScript : public engine::Component {
public:
    engine::Ref<PhysicalEquipmentDetails> EquipmentDetail;
    engine::SpritePtr ImageSpriteInventory;
    engine::SpritePtr ImageSpriteCoin;
    engine::SpritePtr ImageSpriteExp;
    engine::Ref<engine::ui::Text> Text_Money;
    engine::Ref<engine::ui::Text> Text_Exp;
    engine::Ref<engine::ui::Image> Image;
    engine::Ref<engine::ui::Text> Text_Name;
    engine::Ref<engine::ui::Image> Image_Money;
    engine::Ref<engine::ui::Image> Image_Exp;
    int CurrentInStorage = 0;

    void onEnable() override;
    void Interact();
    void AssignDetails(PhysicalEquipmentDetails& details);
    void Activate();
    /// One fewer in storage, written but not saved: the placement record written right
    /// after saves both.
    void DecreaseItFromInventory();

private:
    void Refresh();
    void FillExperienceAndName();
};

class PanelInventoryTabsSelector : public engine::Component {
public:
    static inline engine::Ref<PanelInventoryTabsSelector> Instance;
    std::vector<engine::Ref<engine::GameObject>> Tabs;        ///< each with an Outline
    std::vector<engine::Ref<engine::GameObject>> TabContents; ///< each with a ScrollRect

    void onAwake() override;
    void onEnable() override;
    void onDestroy() override;
    void Select(int index);
};

} // namespace Vellmora
