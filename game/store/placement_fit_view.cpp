/*
 * Works out once a frame, from the inventory manager's current hologram and its placing component,
 * which verdict applies, then pushes it to the marker, the text and the image. The verdict is
 * computed afresh each time, so nothing carries over between frames except the copy kept for
 * Shown(). Each of the three outputs may be unset and is then skipped.
 */
#include "game/store/placement_fit_view.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/store/inventory_manager.h"
#include "game/store/object_placing.h"

namespace Vellmora {

const char* PlacementFitView::Words(Verdict verdict, bool poster) {
    switch (verdict) {
    case Verdict::Fits:
        return "Fits here";
    case Verdict::DoesNotFit:
        return poster ? "Needs a wall" : "Does not fit here";
    case Verdict::NoPlace:
        return poster ? "Aim at a wall" : "Aim at the floor";
    case Verdict::Checking:
    case Verdict::NotPlacing:
        break;
    }
    return "";
}

engine::Vec3 PlacementFitView::MarkerPoint(const engine::GameObject& hologram) const {
    const engine::Collider* volume = hologram.getComponent<engine::Collider>();
    // Without a collider there is no top to measure, so the height counts from the object's own
    // position.
    if (!volume) return hologram.transform().position() + engine::Vec3{0, MarkerHeight, 0};
    const engine::WorldBounds b = volume->bounds();
    const engine::Vec3 above{b.center().x, b.max.y + MarkerHeight, b.center().z};
    // Over its top while the player can see that; close by, a tall fitting's top is out
    // of view, and the sign goes on its middle instead.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vec3 v = camera->worldToViewportPoint(above);
        // Written as a negation so that a NaN coordinate also picks the middle. For a volume from
        // y 0 to 2 and a height of 0.3, the sign goes to y 2.3, or to y 1 when this test fails.
        if (!(v.z > 0 && v.y < 0.85f)) return b.center();
    }
    return above;
}

void PlacementFitView::onLateUpdate() {
    const InventoryManager* inventory = InventoryManager::Instance.get();
    const engine::GameObject* hologram = inventory ? inventory->CreatedObject.get() : nullptr;
    const ObjectPlacing* placing = inventory ? inventory->currentPlacingScript.get() : nullptr;
    Verdict verdict = Verdict::NotPlacing;
    if (hologram && placing) {
        // Tested before the judgement, because a hidden hologram may still hold a CanLocate from
        // where it last stood.
        if (!hologram->activeInHierarchy())
            verdict = Verdict::NoPlace;
        else if (!placing->hasJudged())
            verdict = Verdict::Checking;
        else
            verdict = placing->CanLocate ? Verdict::Fits : Verdict::DoesNotFit;
    }
    shown_ = verdict;
    // True only when the hologram was found, which is what makes dereferencing it for the marker
    // below valid.
    const bool onView = verdict == Verdict::Fits || verdict == Verdict::DoesNotFit;
    const engine::SpritePtr& sign = verdict == Verdict::Fits ? Sprite_Fits : Sprite_DoesNotFit;

    if (engine::SpriteRenderer* marker = Marker.get()) {
        engine::GameObject& g = marker->gameObject();
        if (g.activeSelf() != onView) g.setActive(onView);
        if (onView) {
            marker->sprite = sign;
            g.transform().setPosition(MarkerPoint(*hologram));
        }
    }
    if (engine::ui::Text* t = Text_Fit.get())
        t->text = Words(verdict, placing && placing->IsPoster());
    if (engine::ui::Image* i = Image_Fit.get()) {
        if (i->gameObject().activeSelf() != onView) i->gameObject().setActive(onView);
        if (onView) i->sprite = sign;
    }
}

} // namespace Vellmora
