/*
 * Builds a two-sided card that hangs from a nail on two cords and can be turned over.
 * buildHangingSign() first settles a Placement in world space, from the door's panel, else the
 * doorway, else the premises, then builds the sign there, attaches it to the chosen parent and
 * adds what the flip needs. The door is looked up by its path in the scene, so it has to exist
 * before the call; otherwise the sign goes to the next choice.
 */
#include "content/shop/hanging_sign.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/audio/game_sounds.h"
#include "content/shop/shop_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/world/item_script.h"
#include "game/world/shop_script.h"

namespace Vellmora::content {

namespace {

using engine::Mesh;
using engine::Vec3;
namespace sp = shopparts;

constexpr float kHangHeight = 1.75f; ///< nail above the bottom of the door, metres
constexpr float kFlipSeconds = 0.6f;

// Position and direction are in world space even when a parent is set. A null parent leaves the
// sign at the scene's root.
struct Placement {
    engine::Transform* parent = nullptr;
    Vec3 position{};
    Vec3 streetward{0, 0, -1}; ///< horizontal, from the door towards the street
};

// Drops the height, so the sign hangs upright however high the inside point lies. A purely
// vertical offset comes out as zero, which callers test for before using it as a direction.
Vec3 horizontal(Vec3 v) {
    return Vec3{v.x, 0, v.z}.normalized();
}

/// On the street side of the door's panel, centred across it, at hand height.
Placement onLeaf(engine::GameObject& leaf, Vec3 inside) {
    Placement p;
    p.parent = &leaf.transform();
    const auto renderers = leaf.getComponentsInChildren<engine::MeshRenderer>(true);
    // With no mesh to measure, the leaf's own origin stands in for the bottom of the panel.
    if (renderers.empty()) {
        p.streetward = horizontal(leaf.transform().position() - inside);
        if (p.streetward == Vec3::zero()) p.streetward = horizontal(-leaf.transform().forward());
        p.position = leaf.transform().position() + Vec3{0, kHangHeight, 0} + p.streetward * 0.05f;
        return p;
    }
    // Starting from the first renderer's box, not from zeros, keeps the world origin out of the
    // union.
    Vec3 lo = renderers.front()->worldBounds().min(), hi = renderers.front()->worldBounds().max();
    for (const auto* r : renderers) {
        const auto b = r->worldBounds();
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    const Vec3 half = (hi - lo) * 0.5f;
    p.streetward = horizontal(centre - inside);
    if (p.streetward == Vec3::zero()) p.streetward = horizontal(-leaf.transform().forward());
    // Half the panel's thickness across the street direction, and a little air.
    const float depth = std::fabs(p.streetward.x) * half.x + std::fabs(p.streetward.z) * half.z;
    // The nail stays at least 0.2 m below the panel's top: a 2.1 m door gives 1.75, a 1.8 m door
    // 1.6, and one under 0.2 m gives 0.
    const float height = std::min(kHangHeight, std::max(0.0f, hi.y - lo.y - 0.2f));
    p.position = Vec3{centre.x, lo.y + height, centre.z} + p.streetward * (depth + 0.015f);
    return p;
}

Placement atDoorway(engine::GameObject& doorway, Vec3 inside) {
    Placement p;
    p.parent = &doorway.transform();
    p.streetward = horizontal(doorway.transform().position() - inside);
    if (p.streetward == Vec3::zero()) p.streetward = horizontal(-doorway.transform().forward());
    // The nail is 2.15 m above the doorway's origin, which puts the card's lower edge, 0.34 m
    // further down, at 1.81 m.
    p.position =
        doorway.transform().position() + Vec3{0, kHangHeight + 0.4f, 0} + p.streetward * 0.1f;
    return p;
}

std::shared_ptr<engine::AnimationClip> flipClip() {
    auto clip = std::make_shared<engine::AnimationClip>("HangingSign_Flip", engine::WrapMode::Once);
    // The key "Card" has to match the name of the child made in buildHangingSign(). The middle key
    // shows the card edge-on at 0.3 s, tipped by 8 degrees.
    clip->eulerAngles(
        "Card",
        {{0.0f, {0, 0, 0}}, {kFlipSeconds * 0.5f, {8, 90, 0}}, {kFlipSeconds, {0, 180, 0}}});
    return clip;
}

engine::TextMesh& cardText(engine::Scene& scene, engine::Transform& card, const char* name,
                           const char* text, engine::Color color, bool back) {
    engine::GameObject& g = scene.createObject(name, &card);
    // The plate is 0.018 thick, so its faces lie 0.009 from the middle and the text floats 3 mm
    // clear of them. The back text is turned round so that it reads correctly once the card has
    // made its half turn.
    g.transform().setLocalPosition({0, 0, back ? 0.012f : -0.012f});
    if (back) g.transform().setLocalEulerAngles({0, 180, 0});
    auto& mesh = g.addComponent<engine::TextMesh>(text, 0.1f);
    mesh.color = color;
    return mesh;
}

} // namespace

engine::GameObject& buildHangingSign(engine::Scene& scene, const TownAnchors& town, Vec3 inside) {
    Placement p;
    if (engine::GameObject* leaf = scene.find("StoreDoor/Leaf")) {
        p = onLeaf(*leaf, inside);
    } else if (town.storeDoorway) {
        p = atDoorway(*town.storeDoorway, inside);
    } else {
        engine::log::warn("shop: no store door or doorway; the hanging sign hangs at the premises");
        if (town.storeRoot)
            p.position = town.storeRoot->transform().position() + Vec3{0, kHangHeight, 0};
    }

    // The sign's +z points into the store: its front card side reads from the street.
    engine::GameObject& sign = scene.createObject("HangingSign");
    sign.transform().setPositionAndRotation(p.position, engine::Quat::lookRotation(-p.streetward));
    // True keeps the world pose just set; the position would otherwise be taken as an offset from
    // the parent.
    if (p.parent) sign.transform().setParent(p.parent, true);

    const auto cream = sp::paint(engine::Color::rgb8(244, 236, 214));
    const auto cord = sp::paint(engine::Color::rgb8(70, 56, 44));
    sp::solid(scene, sign.transform(), "Nail", Mesh::sphere(), cord, {0, 0, 0.01f},
              {0.025f, 0.025f, 0.025f});
    // Two cords from the nail to the card's top corners.
    for (int side = -1; side <= 1; side += 2) {
        // Tilted by 47 degrees, a 0.205 strand centred at (0.075, -0.07) runs from the nail at (0,
        // 0) to about (0.15, -0.14), the height of the card's upper edge.
        engine::GameObject& strand =
            sp::solid(scene, sign.transform(), side < 0 ? "CordL" : "CordR", Mesh::box(), cord,
                      {side * 0.075f, -0.07f, 0}, {0.006f, 0.205f, 0.006f});
        strand.transform().setLocalEulerAngles({0, 0, side * 47.0f});
    }
    // The card turns about its vertical middle: CLOSED faces the street at rest, OPEN
    // after a half turn.
    engine::GameObject& card = scene.createObject("Card", &sign.transform());
    // Card is an unscaled pivot, so the plate's size doesn't stretch the texts beside it.
    card.transform().setLocalPosition({0, -0.24f, 0});
    sp::solid(scene, card.transform(), "Plate", Mesh::box(), cream, {0, 0, 0},
              {0.42f, 0.2f, 0.018f});
    cardText(scene, card.transform(), "Text_Closed", "CLOSED", engine::Color::rgb8(186, 54, 46),
             false);
    cardText(scene, card.transform(), "Text_Open", "OPEN", engine::Color::rgb8(46, 140, 70), true);

    // The player's ray finds the interaction on the sign's own object.
    sign.setTag("Item");
    // On the sign and not on the card, the box keeps still during a flip. It spans 0.02 to 0.38
    // below the nail, around the whole card.
    sign.addComponent<engine::BoxCollider>(Vec3{0.46f, 0.36f, 0.08f}, Vec3{0, -0.2f, 0});
    auto& anim = sign.addComponent<engine::Animation>();
    // Playing at start would turn the card to OPEN unasked.
    anim.playAutomatically = false;
    anim.addClip(flipClip());
    auto& sound = sign.addComponent<engine::AudioSource>();
    sound.setClip(gameSounds().signFlip);
    sound.setLoop(false);
    ItemScript& item = sign.addComponent<ItemScript>();
    item.itemType = ItemType::HangingSign;
    item.interactionType = InteractionType::Flip;
    item.Name = "Open/closed sign";
    HangingSignScript& script = sign.addComponent<HangingSignScript>();
    script.animation = anim;
    script.audioSource = sound;
    return sign;
}

} // namespace Vellmora::content
