#pragma once
// A cash register for checkout tests: the real register of the catalogue standing as
// a placed one does, products of a customer's basket with their saved records, and a
// small customer that pays what it is told to (or what a customer would).
#include <memory>
#include <string>
#include <vector>

#include "content/store/store_parts.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/register_customer.h"
#include "game/core/saved_keys.h"
#include "game/people/payment.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"
#include "game/store/stock.h"

namespace testing_support {

/// A customer as the register sees it: pays `pay` when set (else what a townsperson
/// would), and counts the totals it was asked for and the times it was sent away.
class FixtureCustomer : public engine::Component, public Vellmora::RegisterCustomer {
public:
    int pay = -1;
    std::vector<int> askedFor;
    int sentAway = 0;

    int MakePayment(int total) override {
        askedFor.push_back(total);
        return pay >= 0 ? pay : Vellmora::ChoosePayment(total);
    }
    void GoAfterShopping() override { ++sentAway; }
};

/// The catalogue's register standing where a placed one would: solid, on the default
/// layer, without its hologram.
inline Vellmora::CashRegister& placeRegister(engine::Scene& s, engine::Vec3 at) {
    const engine::GameObject& tmpl = Vellmora::content::buildRegisterTemplate(s);
    engine::GameObject& g = engine::instantiate(tmpl, at, engine::Quat::identity());
    g.setLayer(engine::Layers::Default);
    if (auto* placing = g.getComponent<Vellmora::ObjectPlacing>()) {
        if (engine::Rigidbody* body = placing->Rigidbody_Placing.get()) engine::destroy(*body);
        engine::destroy(*placing);
    }
    if (auto* volume = g.getComponent<engine::BoxCollider>()) volume->setIsTrigger(false);
    return *g.getComponent<Vellmora::CashRegister>();
}

/// The inventory as the holder of the placed-object list only (its object stays
/// inactive, so that none of its own start-up runs).
inline Vellmora::InventoryManager& placedList(engine::Scene& s) {
    engine::GameObject& g = s.createObject("Inventory");
    g.setActive(false);
    auto& inv = g.addComponent<Vellmora::InventoryManager>();
    Vellmora::InventoryManager::Instance = &inv;
    return inv;
}

/// A product a customer took from a shelf: hidden under the customer, no longer
/// available, listed as placed, with its placement record saved under `index`.
inline engine::GameObject& takenProduct(engine::Scene& s, engine::GameObject& customer,
                                        const std::string& name, int price, int index) {
    engine::GameObject& g =
        s.createObject(name + " " + std::to_string(index), &customer.transform());
    g.setTag("Sellable");
    g.addComponent<engine::BoxCollider>(engine::Vec3{0.1f, 0.16f, 0.1f}, engine::Vec3{0, 0.08f, 0})
        .setIsTrigger(true);
    auto& product = g.addComponent<Vellmora::SellableObject>();
    product.Name = name;
    product.BuyingPrice = price / 2 + 1;
    product.SellingPrice = price;
    product.sellableObjectIndex = index;
    product.isAvailable = false;
    g.setActive(false);
    for (const char* suffix : {"_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ"})
        engine::Prefs::setFloat(Vellmora::Keys::Record(name, index, suffix), 1.5f);
    engine::Prefs::setInt(Vellmora::Keys::RecordCount(name), index);
    if (auto* inv = Vellmora::InventoryManager::Instance.get())
        inv->CurrentEquipmentList.emplace_back(g);
    return g;
}

/// Whether any of a product's six position and angle keys is still in the store.
inline bool hasRecord(const std::string& name, int index) {
    for (const char* suffix : {"_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ"})
        if (engine::Prefs::hasKey(Vellmora::Keys::Record(name, index, suffix))) return true;
    return false;
}

inline std::string label(const engine::Ref<engine::TextMesh>& t) {
    return t ? t->text() : std::string("<none>");
}

} // namespace testing_support
