/*
 * Keeps a placement record for a fitting put down in the store and turns the saved records back
 * into objects when the store is rebuilt. Saving stamps the record's index on the placed object,
 * so that name and index together find the record again for deletion. Both loaders share one
 * template function and supply only how a template is named and how a copy is made. Recreated
 * objects get their index back and join CurrentEquipmentList, where newly confirmed fittings also
 * go.
 */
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

// The pose is read at the moment of the call, so the object must already stand in its final place.
// Without equipment details nothing is written and the object's index stays as it was.
void LayoutRecords::SavetoSystem(InventoryManager&, engine::GameObject& newOne,
                                 EquipmentScript& equipment) {
    const PhysicalEquipmentDetails* item = equipment.EquipmentDetail.get();
    if (!item) return;
    // The record is filed under the storage entry's name, while loading looks it up by the
    // template's name: the two must be equal for the fitting to come back.
    const int n =
        records::Write(item->Name, newOne.transform().position(), newOne.transform().eulerAngles());
    if (PhysicalEquipmentDetails* placed = newOne.getComponent<PhysicalEquipmentDetails>())
        placed->equipmentIndex = n;
}

void LayoutRecords::RemovefromSystem(InventoryManager&, int i, const std::string& name) {
    records::Delete(name, i);
}

namespace {

/// Recreates, for every template in order, each of its records in ascending index:
/// `nameOf` gives a template's record name (empty: not a template of this kind),
/// `make` makes the copy of one record. A name listed twice is read once, or every
/// one of its records would be recreated twice.
template <class NameOf, class Make>
void recreate(const std::vector<engine::Ref<engine::GameObject>>& originals,
              const engine::Transform& own, bool withScale, const char* what, NameOf nameOf,
              Make make) {
    records::SkippedRecords skipped;
    std::vector<std::string> done;
    for (const engine::Ref<engine::GameObject>& ref : originals) {
        const engine::GameObject* original = ref.get();
        const std::string name = original ? nameOf(*original) : std::string();
        // With templates A, B, A the third is passed over. A null template has an empty name and
        // drops out here too.
        if (name.empty() || std::find(done.begin(), done.end(), name) != done.end()) continue;
        done.push_back(name);
        for (const int i : records::Indices(name)) {
            records::Placement at;
            // One unreadable record does not stop the rest: it is noted, and all those skipped are
            // reported together after the loop.
            if (!records::Read(name, i, own.eulerAngles(), own.localScale(), withScale, at)) {
                skipped.Add(name, i);
                continue;
            }
            make(*original, i, at);
        }
    }
    skipped.Report(what);
}

} // namespace

void LayoutRecords::LoadBuiltObjects(InventoryManager& inventory) {
    engine::Transform* shop = inventory.shop ? &inventory.shop->transform() : nullptr;
    recreate(
        inventory.Equipments, inventory.transform(), true, "fitting and order box",
        [](const engine::GameObject& original) {
            const auto* item = original.getComponent<PhysicalEquipmentDetails>();
            return item ? item->Name : std::string();
        },
        [&](const engine::GameObject& original, int i, const records::Placement& at) {
            engine::GameObject& copy =
                engine::instantiate(original, at.position, engine::Quat::euler(at.angles), shop);
            StandFitting(copy, shop, copy.getComponent<OrderBox>() != nullptr);
            // Set after StandFitting, so that the recorded scale is the last one written.
            copy.transform().setLocalScale(at.scale);
            if (auto* details = copy.getComponent<PhysicalEquipmentDetails>())
                details->equipmentIndex = i;
            inventory.CurrentEquipmentList.emplace_back(copy);
        });
}

// Products get neither a parent nor a recorded scale here. They stand loose until
// ArrangeEverything ties them to shelf slots.
void LayoutRecords::LoadSellableObjects(InventoryManager& inventory) {
    recreate(
        inventory.SellableObjects, inventory.transform(), false, "product",
        [](const engine::GameObject& original) {
            const auto* kind = original.getComponent<SellableObject>();
            return kind ? kind->Name : std::string();
        },
        [&](const engine::GameObject& original, int i, const records::Placement& at) {
            engine::GameObject& copy =
                engine::instantiate(original, at.position, engine::Quat::euler(at.angles));
            copy.setLayer(engine::Layers::Default);
            if (auto* product = copy.getComponent<SellableObject>())
                product->sellableObjectIndex = i;
            inventory.CurrentEquipmentList.emplace_back(copy);
        });
}

} // namespace Vellmora
