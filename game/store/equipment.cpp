#include "game/store/equipment.h"

#include "engine/core/game_object.h"
#include "engine/ui/effects.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void PhysicalEquipmentDetails::NotifyAllSellablesIfYouHaveAny() {
    Unbuilt::Reached("PhysicalEquipmentDetails::NotifyAllSellablesIfYouHaveAny");
} // unbuilt
void EquipmentScript::onEnable() {
    Unbuilt::Reached("EquipmentScript::onEnable");
} // unbuilt
void EquipmentScript::Interact() {
    Unbuilt::Reached("EquipmentScript::Interact");
} // unbuilt
void EquipmentScript::AssignDetails(PhysicalEquipmentDetails&) {
    Unbuilt::Reached("EquipmentScript::AssignDetails");
} // unbuilt
void EquipmentScript::Activate() {
    Unbuilt::Reached("EquipmentScript::Activate");
} // unbuilt
void EquipmentScript::DecreaseItFromInventory() {
    Unbuilt::Reached("EquipmentScript::DecreaseItFromInventory");
} // unbuilt
void EquipmentScript::Refresh() {
    Unbuilt::Reached("EquipmentScript::Refresh");
} // unbuilt
void EquipmentScript::FillExperienceAndName() {
    Unbuilt::Reached("EquipmentScript::FillExperienceAndName");
} // unbuilt
void PanelInventoryTabsSelector::onAwake() {
    Instance = this;
}

void PanelInventoryTabsSelector::onEnable() {
    for (const auto& page : TabContents)
        if (engine::GameObject* g = page.get())
            if (auto* scroll = g->getComponentInChildren<engine::ui::ScrollRect>(true))
                scroll->scrollToTop();
}

void PanelInventoryTabsSelector::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void PanelInventoryTabsSelector::Select(int index) {
    for (const auto& tab : Tabs)
        if (engine::GameObject* g = tab.get())
            if (auto* outline = g->getComponent<engine::ui::Outline>()) outline->setEnabled(false);
    for (const auto& page : TabContents)
        if (engine::GameObject* g = page.get()) g->setActive(false);
    if (index < 0) return;
    const auto k = static_cast<std::size_t>(index);
    if (k < Tabs.size())
        if (engine::GameObject* g = Tabs[k].get())
            if (auto* outline = g->getComponent<engine::ui::Outline>()) outline->setEnabled(true);
    if (k < TabContents.size())
        if (engine::GameObject* g = TabContents[k].get()) g->setActive(true);
}

} // namespace Vellmora
