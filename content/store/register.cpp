// The cash register: a counter with a scanner, a screen facing the cashier, a keypad
// and an open cash drawer of banknotes for the change (shown while change is due),
// the points where a customer's products land and where the customer and the
// cashier stand, and the volume the player stands in to work it.
//
// The cashier's side is -z, the customers' side +z. Everything the player clicks
// (products, keys, banknotes) lies above or outside the counter's own volume, so
// that the click ray meets it first.
#include <string>

#include "content/store/catalogue_pictures.h"
#include "content/store/fitting_parts.h"
#include "content/store/paint.h"
#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/checkout/cash_register.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kWidth = 1.6f, kDepth = 0.7f, kTop = 0.97f;
constexpr int kCounterPoints = 6;
/// Face values of the banknotes in the drawer, for giving change.
constexpr int kBanknotes[] = {1, 2, 5, 10, 20, 50};

const Color kInk = Color::rgb8(30, 30, 34);
const Color kScreenText = Color::rgb8(150, 255, 180);

/// World text lying face up, its top towards the customers: read from the cashier's
/// side looking down.
engine::TextMesh& flatText(engine::Scene& scene, engine::Transform& parent, const char* name,
                           Vec3 at, std::string text, float size, Color color) {
    GameObject& g = point(scene, parent, name, at);
    g.transform().setLocalEulerAngles({90, 0, 0});
    auto& t = g.addComponent<engine::TextMesh>(std::move(text), size);
    t.color = color;
    return t;
}

/// A keypad key: tagged "Key", clicked through its button.
engine::ui::Button& addKey(engine::Scene& scene, engine::Transform& pad, const std::string& name,
                           Vec3 at, const std::string& caption, Color cap) {
    GameObject& key = point(scene, pad, name, at);
    key.setTag("Key");
    key.addComponent<engine::BoxCollider>(Vec3{0.09f, 0.03f, 0.064f}).setIsTrigger(true);
    key.addComponent<KeyboardKey>();
    block(scene, key.transform(), "Cap", {}, {0.085f, 0.02f, 0.06f},
          fittingMaterial(Finish::Satin, cap));
    flatText(scene, key.transform(), "Caption", {0, 0.0115f, 0}, caption,
             caption.size() > 1 ? 0.024f : 0.045f, kInk);
    return key.addComponent<engine::ui::Button>();
}

