/*
 * Keeps each object's cached active state in step with its own flag and its ancestors, and wakes
 * or stops components when that state changes. setActive and onParentChanged both end in
 * refreshHierarchyState, which works down the tree from parent to child. While a scene is loading
 * the state is updated but no callbacks run. Templates never count as active, and their components
 * are not registered with a scene.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool isTemplate)
    : name_(std::move(name)), template_(isTemplate), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children are destroyed by the scene before their parent; components go with us.
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warn("object '", name_, "': layer ", layer, " is outside 0 to 31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_.notifyObservers(); // views that cull by layer must see it
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    refreshHierarchyState(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshHierarchyState(bool parentActive) {
    const bool now = activeSelf_ && parentActive && !template_ && !destroying_;
    const bool was = activeInHierarchy_;
    // Stored before the callbacks below, so they already see the new state.
    activeInHierarchy_ = now;
    const bool fire = now != was && scene_ && !scene_->loading() && !template_;
    if (fire) {
        Lifecycle& lc = Engine::current().lifecycle();
        if (now) {
            // Walks by index and reads the size again each time, because a callback may attach
            // components and move the vector's storage. The check inside ends the walk if a
            // callback deactivates the object.
            for (std::size_t i = 0; i < components_.size(); ++i) {
                if (!activeInHierarchy_) break;
                lc.awaken(*components_[i]);
            }
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                // Routines stop even on a component that is not live; delayed invokes are not
                // cancelled here.
                c.stopAllRoutines();
                if (c.live_) lc.goDead(c);
            }
        }
    }
    // Iterates over its own copy, since callbacks may change the child list. Children get the
    // member rather than `now`, which a callback may have made stale.
    const auto children = transform_.children();
    for (Transform* child : children) child->gameObject().refreshHierarchyState(activeInHierarchy_);
}

void GameObject::onParentChanged() {
    const Transform* p = transform_.parent();
    if (p && p->gameObject().scene_ != scene_ && !template_) {
        Scene* target = p->gameObject().scene_;
        // The move comes before the refresh, so that the loading check there is made against the
        // new scene.
        if (target && scene_) scene_->moveTree(*this, *target);
    }
    refreshHierarchyState(p ? p->gameObject().activeInHierarchy_ : true);
}

Component& GameObject::attach(std::unique_ptr<Component> component, std::uint32_t phases,
                              Component* (*cloner)(const Component&)) {
    Component& c = *component;
    c.gameObject_ = this;
    c.phases_ = phases;
    c.cloner_ = cloner;
    components_.push_back(std::move(component));
    if (!template_ && scene_) {
        scene_->registerComponent(c);
        // Comes after the fields are set and the component is registered, because onAwake may
        // already use its object. In a loading scene the waking is left for later.
        if (activeInHierarchy_ && !scene_->loading()) Engine::current().lifecycle().awaken(c);
    }
    return c;
}

void GameObject::collectChildrenComponents(std::vector<Component*>& out, bool includeInactive) const {
    // A template is never active in the hierarchy, so without the last test a search in one would
    // find nothing.
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    for (const auto& c : components_) out.push_back(c.get());
    for (Transform* child : transform_.children())
        child->gameObject().collectChildrenComponents(out, includeInactive);
}

} // namespace engine
