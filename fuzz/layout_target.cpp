#include "fuzz/layout_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "fuzz/fuzz_data.h"
#include "game/core/saved_keys.h"
#include "game/core/shop_name_text.h"
#include "game/store/equipment.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"
#include "game/world/sign_color_text.h"

namespace fuzz {

namespace {

/// Frames played after the layout is recreated (60 a second): two, or, when the input
/// wrote slot marks, long enough for them to apply (half a second after a holder starts).
constexpr int kFramesAfterLoading = 2, kFramesForSlotMarks = 32;

constexpr const char* kSuffixes[] = {"_PosX", "_PosY",   "_PosZ",   "_RotX",  "_RotY",
                                     "_RotZ", "_ScaleX", "_ScaleY", "_ScaleZ"};

/// The names the layout is saved under: the catalogue's fittings and boxes, the
/// products, and a name nothing has.
std::vector<std::string> recordNames(Vellmora::InventoryManager& inventory) {
    std::vector<std::string> names;
    for (const auto& ref : inventory.Equipments)
        if (const engine::GameObject* g = ref.get())
            if (const auto* d = g->getComponent<Vellmora::PhysicalEquipmentDetails>())
                names.push_back(d->Name);
    for (const auto& ref : inventory.SellableObjects)
        if (const engine::GameObject* g = ref.get())
            if (const auto* p = g->getComponent<Vellmora::SellableObject>())
                names.push_back(p->Name);
    names.push_back("Nothing Sold Here");
    return names;
}

void writeValue(FuzzData& in, engine::PreferenceStore& store, const std::string& key) {
    switch (in.range(0, 9)) {
    case 0:
        store.setInt(key, in.edgyInt());
        break;
    case 1:
        store.setString(key, in.text());
        break;
    default:
        store.setFloat(key, in.edgyFloat());
    }
}

bool finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

LayoutTarget::LayoutTarget() {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    game_ = std::make_unique<app::HeadlessGame>(o);
    game_->runSeconds(1.0);
}

LayoutTarget::~LayoutTarget() = default;

std::string LayoutTarget::run(const std::uint8_t* data, std::size_t size) {
    Vellmora::InventoryManager* inventory = Vellmora::InventoryManager::Instance.get();
    if (!inventory) return "the game has no inventory";
    engine::PreferenceStore& store = game_->store();
    FuzzData in(data, size);
    const std::vector<std::string> names = recordNames(*inventory);

    // The last input's layout goes, copies and records.
    for (const auto& ref : inventory->CurrentEquipmentList)
        if (engine::GameObject* g = ref.get()) engine::destroy(*g);
    inventory->CurrentEquipmentList.clear();
    for (const std::string& name : names)
        for (const std::string& key : store.keysWithPrefix(name))
            store.deleteKey(key);
    game_->step(1);

    int records = 0;
    const int writes = in.range(0, 30);
    for (int i = 0; i < writes && !in.exhausted(); ++i) {
        const std::string& name =
            names[static_cast<std::size_t>(in.range(0, static_cast<int>(names.size()) - 1))];
        if (in.chance(30)) {
            writeValue(in, store, Vellmora::Keys::RecordCount(name));
            continue;
        }
        const int index = in.chance(70) ? in.range(0, 6) : in.edgyInt();
        for (const char* suffix : kSuffixes)
            if (in.chance(90)) writeValue(in, store, Vellmora::Keys::Record(name, index, suffix));
        ++records;
        // Mostly a counter that covers the record, as the game writes it.
        if (in.chance(70)) store.setInt(Vellmora::Keys::RecordCount(name), std::max(index, 0));
    }
    // What the layout's copies read as they start: the slot marks of shelves and boxes,
    // the player's prices and the storage counts.
    const int extras = in.range(0, 12);
    bool marks = false;
    for (int i = 0; i < extras && !in.exhausted(); ++i) {
        const std::string& name =
            names[static_cast<std::size_t>(in.range(0, static_cast<int>(names.size()) - 1))];
        switch (in.range(0, 2)) {
        case 0:
            marks = true;
            writeValue(in, store,
                       Vellmora::Keys::SlotMark(name, in.chance(80) ? in.range(0, 6) : in.edgyInt(),
                                                in.chance(80) ? in.range(0, 40) : in.edgyInt()));
            break;
        case 1:
            writeValue(in, store, Vellmora::Keys::ProducSellingPrice(name));
            break;
        default:
            writeValue(in, store, name);
        }
    }
    // The shop's name and colour are read back through the same checks as at the start.
    const std::string shopName = in.text(), color = in.text();
    store.setString(Vellmora::Keys::ShopName(0), shopName);
    store.setString(Vellmora::Keys::ShopSignColor(0), color);
    const std::string cleaned =
        Vellmora::CleanShopName(store.getString(Vellmora::Keys::ShopName(0), ""));
    if (cleaned.size() > 4 * Vellmora::kShopNameMaxLength)
        return "a saved shop name came back too long";
    if (const auto c =
            Vellmora::parseSignColor(store.getString(Vellmora::Keys::ShopSignColor(0), "")))
        if (!(c->r >= 0 && c->r <= 1 && c->g >= 0 && c->g <= 1 && c->b >= 0 && c->b <= 1))
            return "a saved sign colour came back out of range";

    inventory->LoadBuiltObjects();
    inventory->LoadSellableObjects();
    game_->step(marks ? kFramesForSlotMarks : kFramesAfterLoading);

    int copies = 0;
    for (const auto& ref : inventory->CurrentEquipmentList) {
        const engine::GameObject* g = ref.get();
        if (!g) continue;
        ++copies;
        if (!finite(g->transform().position()))
            return "a copy stands at a position that is not finite";
        if (const auto* p = g->getComponent<Vellmora::SellableObject>(); p && p->SellingPrice < 1)
            return "a product came back with a price below 1";
    }
    copiesMade_ += copies;
    if (copies > records) return "more copies than records were recreated";
    return {};
}

} // namespace fuzz
