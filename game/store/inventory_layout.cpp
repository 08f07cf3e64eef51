#include "game/store/inventory_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "game/store/inventory_manager.h"
#include "game/store/order_box.h"
#include "game/store/placement_records.h"
#include "game/store/standing_fitting.h"
#include "game/store/stock.h"

namespace Vellmora {

void LayoutRecords::SavetoSystem(InventoryManager&, engine::GameObject& newOne,
                                 EquipmentScript& equipment) {
    const PhysicalEquipmentDetails* item = equipment.EquipmentDetail.get();
    if (!item) return;
    const int n =
        records::Write(item->Name, newOne.transform().position(), newOne.transform().eulerAngles());
    if (PhysicalEquipmentDetails* placed = newOne.getComponent<PhysicalEquipmentDetails>())
        placed->equipmentIndex = n;
}

void LayoutRecords::RemovefromSystem(InventoryManager&, int i, const std::string& name) {
    records::Delete(name, i);
}

void LayoutRecords::LoadBuiltObjects(InventoryManager& inventory) {
    const engine::Transform& own = inventory.transform();
    engine::Transform* shop = inventory.shop ? &inventory.shop->transform() : nullptr;
    records::SkippedRecords skipped;
    std::vector<std::string> done;
    for (const engine::Ref<engine::GameObject>& ref : inventory.Equipments) {
        const engine::GameObject* original = ref.get();
        const PhysicalEquipmentDetails* item =
            original ? original->getComponent<PhysicalEquipmentDetails>() : nullptr;
        if (!item) continue;
        // A name listed twice would recreate every one of its fittings twice.
        if (std::find(done.begin(), done.end(), item->Name) != done.end()) continue;
        done.push_back(item->Name);
        for (const int i : records::Indices(item->Name)) {
            records::Placement at;
            if (!records::Read(item->Name, i, own.eulerAngles(), own.localScale(), true, at)) {
                skipped.Add(item->Name, i);
                continue;
            }
            engine::GameObject& copy =
                engine::instantiate(*original, at.position, engine::Quat::euler(at.angles), shop);
            StandFitting(copy, shop, copy.getComponent<OrderBox>() != nullptr);
            copy.transform().setLocalScale(at.scale);
            if (auto* details = copy.getComponent<PhysicalEquipmentDetails>())
                details->equipmentIndex = i;
            inventory.CurrentEquipmentList.emplace_back(copy);
        }
    }
    skipped.Report("fitting and order box");
}

void LayoutRecords::LoadSellableObjects(InventoryManager& inventory) {
    const engine::Transform& own = inventory.transform();
    records::SkippedRecords skipped;
    std::vector<std::string> done;
    for (const engine::Ref<engine::GameObject>& ref : inventory.SellableObjects) {
        const engine::GameObject* original = ref.get();
        const SellableObject* kind = original ? original->getComponent<SellableObject>() : nullptr;
        if (!kind) continue;
        if (std::find(done.begin(), done.end(), kind->Name) != done.end()) continue;
        done.push_back(kind->Name);
        for (const int i : records::Indices(kind->Name)) {
            records::Placement at;
            if (!records::Read(kind->Name, i, own.eulerAngles(), own.localScale(), false, at)) {
                skipped.Add(kind->Name, i);
                continue;
            }
            engine::GameObject& copy =
                engine::instantiate(*original, at.position, engine::Quat::euler(at.angles));
            copy.setLayer(engine::Layers::Default);
            if (auto* product = copy.getComponent<SellableObject>())
                product->sellableObjectIndex = i;
            inventory.CurrentEquipmentList.emplace_back(copy);
        }
    }
    skipped.Report("product");
}

} // namespace Vellmora
