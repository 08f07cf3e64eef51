// The road of a sale at the counter: the customer's products put down, scanned and
// gliding into the bag, the customer asked to pay, and the sale completed.
#include "game/checkout/cash_register.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/text_mesh.h"
#include "game/checkout/register_customer.h"
#include "game/core/advanced_game_manager.h"
#include "game/core/saturating.h"
#include "game/core/saved_keys.h"
#include "game/sound/audio_manager.h"
#include "game/store/inventory_manager.h"
#include "game/store/stock.h"

namespace Vellmora {

namespace {

constexpr float kGlideSeconds = 0.5f;
constexpr double kSignSeconds = 1.0;

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->setActive(on);
}

AudioManager* audio() {
    return AudioManager::Instance.get();
}

/// Deletes a sold product's placement record (its position and angle keys). The
/// store is saved by the sale, together with the money it earns.
void deleteRecord(const SellableObject& product) {
    static constexpr std::string_view kSuffixes[] = {"_PosX", "_PosY", "_PosZ",
                                                     "_RotX", "_RotY", "_RotZ"};
    for (std::string_view suffix : kSuffixes)
        engine::Prefs::deleteKey(Keys::Record(product.Name, product.sellableObjectIndex, suffix));
}

void dropFromPlacedList(const engine::GameObject& product) {
    InventoryManager* inventory = InventoryManager::Instance.get();
    if (!inventory) return;
    std::erase_if(inventory->CurrentEquipmentList,
                  [&](const engine::Ref<engine::GameObject>& r) { return r.get() == &product; });
}

} // namespace

std::string CashRegister::Symbol() const {
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    return gm ? gm->CurrencySymbol : std::string("$");
}

std::string CashRegister::MoneyText(int amount) const {
    return Symbol() + std::to_string(amount);
}

RegisterCustomer* CashRegister::Customer() const {
    return dynamic_cast<RegisterCustomer*>(CurrentCivilian.get());
}

bool CashRegister::IsServing(const RegisterCustomer& customer) const {
    return (stage_ == Stage::Scanning || stage_ == Stage::AwaitingChange) &&
           Customer() == &customer;
}

void CashRegister::PutProductsYouGrabbed(
    RegisterCustomer& civilian, const std::vector<engine::Ref<engine::GameObject>>& products) {
    // One customer at a time: a second one would mix its products and its payment
    // with the first one's.
    if (isBusy) return;
    auto* customer = dynamic_cast<engine::Component*>(&civilian);
    std::vector<SellableObject*> goods;
    for (const engine::Ref<engine::GameObject>& p : products) {
        engine::GameObject* g = p.get();
        if (!g || g->isBeingDestroyed()) continue;
        if (SellableObject* product = g->getComponent<SellableObject>()) goods.push_back(product);
    }
    if (goods.empty() || !customer) {
        civilian.GoAfterShopping();
        return;
    }

    productsofCustomer.clear();
    const std::size_t points = pointsToPutProducts.size();
    for (std::size_t i = 0; i < goods.size(); ++i) {
        SellableObject& product = *goods[i];
        productsofCustomer.emplace_back(product);
        engine::GameObject& g = product.gameObject();
        g.transform().setParent(&transform());
        g.setActive(true);
        // Products on the counter are waiting to be scanned.
        product.setEnabled(true);
        // A basket longer than the counter shares its points (from the first again)
        // rather than reaching past them; without points they stand at the register.
        const engine::GameObject* point = points ? pointsToPutProducts[i % points].get() : nullptr;
        if (point) {
            g.transform().setPositionAndRotation(point->transform().position(),
                                                 point->transform().rotation());
        } else {
            g.transform().setLocalPosition({});
        }
    }

    CurrentCivilian = customer;
    TotalPrice = 0;
    if (engine::TextMesh* t = Text_Total.get()) t->setText(MoneyText(0));
    ProductIndex = 0;
    SetChangeText(MoneyText(0));
    isBusy = true;
    stage_ = Stage::Scanning;
    setActive(Bag, true);
}

