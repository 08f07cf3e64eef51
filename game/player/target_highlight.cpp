#include "game/player/target_highlight.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/play_suspension.h"
#include "game/player/hero_player_script.h"
#include "game/world/item_script.h"

namespace Vellmora {

namespace {

/// Room around the colliders for a renderer's bounds: a handle standing out of a door.
constexpr float kSlack = 0.05f;
/// A renderer shows the item when this much of it lies within the item's colliders: a
/// loose plank sticking out of its box does, the door frame beside a board does not.
constexpr float kMostly = 0.7f;

std::vector<engine::WorldBounds> regionOf(const engine::GameObject& g) {
    std::vector<engine::WorldBounds> out;
    auto add = [&](const std::vector<engine::Collider*>& colliders) {
        for (const engine::Collider* c : colliders)
            if (c->enabled() && !c->isTrigger()) {
                engine::WorldBounds b = c->bounds();
                b.min = b.min - engine::Vec3{kSlack, kSlack, kSlack};
                b.max = b.max + engine::Vec3{kSlack, kSlack, kSlack};
                out.push_back(b);
            }
    };
    add(g.getComponents<engine::Collider>());
    if (out.empty()) add(g.getComponentsInChildren<engine::Collider>());
    return out;
}

/// The share of the box `drawn` that lies inside `region` (flat boxes count as 1 cm
/// thick).
float shareInside(const engine::Bounds& drawn, const engine::WorldBounds& region) {
    auto along = [](float a, float b, float lo, float hi) {
        const float inside = std::min(b, hi) - std::max(a, lo);
        return std::clamp((inside + 0.01f) / (b - a + 0.01f), 0.0f, 1.0f);
    };
    const engine::Vec3 lo = drawn.min(), hi = drawn.max();
    return along(lo.x, hi.x, region.min.x, region.max.x) *
           along(lo.y, hi.y, region.min.y, region.max.y) *
           along(lo.z, hi.z, region.min.z, region.max.z);
}

} // namespace

std::vector<engine::MeshRenderer*> TargetHighlight::RenderersOf(const ItemScript& item) {
    std::vector<engine::MeshRenderer*> out;
    const engine::GameObject& g = item.gameObject();
    const std::vector<engine::WorldBounds> region = regionOf(g);
    for (engine::MeshRenderer* r : g.getComponentsInChildren<engine::MeshRenderer>()) {
        if (r->gameObject().getComponentInParent<ItemScript>() != &item) continue;
        const engine::Bounds drawn = r->worldBounds();
        for (const engine::WorldBounds& b : region)
            if (shareInside(drawn, b) >= kMostly) {
                out.push_back(r);
                break;
            }
    }
    return out;
}

void TargetHighlight::onLateUpdate() {
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.get();
    ItemScript* target = hero && !hero->isHoldingBox ? hero->InteractableObject.get() : nullptr;
    if (const PlaySuspension* play = PlaySuspension::Instance.get()) {
        const PlayFreedom f = play->Freedom();
        if (!f.control && !f.look) target = nullptr;
    }
    if (target == lit_.get() && (target || renderers_.empty())) return;
    clear();
    if (!target) return;
    lit_ = target;
    for (engine::MeshRenderer* r : RenderersOf(*target)) {
        r->setHighlight(glow);
        renderers_.emplace_back(r);
    }
}

void TargetHighlight::onDisable() {
    clear();
}

void TargetHighlight::clear() {
    for (const auto& r : renderers_)
        if (engine::MeshRenderer* m = r.get()) m->setHighlight({0, 0, 0, 0});
    renderers_.clear();
    lit_ = nullptr;
}

} // namespace Vellmora
