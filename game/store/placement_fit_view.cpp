#include "game/store/placement_fit_view.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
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
        return poster ? "Does not fit: hold it against a wall" : "Does not fit here";
    case Verdict::NoPlace:
        return poster ? "Look at a wall of your shop" : "Look at the floor of your shop";
    case Verdict::NotPlacing:
        break;
    }
    return "";
}

void PlacementFitView::onLateUpdate() {
    const InventoryManager* inventory = InventoryManager::Instance.get();
    const engine::GameObject* hologram = inventory ? inventory->CreatedObject.get() : nullptr;
    const ObjectPlacing* placing = inventory ? inventory->currentPlacingScript.get() : nullptr;
    Verdict verdict = Verdict::NotPlacing;
    if (hologram && placing)
        verdict = !hologram->activeInHierarchy() ? Verdict::NoPlace
                  : placing->CanLocate           ? Verdict::Fits
                                                 : Verdict::DoesNotFit;
    shown_ = verdict;
    const bool onView = verdict == Verdict::Fits || verdict == Verdict::DoesNotFit;
    const engine::SpritePtr& sign = verdict == Verdict::Fits ? Sprite_Fits : Sprite_DoesNotFit;

    if (engine::SpriteRenderer* marker = Marker.get()) {
        engine::GameObject& g = marker->gameObject();
        if (g.activeSelf() != onView) g.setActive(onView);
        if (onView) {
            marker->sprite = sign;
            engine::Vec3 at = hologram->transform().position();
            if (const engine::Collider* volume = hologram->getComponent<engine::Collider>()) {
                const engine::WorldBounds b = volume->bounds();
                at = {b.center().x, b.max.y, b.center().z};
            }
            g.transform().setPosition(at + engine::Vec3{0, MarkerHeight, 0});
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
