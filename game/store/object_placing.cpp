/*
 * Judges whether the fitting being placed may stand where its hologram is, and shows the verdict
 * in green or red. Trigger callbacks collect the objects touched and a flag for suitable ground;
 * onUpdate periodically combines them into CanLocate, which placement reads before confirming.
 * Decorations need the shop volume and no obstacles, sellables need a contact but no obstacles,
 * and posters need a wall. Disabling forgets the contacts, and destruction restores the original
 * look.
 */
#include "game/store/object_placing.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/store/equipment.h"

namespace Vellmora {

namespace {

constexpr float kValidityPeriod = 0.2f;
constexpr float kRedPeriod = 0.25f;
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// An object without details is judged as a decoration.
EquipmentType typeOf(const engine::GameObject& g) {
    const PhysicalEquipmentDetails* details = g.getComponent<PhysicalEquipmentDetails>();
    return details ? details->equipmentType : EquipmentType::Decoration;
}

} // namespace

bool ObjectPlacing::IsPoster() const {
    return typeOf(gameObject()) == EquipmentType::Poster;
}

// The axis is used in the object's own space: a poster spins flat against its wall, while other
// fittings turn about their upright.
engine::Vec3 ObjectPlacing::TurnAxis() const {
    return IsPoster() ? engine::Vec3::forward() : engine::Vec3::up();
}

void ObjectPlacing::onStart() {
    FindRenderers();
}

void ObjectPlacing::onEnable() {
    // Shown again (or for the first time), the volume reports its contacts afresh from
    // the next physics step: the next verdict waits a full period for them.
    LastTime = engine::Time::time();
}

void ObjectPlacing::FindRenderers() {
    // Runs once only: after a tint, a second pass could record the coloured materials as the
    // originals.
    if (foundRenderers_) return;
    foundRenderers_ = true;
    meshRenderers.clear();
    originalMaterials_.clear();
    for (engine::MeshRenderer* r :
         gameObject().getComponentsInChildren<engine::MeshRenderer>(true)) {
        // The two lists grow in step, so index i in one belongs to index i in the other when the
        // materials are put back.
        meshRenderers.emplace_back(r);
        originalMaterials_.push_back(r->sharedMaterials());
    }
    spriteRenderer = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
}

void ObjectPlacing::onUpdate() {
    const float now = engine::Time::time();
    // With the last verdict at 10.0, a frame at 10.1 leaves CanLocate alone and one at 10.25
    // judges again.
    if (!(now - LastTime > kValidityPeriod)) return;
    LastTime = now;
    judged_ = true;
    // An object destroyed while touching would otherwise go on counting as an obstacle or as the
    // wall.
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    CanLocate = isTriggeringCorrect;
    if (IsPoster()) {
        // A poster takes its wall's turn and keeps only its own turn in the wall's plane.
        if (const engine::GameObject* wall = list.empty() ? nullptr : list.front().get()) {
            // A wall at (0, 90, 0) and a poster turned to z 20 give (0, 90, 20), so the player's
            // rotation survives each verdict.
            const engine::Vec3 w = wall->transform().eulerAngles();
            const engine::Vec3 own = transform().eulerAngles();
            transform().setEulerAngles({w.x, w.y, own.z});
        }
        if (engine::SpriteRenderer* picture = spriteRenderer.get())
            picture->color = CanLocate ? kGreen : kRed;
        return;
    }
    // For fittings other than posters the list holds obstacles, and a single one overrules
    // suitable ground.
    if (!list.empty()) CanLocate = false;
    Tint(CanLocate ? kGreen : kRed);
}

void ObjectPlacing::Tint(engine::Color color) {
    for (const engine::Ref<engine::MeshRenderer>& ref : meshRenderers) {
        engine::MeshRenderer* r = ref.get();
        if (!r) continue;
        // The renderer's own copies: the shared materials are every placed fitting's.
        std::vector<engine::MaterialPtr> mats = r->materials();
        for (const engine::MaterialPtr& m : mats)
            if (m) m->setColor("_EmissionColor", color);
        r->setMaterials(std::move(mats));
    }
}

// The refusal takes effect on every call, but the recolouring is limited to once per period. The
// next verdict in onUpdate may allow the spot again.
void ObjectPlacing::MakeRed() {
    CanLocate = false;
    const float now = engine::Time::time();
    if (!(now - lastTimeRed > kRedPeriod)) return;
    lastTimeRed = now;
    Tint(kRed);
}

// Placement hides the hologram whenever the aim finds no surface. Contacts from the old spot must
// not count at the next one, so they are gathered anew.
void ObjectPlacing::onDisable() {
    list.clear();
    contacts_.clear();
    shopContacts_ = 0;
    isTriggeringCorrect = false;
}

void ObjectPlacing::onDestroy() {
    if (IsPoster()) {
        if (engine::SpriteRenderer* picture = spriteRenderer.get())
            picture->color = engine::Color::white();
    } else {
        // Back to the materials it was made with, so that a fitting put down looks (and
        // is drawn) exactly like one recreated at the next start.
        for (std::size_t i = 0; i < meshRenderers.size() && i < originalMaterials_.size(); ++i)
            if (engine::MeshRenderer* r = meshRenderers[i].get())
                r->setSharedMaterials(originalMaterials_[i]);
    }
    list.clear();
    contacts_.clear();
}

// Counts contacts per object, since one object can touch with several colliders. With two, the
// count goes 1, 2, then 1, 0 on leaving, and only at 0 does it stop being an obstacle.
void ObjectPlacing::Touch(engine::GameObject& other, int delta) {
    auto it = std::find_if(contacts_.begin(), contacts_.end(),
                           [&](const auto& c) { return c.first.get() == &other; });
    if (delta > 0) {
        if (it == contacts_.end()) {
            contacts_.emplace_back(&other, 1);
            if (std::none_of(list.begin(), list.end(),
                             [&](const auto& g) { return g.get() == &other; }))
                list.emplace_back(&other);
        } else {
            ++it->second;
        }
        return;
    }
    // Exits are not filtered as entries are, so the player or an object named Trigger ends up here
    // without a count and is ignored.
    if (it == contacts_.end()) return;
    if (--it->second > 0) return;
    contacts_.erase(it);
    std::erase_if(list,
                  [&](const engine::Ref<engine::GameObject>& g) { return g.get() == &other; });
}

void ObjectPlacing::onTriggerEnter(engine::Collider& collider) {
    engine::GameObject& other = collider.gameObject();
    switch (typeOf(gameObject())) {
    case EquipmentType::Decoration:
        if (other.compareTag("Shop")) {
            // Shop volumes are counted, so crossing from one into an overlapping one keeps the
            // ground suitable until the last is left.
            ++shopContacts_;
            isTriggeringCorrect = true;
        } else if (!other.compareTag("Player") && other.name() != "Trigger") {
            Touch(other, +1);
        }
        break;
    case EquipmentType::Sellable:
        isTriggeringCorrect = true;
        if (!other.compareTag("Player") && !other.compareTag("Shop")) Touch(other, +1);
        break;
    // Posters are handled in onTriggerStay instead.
    case EquipmentType::Poster:
        break;
    }
}

// Repeats while contact lasts, so in a corner the flag cleared by leaving one wall is raised again
// by the other.
void ObjectPlacing::onTriggerStay(engine::Collider& collider) {
    if (!IsPoster()) return;
    engine::GameObject& other = collider.gameObject();
    if (!other.compareTag("Wall")) return;
    isTriggeringCorrect = true;
    // Stay reports the same wall again and again; it is listed once.
    if (std::none_of(list.begin(), list.end(), [&](const auto& g) { return g.get() == &other; }))
        list.emplace_back(&other);
}

void ObjectPlacing::onTriggerExit(engine::Collider& collider) {
    engine::GameObject& other = collider.gameObject();
    switch (typeOf(gameObject())) {
    case EquipmentType::Decoration:
        if (other.compareTag("Shop")) {
            // Held at zero, because onDisable may have reset the count before an exit arrives.
            shopContacts_ = std::max(shopContacts_ - 1, 0);
            isTriggeringCorrect = shopContacts_ > 0;
        } else {
            Touch(other, -1);
        }
        break;
    case EquipmentType::Sellable:
        Touch(other, -1);
        break;
    case EquipmentType::Poster:
        if (other.compareTag("Wall")) {
            isTriggeringCorrect = false;
            // If another wall is still listed, it moves to the front and the poster takes its turn
            // from that one.
            std::erase_if(
                list, [&](const engine::Ref<engine::GameObject>& g) { return g.get() == &other; });
        }
        break;
    }
}

} // namespace Vellmora