void buildKeypad(engine::Scene& scene, GameObject& numbers, CashRegister& reg) {
    // A pad tilted towards the cashier on a stand, so that its keys read from behind
    // the counter.
    const auto dark = fittingMaterial(Finish::Satin, Color::rgb8(60, 64, 72));
    block(scene, numbers.transform(), "Stand", {0.48f, kTop + 0.075f, -0.1f}, {0.3f, 0.15f, 0.04f},
          dark);
    block(scene, numbers.transform(), "Foot", {0.48f, kTop + 0.015f, -0.32f}, {0.3f, 0.03f, 0.04f},
          dark);
    GameObject& pad = point(scene, numbers.transform(), "Pad", {0.48f, kTop + 0.1f, -0.21f});
    pad.transform().setLocalEulerAngles({-25, 0, 0});
    engine::Transform& t = pad.transform();
    const Vec3 centre{};
    block(scene, t, "Board", {0, -0.012f, 0}, {0.34f, 0.024f, 0.32f}, dark);
    // 7 8 9 / 4 5 6 / 1 2 3 / delete 0 confirm, the top row furthest from the cashier.
    const char* rows[4][3] = {
        {"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"DEL", "0", "OK"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string caption = rows[r][c];
            const Vec3 at = centre + Vec3{(static_cast<float>(c) - 1.0f) * 0.1f, 0.01f,
                                          (1.5f - static_cast<float>(r)) * 0.072f};
            if (caption == "DEL") {
                addKey(scene, t, "Key Delete", at, caption, Color::rgb8(236, 190, 70))
                    .onClick.addListener(reg, &CashRegister::Click_Button_Remove);
            } else if (caption == "OK") {
                addKey(scene, t, "Key Confirm", at, caption, Color::rgb8(110, 200, 110))
                    .onClick.addListener(reg, &CashRegister::Click_Button_Process);
            } else {
                addKey(scene, t, "Key " + caption, at, caption, Color::rgb8(236, 236, 232))
                    .onClick.addListener(reg, &CashRegister::Click_Button_Keyboard,
                                         caption[0] - '0');
            }
        }
}

Color noteColour(int amount) {
    switch (amount) {
    case 1:
        return Color::rgb8(170, 190, 160);
    case 2:
        return Color::rgb8(120, 190, 190);
    case 5:
        return Color::rgb8(120, 180, 110);
    case 10:
        return Color::rgb8(110, 150, 210);
    case 20:
        return Color::rgb8(180, 130, 200);
    default:
        return Color::rgb8(236, 160, 80);
    }
}

/// The open drawer at the cashier's side, one banknote in each compartment.
void buildDrawer(engine::Scene& scene, GameObject& notes, CashRegister& reg) {
    engine::Transform& t = notes.transform();
    const float y = 0.84f, z = -kDepth * 0.5f - 0.16f;
    block(scene, t, "Tray", {-0.25f, y - 0.03f, z}, {0.66f, 0.06f, 0.3f},
          fittingMaterial(Finish::Satin, Color::rgb8(54, 56, 62)));
    int i = 0;
    for (int amount : kBanknotes) {
        const float x = -0.53f + static_cast<float>(i++) * 0.112f;
        GameObject& note =
            point(scene, t, "Banknote " + std::to_string(amount), {x, y + 0.004f, z});
        note.setTag("Banknote");
        note.addComponent<engine::BoxCollider>(Vec3{0.095f, 0.02f, 0.2f}).setIsTrigger(true);
        block(scene, note.transform(), "Paper", {}, {0.09f, 0.004f, 0.18f},
              fittingMaterial(Finish::Matte, noteColour(amount)));
        auto& script = note.addComponent<BanknoteScript>();
        script.Amount = amount;
        script.ParentCashRegister = &reg;
        const std::string face = std::to_string(amount);
        script.Text_Amount1 =
            &flatText(scene, note.transform(), "Amount", {0, 0.003f, 0.01f}, face, 0.045f, kInk);
        script.Text_Amount2 = &flatText(scene, note.transform(), "Corner",
                                        {0.025f, 0.003f, -0.065f}, face, 0.02f, kInk);
        script.Text_Currency = &flatText(scene, note.transform(), "Currency",
                                         {-0.025f, 0.003f, 0.065f}, "$", 0.025f, kInk);
    }
}

/// The screen facing the cashier: total, amount paid and change.
void buildScreen(engine::Scene& scene, GameObject& root, CashRegister& reg) {
    engine::Transform& t = root.transform();
    const Vec3 at{0.6f, 1.36f, 0.27f};
    column(scene, t, "Stand", {at.x, kTop, at.z + 0.01f}, 0.05f, at.y - kTop - 0.1f,
           fittingMaterial(Finish::Metal, Color::rgb8(150, 154, 160)));
    block(scene, t, "Monitor", at, {0.46f, 0.32f, 0.05f},
          fittingMaterial(Finish::Satin, Color::rgb8(44, 46, 52)));
    block(scene, t, "Display", at + Vec3{0, 0, -0.026f}, {0.42f, 0.28f, 0.004f},
          fittingMaterial(Finish::Lit, Color::rgb8(18, 52, 44)));
    const char* captions[] = {"TOTAL", "PAID", "CHANGE"};
    engine::Ref<engine::TextMesh>* values[] = {&reg.Text_Total, &reg.Text_CustomerPaid,
                                               &reg.Text_Change};
    for (int i = 0; i < 3; ++i) {
        const float y = at.y + 0.085f - static_cast<float>(i) * 0.085f;
        GameObject& caption = point(scene, t, captions[i], {at.x - 0.19f, y, at.z - 0.03f});
        auto& c = caption.addComponent<engine::TextMesh>(captions[i], 0.045f);
        c.alignment = engine::TextAlignment::Left;
        c.color = paint::darker(kScreenText, 0.3f);
        GameObject& value =
            point(scene, t, std::string(captions[i]) + " value", {at.x + 0.19f, y, at.z - 0.03f});
        auto& v = value.addComponent<engine::TextMesh>("$0", 0.06f);
        v.alignment = engine::TextAlignment::Right;
        v.color = kScreenText;
        *values[i] = &v;
    }
}

/// A sign flashed over the screen, where the cashier looks while giving change (one
/// above the screen is out of view of someone looking down at the keypad).
GameObject& sign(engine::Scene& scene, GameObject& root, const char* name,
                 engine::SpritePtr picture) {
    GameObject& g = point(scene, root.transform(), name, {0.6f, 1.36f, 0.2f});
    g.addComponent<engine::SpriteRenderer>(std::move(picture), engine::Vec2{0.28f, 0.28f});
    g.setActive(false);
    return g;
}

} // namespace

