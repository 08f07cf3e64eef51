#pragma once
// Placement of a game object: local position, rotation and scale under an optional
// parent. World values are cached and recomputed lazily after a change.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/mat4.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

/// Told when a transform's world placement changes (directly or through a parent) and
/// when its object moves to another layer: what a renderer or a physics world keeps
/// of the object must be brought up to date. Called inside the setter, before the new
/// values are read: note the change and read later.
class TransformObserver {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformObserver() = default;
};

class Transform;

/// A transform's new local position and rotation, for Transform::setLocalPoses.
struct LocalPose {
    Transform* transform;
    Vec3 position;
    Quat rotation;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world placement is kept, otherwise the
    /// local values are kept. A null parent makes the object a root. Refuses cycles.
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;
    Transform& root();
    /// Child by name, or by a path such as "Panel/Text".
    Transform* find(std::string_view path) const;

    // Local placement
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    /// Sets several transforms' local positions and rotations, as setting each in turn
    /// would, but tells each transform moved by them of the change once: a rig's bones
    /// are each changed once a frame, not once for every bone above them. Non-finite
    /// values are refused as by the single setters.
    static void setLocalPoses(std::span<const LocalPose> poses);

    // World placement
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(const Quat& q);
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(Vec3 p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vec3 transformPoint(Vec3 p) const { return localToWorldMatrix().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    /// Grows whenever the world placement of this transform changes (also through a
    /// parent). Physics and rendering compare it to notice moves made in code.
    std::uint64_t version() const { return version_; }

    /// `o` is told of every change until removed; it must be removed before it goes.
    void addObserver(TransformObserver& o);
    void removeObserver(TransformObserver& o);

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;
    friend GameObject& instantiate(const GameObject&, Transform*);
    void markDirty();
    void notifyObservers();
    void updateWorld() const;
    void detachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformObserver*> observers_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable Mat4 worldMatrix_{};
    std::uint64_t version_ = 1;
};

} // namespace engine
