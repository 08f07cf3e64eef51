#pragma once
// The tool panel: free hands, build, call shipment, clean; and the buttons that hire
// and dismiss the cashier and the cleaner.
#include <optional>

#include "engine/core/component.h"
#include "game/engine_types.h"

namespace Vellmora {

class MechanicSelectionManager : public engine::Component {
public:
    static inline engine::Ref<MechanicSelectionManager> Instance;
    engine::Ref<engine::GameObject> Panel_MechanicSelection;
    engine::Ref<engine::GameObject> Button_Free, Button_Build, Button_CallShipment, Button_Clean;

    void onAwake() override;
    void onDestroy() override;

    void Toogle_Panel_MechanicSelection(std::optional<bool> Forceclose = std::nullopt);
    void Toogle_Panel_MechanicSelectionForSure();
    void Click_Select_Mechanic(int i);
    void Click_Button_Hire_Cashier();
    void Click_Button_Dismiss_Cashier();
    void Click_Button_Hire_Cleaner();
    void Click_Button_Dismiss_Cleaner();

private:
    void closePanel(bool toFree);
    void outlinesOff();
};

} // namespace Vellmora