void CashRegister::Scan(SellableObject& product) {
    // Only this counter's products, each once: a product scanned by the player and
    // again by the cashier is charged once, and a product on a shelf that the click
    // ray reaches from the counter is not sold.
    if (stage_ != Stage::Scanning || !product.enabled()) return;
    const bool onCounter =
        std::any_of(productsofCustomer.begin(), productsofCustomer.end(),
                    [&](const engine::Ref<SellableObject>& p) { return p.get() == &product; });
    if (!onCounter) return;

    product.setEnabled(false);
    TotalPrice = sat::add(TotalPrice, product.GetSellingPrice());
    if (engine::TextMesh* t = Text_Total.get()) t->setText(MoneyText(TotalPrice));
    if (AudioManager* a = audio()) a->Play_audioClip_Beep();
    if (const engine::GameObject* bag = pointAfterScanning.get())
        StartMove(product.gameObject(), bag->transform().position(), kGlideSeconds);

    ProductIndex += 1;
    // Products that went missing from the counter are not waited for.
    const bool allScanned =
        std::none_of(productsofCustomer.begin(), productsofCustomer.end(),
                     [](const engine::Ref<SellableObject>& p) { return p && p->enabled(); });
    if (allScanned) AskForPayment();
}

void CashRegister::AskForPayment() {
    RegisterCustomer* customer = Customer();
    if (!customer) return;
    CustomerPaid = customer->MakePayment(TotalPrice);
    if (engine::TextMesh* t = Text_CustomerPaid.get()) t->setText(MoneyText(CustomerPaid));
    stage_ = Stage::AwaitingChange;
    ShowChangePanels();
}

void CashRegister::ShowChangePanels() {
    setActive(Keyboard, true);
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    const GivingChangeOption option = gm ? gm->givingChangeOption : GivingChangeOption::Keyboard;
    setActive(Numbers, option != GivingChangeOption::Banknotes);
    setActive(BankNotes, option != GivingChangeOption::Keyboard);
}

void CashRegister::StartMove(engine::GameObject& movingObject, engine::Vec3 targetPosition,
                             float duration) {
    startRoutine(MoveToPosition(movingObject, targetPosition, duration));
}

engine::Routine CashRegister::MoveToPosition(engine::Ref<engine::GameObject> movingObject,
                                             engine::Vec3 targetPosition, float duration) {
    engine::GameObject* g = movingObject.get();
    if (!g) co_return;
    const engine::Vec3 start = g->transform().position();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        g->transform().setPosition(start + (targetPosition - start) * t);
        co_await engine::NextFrame();
        // A product sold (and destroyed) while it glides ends its glide with it.
        g = movingObject.get();
        if (!g) co_return;
    }
    g->transform().setPosition(targetPosition);
    g->setActive(false);
}

void CashRegister::Click_Button_Process_ByCashier() {
    CompleteSale();
}

void CashRegister::CompleteSale() {
    // A sale completes once: the cashier finishing a sale the player has just
    // completed (or the other way round) earns nothing more.
    if (stage_ != Stage::Scanning && stage_ != Stage::AwaitingChange) return;
    stage_ = Stage::Done;
    stopRoutine(error_);
    setActive(Sprite_Wrong, false);

    std::vector<engine::Ref<engine::GameObject>> sold;
    for (const engine::Ref<SellableObject>& p : productsofCustomer) {
        if (SellableObject* product = p.get()) {
            deleteRecord(*product);
            dropFromPlacedList(product->gameObject());
            sold.emplace_back(product->gameObject());
        }
    }
    // The money's save commits the deleted records with it, so a game killed right
    // after a sale neither brings the sold products back nor loses the money.
    if (AdvancedGameManager* gm = AdvancedGameManager::Instance.get())
        gm->Get(CollactableType::Money, TotalPrice);
    else
        engine::Prefs::save();

    if (AudioManager* a = audio()) a->Play_audioClip_CashRegisterResult(true);
    setActive(Bag, false);
    if (RegisterCustomer* customer = Customer()) customer->GoAfterShopping();
    for (const engine::Ref<engine::GameObject>& g : sold)
        if (g) engine::destroy(*g);
    productsofCustomer.clear();

    startRoutine(ShowShoppingDone());
    SetChangeText(MoneyText(0));
    if (engine::TextMesh* t = Text_Total.get()) t->setText(MoneyText(0));
    if (engine::TextMesh* t = Text_CustomerPaid.get()) t->setText(MoneyText(0));
}

engine::Routine CashRegister::ShowShoppingDone() {
    setActive(Keyboard, false);
    setActive(Sprite_ShoppingDone, true);
    co_await engine::Wait(kSignSeconds);
    setActive(Sprite_ShoppingDone, false);
    isBusy = false;
    stage_ = Stage::Free;
}

engine::Routine CashRegister::ShowError() {
    setActive(Keyboard, false);
    setActive(Sprite_Wrong, true);
    if (AudioManager* a = audio()) a->Play_audioClip_CashRegisterResult(false);
    co_await engine::Wait(kSignSeconds);
    ShowChangePanels();
    setActive(Sprite_Wrong, false);
}

} // namespace Vellmora
