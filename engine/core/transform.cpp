/*
 * Keeps the placement tree. Setters store local values and mark the subtree dirty; the world
 * getters rebuild their cached values on the next read, asking the parent first. World-space
 * setters convert into the parent's space and then go through the local ones. Non-finite input is
 * logged and dropped, so the old value stays. Re-parenting keeps the parent pointer and the
 * parent's child list in step, and can recompute the local values to hold the world placement.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// An all-zero quaternion is refused too: it has no length to normalize by and describes no
// orientation.
bool finiteQuat(const Quat& q) {
    return q.finite() && (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 0);
}
} // namespace

void Transform::markDirty() {
    // Children's world placement depends on ours: mark the whole subtree.
    dirty_ = true;
    // Raised even when the transform was already dirty, so changes made between two reads are all
    // counted. Observers are told before the children are marked, so a child's world values read
    // inside the callback can still be the old ones.
    ++version_;
    notifyObservers();
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::notifyObservers() {
    // Walks the live list, so a callback must not add or remove observers of this transform.
    for (TransformObserver* o : observers_)
        o->transformChanged();
}

void Transform::addObserver(TransformObserver& o) {
    if (std::find(observers_.begin(), observers_.end(), &o) == observers_.end())
        observers_.push_back(&o);
}

void Transform::removeObserver(TransformObserver& o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &o), observers_.end());
}

void Transform::updateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // These getters refresh the parent first, recursing up to the nearest clean ancestor or
        // the root.
        const Quat pr = parent_->rotation();
        const Vec3 ps = parent_->lossyScale();
        worldRotation_ = (pr * localRotation_).normalized();
        worldScale_ = scale(ps, localScale_);
        worldMatrix_ =
            parent_->localToWorldMatrix() * Mat4::trs(localPosition_, localRotation_, localScale_);
        // Taken from the matrix so that the parent's rotation and scale apply: local (1, 0, 0)
        // under an unrotated parent at (5, 0, 0) with scale 2 lands at (7, 0, 0).
        worldPosition_ = {worldMatrix_.at(0, 3), worldMatrix_.at(1, 3), worldMatrix_.at(2, 3)};
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldMatrix_ = Mat4::trs(localPosition_, localRotation_, localScale_);
    }
    dirty_ = false;
}

Vec3 Transform::position() const {
    updateWorld();
    return worldPosition_;
}
Quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    updateWorld();
    return worldScale_;
}
// Refers to the cache, which the next read after a change overwrites; copy it to keep the old
// matrix.
const Mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return worldMatrix_;
}

void Transform::setLocalPosition(Vec3 p) {
    if (!p.finite()) {
        log::warn("transform of '", owner_->name(), "': refused a non-finite position");
        return;
    }
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    if (!finiteQuat(q)) {
        log::warn("transform of '", owner_->name(), "': refused a non-finite rotation");
        return;
    }
    localRotation_ = q.normalized();
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    if (!s.finite()) {
        log::warn("transform of '", owner_->name(), "': refused a non-finite scale");
        return;
    }
    localScale_ = s;
    markDirty();
}

void Transform::setLocalPoses(std::span<const LocalPose> poses) {
    const auto applies = [](const LocalPose& p) {
        return p.position.finite() || finiteQuat(p.rotation);
    };
    // All values are written before anything is marked, so observers first hear of the change when
    // the whole pose is in.
    for (const LocalPose& p : poses) {
        Transform& t = *p.transform;
        if (p.position.finite())
            t.localPosition_ = p.position;
        else
            log::warn("transform of '", t.owner_->name(), "': refused a non-finite position");
        if (finiteQuat(p.rotation))
            t.localRotation_ = p.rotation.normalized();
        else
            log::warn("transform of '", t.owner_->name(), "': refused a non-finite rotation");
    }
    // Each subtree once: a transform under another that was set is marked with it.
    for (const LocalPose& p : poses) {
        if (!applies(p)) continue;
        bool under = false;
        // Searches the ancestors for one that is marked anyway. If a hip, knee and foot in one
        // chain are all set, only the hip calls markDirty, which reaches the other two. An entry
        // refused in both parts marks nothing, so it does not count as an ancestor here.
        for (const Transform* a = p.transform->parent_; a && !under; a = a->parent_)
            for (const LocalPose& q : poses)
                if (q.transform == a && applies(q)) under = true;
        if (!under) p.transform->markDirty();
    }
}

void Transform::setPosition(Vec3 p) {
    if (!p.finite()) {
        log::warn("transform of '", owner_->name(), "': refused a non-finite position");
        return;
    }
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}
void Transform::setRotation(const Quat& q) {
    if (!finiteQuat(q)) {
        log::warn("transform of '", owner_->name(), "': refused a non-finite rotation");
        return;
    }
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q.normalized() : q);
}
void Transform::setPositionAndRotation(Vec3 p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    // Exact for rotation and positive scale; avoids a full matrix inverse.
    const Vec3 s = lossyScale();
    // Undoes translation, then rotation, then scale. For a transform at (1, 0, 0), unrotated, with
    // scale 2, the point (5, 0, 0) gives (2, 0, 0). An axis scaled to zero yields 0 instead of a
    // division by zero.
    const Vec3 local = rotation().inverse() * (p - position());
    return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
            s.z != 0 ? local.z / s.z : 0};
}

void Transform::translate(Vec3 d, Space space) {
    // The offset is turned but not scaled, so a Self step of 1 is one world unit at any scale.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        setLocalRotation(localRotation_ * Quat::angleAxis(degrees, axis));
    } else {
        setRotation(Quat::angleAxis(degrees, axis) * rotation());
    }
}

void Transform::rotate(Vec3 e, Space space) {
    const Quat q = Quat::euler(e);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 d = worldPoint - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation is kept.
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child; setParent relies on that to refuse
    // parenting to itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name, so a dead end under one moves on to the next.
            if (Transform* r = c->find(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        log::warn("transform of '", owner_->name(), "': refused to parent it under its own child");
        return;
    }
    // Read before detaching: a dirty transform would otherwise be rebuilt without its old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            // The fields are written directly, not through the setters, so the one markDirty below
            // covers all three. A world scale of 6 under a parent scale of 2 becomes a local 3.
            localPosition_ = parent_->inverseTransformPoint(wp);
            localRotation_ = (parent_->rotation().inverse() * wr).normalized();
            const Vec3 ps = parent_->lossyScale();
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                           ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    markDirty();
    owner_->onParentChanged();
}

} // namespace engine
