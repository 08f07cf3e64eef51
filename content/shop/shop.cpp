// The rentable store: its sign above the entrance (world text on a coloured board),
// the key board with the rent interaction, the light, the camera that shows the sign
// on the naming panel; and the hanging open/closed sign (hanging_sign.cpp).
#include <algorithm>

#include "content/scene_parts.h"
#include "content/shop/hanging_sign.h"
#include "content/shop/shop_parts.h"
#include "content/shop/shop_tuning.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "game/world/item_script.h"
#include "game/world/shop_script.h"

namespace Vellmora::content {

namespace {

using engine::Mesh;
using engine::Vec3;
namespace sp = shopparts;

/// The sign board: 5 m wide. Its local -z side faces the street.
constexpr Vec3 kBoardSize{5.0f, 0.9f, 0.12f};

engine::GameObject& anchorOr(engine::GameObject* anchor, engine::GameObject& root) {
    return anchor ? *anchor : root;
}

void buildSign(engine::Scene& scene, const TownAnchors& town, engine::GameObject& root,
               ShopScript& shop, Vec3 inside) {
    engine::GameObject& frame =
        sp::frontFrame(scene, anchorOr(town.storeSignAnchor, root), "ShopSign", inside);
    auto& t = frame.transform();
    sp::solid(scene, t, "SignFrame", Mesh::box(), sp::paint(engine::Color::rgb8(96, 66, 46)),
              {0, 0, 0.03f}, {kBoardSize.x + 0.16f, kBoardSize.y + 0.16f, 0.08f});
    engine::GameObject& board = sp::solid(scene, t, "SignBoard", Mesh::box(),
                                          sp::paint(shop.SignColor), {0, 0, 0}, kBoardSize);
    shop.rendererSign = board.getComponent<engine::MeshRenderer>();

    engine::GameObject& text = scene.createObject("Text_ShopSign", &t);
    text.transform().setLocalPosition({0, 0, -kBoardSize.z * 0.5f - 0.01f});
    auto& mesh = text.addComponent<engine::TextMesh>();
    mesh.color = engine::Color::white();
    mesh.alignment = engine::TextAlignment::Center;
    mesh.anchor = engine::TextAnchor::Middle;
    shop.Text_ShopSign = mesh;
    shop.SignCharacterSize = 0.5f;
    shop.SignTextMaxWidth = kBoardSize.x - 0.4f;

    // The naming panel's view of the sign: straight on from the street, framing the
    // board, drawn into a texture only while the panel is open.
    engine::GameObject& camObject = scene.createObject("ShopSignCamera", &t);
    camObject.transform().setLocalPosition({0, 0, -5.5f});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.fieldOfView = 22.0f;
    cam.nearClipPlane = 0.3f;
    cam.farClipPlane = 60.0f;
    cam.targetTexture = engine::Texture::renderTarget(kSignViewWidth, kSignViewHeight);
    cam.targetTexture->name = "ShopSignView";
    camObject.setActive(false);
    shop.camera = camObject;
}

void buildKeyBoard(engine::Scene& scene, const TownAnchors& town, engine::GameObject& root,
                   ShopScript& shop, Vec3 inside) {
    engine::GameObject& frame =
        sp::frontFrame(scene, anchorOr(town.storeKeysAnchor, root), "ShopKeys", inside);
    auto& t = frame.transform();
    const auto wood = sp::paint(engine::Color::rgb8(150, 108, 72));
    const auto brass = sp::paint(engine::Color::rgb8(212, 172, 74));
    sp::solid(scene, t, "Board", Mesh::box(), wood, {0, 0, 0}, {0.6f, 0.42f, 0.04f});
    engine::GameObject& card = scene.createObject("Card", &t);
    card.transform().setLocalPosition({0, 0.12f, -0.025f});
    auto& cardText = card.addComponent<engine::TextMesh>("FOR RENT", 0.09f);
    cardText.color = engine::Color::rgb8(250, 240, 214);
    engine::GameObject& hook = sp::solid(scene, t, "Hook", Mesh::cylinder(), brass,
                                         {0, -0.02f, -0.04f}, {0.015f, 0.02f, 0.015f});
    hook.transform().setLocalEulerAngles({90, 0, 0});
    engine::GameObject& ring = sp::solid(scene, t, "Ring", Mesh::cylinder(), brass,
                                         {0, -0.07f, -0.06f}, {0.07f, 0.004f, 0.07f});
    ring.transform().setLocalEulerAngles({90, 0, 0});
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -0.02f : 0.025f;
        engine::GameObject& key = sp::solid(scene, t, i == 0 ? "KeyA" : "KeyB", Mesh::box(), brass,
                                            {side, -0.14f, -0.06f}, {0.022f, 0.1f, 0.006f});
        key.transform().setLocalEulerAngles({0, 0, i == 0 ? 12.0f : -9.0f});
    }
    shop.keys = frame;

    // The rent interaction sits next to the ShopScript (interactions find their handler
    // on their own object) with its box where the key board hangs.
    root.setTag("Item");
    const Vec3 centre = root.transform().inverseTransformPoint(t.position());
    const Vec3 scale = root.transform().lossyScale();
    const auto inv = [](float s) { return s > 1e-4f ? 1.0f / s : 1.0f; };
    // As big as the board and a little deeper, back to the wall: it catches the
    // crosshair on the board from the pavement and stays out of the doorway.
    auto& box = root.addComponent<engine::BoxCollider>(
        Vec3{0.6f * inv(scale.x), 0.5f * inv(scale.y), 0.3f * inv(scale.z)}, centre);
    shop.collider = box;
    ItemScript& item = root.addComponent<ItemScript>();
    item.itemType = ItemType::Shop;
    item.interactionType = InteractionType::Rent;
    item.Name = "Store premises";
}

void buildLight(engine::Scene& scene, const TownAnchors& town, engine::GameObject& root,
                ShopScript& shop, Vec3 inside) {
    engine::GameObject* anchor = town.storeLightAnchor;
    engine::GameObject& frame = sp::frontFrame(scene, anchorOr(anchor, root), "ShopLamp", inside);
    if (!anchor) frame.transform().setLocalPosition({0, 3.6f, 0});
    sp::solid(scene, frame.transform(), "LampShade", Mesh::cylinder(),
              sp::paint(engine::Color::rgb8(44, 50, 58)), {0, 0.06f, 0}, {0.32f, 0.05f, 0.32f});
    engine::GameObject& lightObject = scene.createObject("ShopLight", &frame.transform());
    auto& light = lightObject.addComponent<engine::Light>(engine::Light::Type::Point,
                                                          engine::Color::rgb8(255, 222, 160), 1.6f);
    light.range = 9.0f;
    // Daytime at start: the first check of the clock switches it on at night.
    lightObject.setActive(false);
    shop.ShopLight = lightObject;
}

} // namespace

void buildShop(engine::Scene& scene, const TownAnchors& town) {
    if (!town.storeRoot) {
        engine::log::warn("shop: the town has no store premises; no shop is built");
        return;
    }
    engine::GameObject& root = *town.storeRoot;
    const Vec3 inside = sp::insidePoint(town.storeInterior, town.storeRoot);
    ShopScript& shop = root.addComponent<ShopScript>();
    shop.ShopID = kStoreShopId;
    shop.RentPrice = kStoreRentPrice;
    shop.RentExperience = kStoreRentExperience;
    buildSign(scene, town, root, shop, inside);
    buildKeyBoard(scene, town, root, shop, inside);
    buildLight(scene, town, root, shop, inside);
    buildHangingSign(scene, town, inside);
}

} // namespace Vellmora::content
