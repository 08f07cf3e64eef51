/*
 * Owns an object's components and answers typed lookups over them: on the object alone, down its
 * subtree or up through its ancestors. Components enter through addComponent(), which passes
 * attach() the ownership, the phase mask and a copy function made for the concrete type. Lookups
 * test entries of components_ with dynamic_cast and move between objects through their Transforms.
 * The cached activeInHierarchy_ decides what the downward lookups skip and whether Lifecycle wakes
 * a component. The template bodies follow a late include of component.h, since they need Component
 * to be a complete type.
 */
#pragma once
// A named object in a scene: tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// Declared ahead for addComponent(), which derives the phase bits and the copy function from the
// static type T, before the component is handled as a plain Component.
template <class T> constexpr std::uint32_t phaseMask();
template <class T> Component* cloneComponent(const Component&);
} // namespace detail

class GameObject final : public Object {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Component is only forward-declared here and unique_ptr needs the full type to delete one, so
    // the body lives outside the class.
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index, 0 to 31; 0 is "Default".
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// Live components that take trigger reports (onTriggerEnter, Stay or Exit).
    int triggerListeners() const { return triggerListeners_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    /// Part of a template: never active, never updated.
    bool isTemplate() const { return template_; }
    /// Destruction has been requested (it happens at the end of the frame or later).
    bool isBeingDestroyed() const { return destroying_; }

    // The object keeps ownership. The returned reference is good until the component is destroyed;
    // hold a Ref to outlive that.
    template <class T, class... Args> T& addComponent(Args&&... args);
    /// First component of kind T on this object, enabled or not.
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// First T on this object or its descendants (depth first).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <class T> T* getComponentInParent() const;
    // Destroying a component erases its entry and shifts the later ones, so don't keep iterators
    // or indices across a destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend GameObject& instantiate(const GameObject&, Transform*);
    friend class Transform;
    friend class Lifecycle;
    friend class Component;
    GameObject(Scene& scene, std::string name, bool isTemplate);

    // Takes ownership. The cloner remembers the concrete type, which is otherwise lost once the
    // component is held as a Component.
    Component& attach(std::unique_ptr<Component> component, std::uint32_t phases,
                      Component* (*cloner)(const Component&));
    void onParentChanged();
    void refreshHierarchyState(bool parentActive);
    void collectChildrenComponents(std::vector<Component*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // Lifecycle raises it when a trigger component goes live and lowers it when one goes dead.
    int triggerListeners_ = 0;
    bool activeSelf_ = true;
    // Starts false, and Lifecycle::awaken() does nothing for the object's components while it is.
    bool activeInHierarchy_ = false;
    bool template_ = false;
    // Lifecycle::destroyNow() sets this first and returns early when it is already set, so a tree
    // is torn down once.
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    std::size_t sceneIndex_ = 0;
    Transform transform_;
    // Declared after transform_, so it is destroyed first and component destructors still find the
    // transform alive.
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component");
    static_assert(std::is_copy_constructible_v<T>,
                  "components are copied with templates: keep them copy-constructible");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which empties c; the component itself stays at the same address.
    T& ref = *c;
    attach(std::move(c), detail::phaseMask<T>(), &detail::cloneComponent<T>);
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    // The first match in list order wins. T may also be a base class or an interface, since the
    // cast looks at the dynamic type.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_ || template_)
        if (T* t = getComponent<T>()) return t;
    // Depth first: with children A and B, a match on A's own child is found before one on B.
    for (Transform* child : transform_.children()) {
        const GameObject& g = child->gameObject();
        // Skips the whole subtree, not just this object. Templates are never active, so they are
        // let through explicitly.
        if (!includeInactive && !g.activeInHierarchy_ && !g.template_) continue;
        if (T* t = g.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    // Gathers untyped components first, so the tree walk itself need not be a template; the type
    // filter follows.
    collectChildrenComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    // Starts at this object and ignores active state, so a component on an inactive ancestor is
    // found too.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
