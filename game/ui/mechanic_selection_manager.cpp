#include "game/ui/mechanic_selection_manager.h"

namespace Vellmora {

void MechanicSelectionManager::onAwake() {} // unbuilt
void MechanicSelectionManager::onDestroy() {} // unbuilt
void MechanicSelectionManager::Toogle_Panel_MechanicSelection(std::optional<bool>) {} // unbuilt
void MechanicSelectionManager::Toogle_Panel_MechanicSelectionForSure() {} // unbuilt
void MechanicSelectionManager::Click_Select_Mechanic(int) {} // unbuilt
void MechanicSelectionManager::Click_Button_Hire_Cashier() {} // unbuilt
void MechanicSelectionManager::Click_Button_Dismiss_Cashier() {} // unbuilt
void MechanicSelectionManager::Click_Button_Hire_Cleaner() {} // unbuilt
void MechanicSelectionManager::Click_Button_Dismiss_Cleaner() {} // unbuilt
void MechanicSelectionManager::closePanel(bool) {} // unbuilt
void MechanicSelectionManager::outlinesOff() {} // unbuilt

} // namespace Vellmora
