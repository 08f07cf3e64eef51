/*
 * Keeps a box collider's size finite and non-negative and its centre finite. A refused value is
 * logged and dropped, so the previous one stays, and only an accepted setter call goes on to
 * notifyShapeChanged.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Zero passes, so a flat box is legal here; computeGeom later raises each half extent to its
// minimum.
bool validSize(Vec3 s) {
    return s.finite() && s.x >= 0 && s.y >= 0 && s.z >= 0;
}
} // namespace

// The arguments are judged separately: a refused size leaves the 1, 1, 1 default while a good
// centre is still kept.
BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(Shape::Box) {
    if (validSize(size))
        size_ = size;
    else
        log::warn("physics: box collider refused a non-finite or negative size");
    if (center.finite())
        center_ = center;
    else
        log::warn("physics: box collider refused a non-finite center");
}

void BoxCollider::setCenter(Vec3 center) {
    if (!center.finite()) {
        log::warn("physics: box collider of '", gameObject().name(),
                  "' refused a non-finite center");
        return;
    }
    center_ = center;
    notifyShapeChanged();
}

void BoxCollider::setSize(Vec3 size) {
    if (!validSize(size)) {
        log::warn("physics: box collider of '", gameObject().name(),
                  "' refused a non-finite or negative size");
        return;
    }
    size_ = size;
    notifyShapeChanged();
}

} // namespace engine