engine::GameObject& buildRegisterTemplate(engine::Scene& scene) {
    GameObject& root =
        fittingRoot(scene, "Cash Register", EquipmentType::Decoration, 150, 0, registerPicture());
    root.getComponent<ItemScript>()->itemType = ItemType::CashRegister;
    auto& reg = root.addComponent<CashRegister>();
    engine::Transform& t = root.transform();

    // The counter.
    const auto body = fittingMaterial(Finish::Satin, Color::rgb8(46, 88, 112));
    block(scene, t, "Counter", {0, (kTop - 0.03f) * 0.5f, 0}, {kWidth, kTop - 0.03f, kDepth}, body);
    block(scene, t, "Counter top", {0, kTop - 0.015f, 0}, {kWidth + 0.06f, 0.03f, kDepth + 0.06f},
          fittingMaterial(Finish::Gloss, Color::rgb8(232, 226, 212)));
    const auto kick = fittingMaterial(Finish::Satin, Color::rgb8(30, 36, 44));
    for (float side : {-1.0f, 1.0f})
        block(scene, t, "Kick plate", {0, 0.05f, side * (kDepth * 0.5f + 0.004f)},
              {kWidth, 0.1f, 0.01f}, kick);
    // The customers' side: a lighter panel with a band of the shop's green.
    block(scene, t, "Front panel", {0, 0.52f, kDepth * 0.5f + 0.005f},
          {kWidth - 0.16f, 0.66f, 0.01f},
          fittingMaterial(Finish::Satin, Color::rgb8(226, 220, 204)));
    block(scene, t, "Front band", {0, 0.74f, kDepth * 0.5f + 0.011f},
          {kWidth - 0.16f, 0.08f, 0.006f},
          fittingMaterial(Finish::Satin, Color::rgb8(70, 130, 90)));
    block(scene, t, "Drawer", {-0.25f, 0.84f, -kDepth * 0.5f - 0.006f}, {0.62f, 0.1f, 0.012f},
          fittingMaterial(Finish::Satin, Color::rgb8(70, 74, 82)));
    block(scene, t, "Drawer handle", {-0.25f, 0.84f, -kDepth * 0.5f - 0.016f},
          {0.16f, 0.02f, 0.012f}, fittingMaterial(Finish::Metal, Color::rgb8(190, 194, 200)));
    // The scanner: a dark glass plate with its red line, between the products and the
    // bag they go into once scanned.
    block(scene, t, "Scanner", {0.05f, kTop + 0.006f, 0}, {0.26f, 0.012f, 0.3f},
          fittingMaterial(Finish::Gloss, Color::rgb8(28, 32, 38)));
    block(scene, t, "Scanner line", {0.05f, kTop + 0.0125f, 0}, {0.2f, 0.002f, 0.012f},
          fittingMaterial(Finish::Lit, Color::rgb8(255, 60, 50)));
    buildScreen(scene, root, reg);

    // Points: the counter points and the scan point are direct children, so that
    // their local positions are the register's own.
    for (int i = 0; i < kCounterPoints; ++i) {
        const float x = -0.68f + static_cast<float>(i % 3) * 0.18f;
        const float z = i < 3 ? 0.14f : -0.1f;
        reg.pointsToPutProducts.emplace_back(
            &point(scene, t, numbered("Counter Point", i), {x, kTop, z}));
    }
    // Scanned goods glide into the bag.
    reg.pointAfterScanning = &point(scene, t, "Point After Scanning", {0.3f, kTop + 0.14f, 0.14f});
    reg.pointPlayerStand = &point(scene, t, "Cashier Point", {0, 0, -0.85f});
    reg.pointCustomersCome = &point(scene, t, "Customer Point", {-0.3f, 0, 0.95f});

    // A paper bag, shown while a customer's products are on the counter.
    GameObject& bag = point(scene, t, "Bag", {0.3f, kTop, 0.14f});
    const auto paper = fittingMaterial(Finish::Matte, Color::rgb8(196, 160, 110));
    block(scene, bag.transform(), "Paper", {0, 0.13f, 0}, {0.22f, 0.26f, 0.13f}, paper);
    block(scene, bag.transform(), "Fold", {0, 0.265f, 0}, {0.22f, 0.012f, 0.1f},
          fittingMaterial(Finish::Matte, paint::darker(Color::rgb8(196, 160, 110), 0.15f)));
    bag.setActive(false);
    reg.Bag = &bag;

    // The change panel: the keypad and the drawer, shown while change is due.
    GameObject& keyboard = point(scene, t, "Keyboard", {});
    GameObject& numbers = point(scene, keyboard.transform(), "Numbers", {});
    buildKeypad(scene, numbers, reg);
    GameObject& notes = point(scene, keyboard.transform(), "BankNotes", {});
    buildDrawer(scene, notes, reg);
    keyboard.setActive(false);
    reg.Keyboard = &keyboard;
    reg.Numbers = &numbers;
    reg.BankNotes = &notes;

    reg.Sprite_ShoppingDone = &sign(scene, root, "Sprite_ShoppingDone", tickSign());
    reg.Sprite_Wrong = &sign(scene, root, "Sprite_Wrong", crossSign());

    // Where the player stands to work the register: behind the counter.
    GameObject& zone = point(scene, t, "Counter Zone", {0, 1.0f, -0.95f});
    zone.setTag("Item");
    zone.setLayer(kHologramLayer);
    zone.addComponent<engine::BoxCollider>(Vec3{kWidth + 0.1f, 1.9f, 1.1f}).setIsTrigger(true);

    addPlacement(root, {0, kTop * 0.5f, 0}, {kWidth, kTop, kDepth});
    return root;
}

} // namespace Vellmora::content
