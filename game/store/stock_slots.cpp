// Slots and their holders: numbering, the saved slot marks, putting a product into a
// slot and taking it out.
#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "game/core/saved_keys.h"
#include "game/store/equipment.h"
#include "game/store/order_box.h"
#include "game/store/placement_records.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr double kSlotMarksDelay = 0.5;
constexpr int kMarkFilled = 1;
constexpr int kMarkEmptied = -1;

/// The catalogue name and record index the holder's slot marks are saved under.
const PhysicalEquipmentDetails* holderDetails(const engine::Component& holder) {
    return holder.getComponent<PhysicalEquipmentDetails>();
}

void writeMark(const engine::Component& holder, int slotId, int mark) {
    if (const PhysicalEquipmentDetails* d = holderDetails(holder))
        engine::Prefs::setInt(Keys::SlotMark(d->Name, d->equipmentIndex, slotId), mark);
}

} // namespace

// ---- the holder ----

void ArrayableArea::onAwake() {
    for (std::size_t i = 0; i < PlacablePoints.size(); ++i)
        if (PlacablePoint* p = PlacablePoints[i].get()) p->ID = static_cast<int>(i);
}

void ArrayableArea::onStart() {
    // Known at once as well as after the marks: a box stocked from in its first half
    // second still shows its count.
    OrderBox = getComponent<Vellmora::OrderBox>();
    startRoutine(ApplySlotMarks());
}

engine::Routine ArrayableArea::ApplySlotMarks() {
    co_await engine::Wait(kSlotMarksDelay);
    // The products an order box was refilled with at load, less those taken out of it
    // in earlier play. A shelf has no product yet: its saved ones come a moment later.
    if (const PhysicalEquipmentDetails* d = holderDetails(*this)) {
        for (std::size_t i = 0; i < PlacablePoints.size(); ++i) {
            PlacablePoint* p = PlacablePoints[i].get();
            if (!p) continue;
            const int mark = engine::Prefs::getInt(
                Keys::SlotMark(d->Name, d->equipmentIndex, static_cast<int>(i)), 0);
            if (mark != kMarkEmptied) continue;
            if (engine::GameObject* product = p->objectToGrab.get()) engine::destroy(*product);
            p->objectToGrab = nullptr;
            p->isAvailable = true;
        }
    }
    OrderBox = getComponent<Vellmora::OrderBox>();
}

PlacablePoint* ArrayableArea::slot(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= PlacablePoints.size()) return nullptr;
    return PlacablePoints[static_cast<std::size_t>(i)].get();
}

void ArrayableArea::AddItem(int i, SellableObject& equipment) {
    PlacablePoint* target = slot(i);
    if (!target) return;
    writeMark(*this, i, kMarkFilled);

    // The mark and the record go into the store in one save: a save that stopped between
    // them would leave a filled slot without its product, or the reverse.
    const int n = records::Write(equipment.Name, target->transform().position(),
                                 target->transform().eulerAngles());
    equipment.isAvailable = true;
    equipment.sellableObjectIndex = n;
    equipment.putPoint = target;
}

void ArrayableArea::RemoveItem(int i, bool saveNow) {
    PlacablePoint* target = slot(i);
    if (!target) return;
    writeMark(*this, i, kMarkEmptied);
    if (saveNow) engine::Prefs::save();
    target->objectToGrab = nullptr;
    target->isAvailable = true;
    if (Vellmora::OrderBox* box = OrderBox.get())
        if (engine::TextMesh* count = box->textCount.get())
            count->setText(std::to_string(OccupiedSlots()));
}

void ArrayableArea::DestroyAllProducts() {
    for (const engine::Ref<PlacablePoint>& ref : PlacablePoints)
        if (const PlacablePoint* p = ref.get())
            if (SellableObject* product = p->Product()) product->CollapseAndDestroy();
}

int ArrayableArea::OccupiedSlots() const {
    return static_cast<int>(
        std::count_if(PlacablePoints.begin(), PlacablePoints.end(),
                      [](const engine::Ref<PlacablePoint>& r) { return r && !r->isAvailable; }));
}

// ---- one slot ----

void PlacablePoint::onStart() {
    if (!Floor)
        if (engine::Transform* parent = transform().parent())
            Floor = parent->gameObject().getComponent<FloorScript>();
    if (!MainContainer)
        if (PhysicalEquipmentDetails* fitting = getComponentInParent<PhysicalEquipmentDetails>())
            MainContainer = fitting->gameObject();
}

SellableObject* PlacablePoint::Product() const {
    const engine::GameObject* g = objectToGrab.get();
    return g ? g->getComponent<SellableObject>() : nullptr;
}

} // namespace Vellmora
