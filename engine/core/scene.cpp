/*
 * Keeps a scene's objects in slot lists and creates, copies, moves and tears down object trees
 * over them. Objects enter a list through adopt and leave through release, and each one stores its
 * own slot index, so removal needs no search: the slot becomes null and compact later closes the
 * gaps in order. Components stay owned by their objects; the scene holds plain pointers to them in
 * a parallel list that works the same way. instantiate builds a whole copy before anything in it
 * comes to life, and moveTree carries a tree between two scenes by releasing and adopting object
 * by object.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Teardown empties the lists, so running it again on a scene that was already emptied finds
// nothing to destroy.
Scene::~Scene() {
    destroyEverything();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    // A child of a template is itself a template: it goes into templates_ and is not counted as a
    // live object.
    const bool inTemplate = parent && parent->gameObject().isTemplate();
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name), inTemplate));
    GameObject& ref = adopt(std::move(go));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.transform_.markDirty();
    }
    const Transform* p = ref.transform_.parent();
    // Must follow the linking above, because the active state comes from the parent; a root counts
    // as having an active parent.
    ref.refreshHierarchyState(p ? p->gameObject().activeInHierarchy_ : true);
    return ref;
}

GameObject& Scene::createTemplate(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name), true));
    return adopt(std::move(go));
}

// Takes ownership and records the slot. The index is read before the push, so it equals the
// position the object is about to occupy.
GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    ref.scene_ = this;
    if (ref.template_) {
        ref.sceneIndex_ = templates_.size();
        templates_.push_back(std::move(object));
    } else {
        ref.sceneIndex_ = objects_.size();
        objects_.push_back(std::move(object));
        ++liveObjects_;
    }
    return ref;
}

// Hands ownership to the caller, who destroys the object by dropping the result. The slot is left
// null so that the indices of the other objects stay right. An object that is not at its recorded
// slot in this scene gives an empty pointer and changes nothing.
std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    auto& list = object.template_ ? templates_ : objects_;
    if (object.sceneIndex_ >= list.size() || list[object.sceneIndex_].get() != &object) return {};
    std::unique_ptr<GameObject> owned = std::move(list[object.sceneIndex_]);
    if (!object.template_) {
        --liveObjects_;
        ++deadSlots_;
    }
    // Compacts only when dead slots are both numerous and the majority: 65 dead of 100 slots
    // qualifies (130 > 100), 65 dead of 200 does not. Never during teardown, which walks the list
    // by index.
    if (!tearingDown_ && deadSlots_ > 64 && deadSlots_ * 2 > objects_.size()) compact();
    return owned;
}

void Scene::registerComponent(Component& c) {
    c.sceneSlot_ = components_.size();
    components_.push_back(&c);
}

// The pointer check keeps a stale index from clearing another component's slot. Afterwards the
// index is the largest size_t, so a second call fails the range check and does nothing.
void Scene::unregisterComponent(Component& c) {
    if (c.sceneSlot_ < components_.size() && components_[c.sceneSlot_] == &c) {
        components_[c.sceneSlot_] = nullptr;
        ++deadComponents_;
    }
    c.sceneSlot_ = static_cast<std::size_t>(-1);
    if (!tearingDown_ && deadComponents_ > 256 && deadComponents_ * 2 > components_.size())
        compact();
}

// Packs both lists in place, whichever one caused the call, and rewrites the stored indices. Order
// is kept, since searches and awakening follow it: with slots A, null, B, object B moves to index
// 1 and the list shrinks to two.
void Scene::compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        objects_[r]->sceneIndex_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
    deadSlots_ = 0;
    w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->sceneSlot_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
    deadComponents_ = 0;
}

// Walks the tree with an explicit stack. The objects stay at the same address, so pointers to them
// and the links between their transforms survive the move; only the scene, slot indices and
// component registration change.
void Scene::moveTree(GameObject& object, Scene& to) {
    if (&to == this) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            unregisterComponent(*c);
        std::unique_ptr<GameObject> owned = release(*g);
        if (!owned) continue;
        to.adopt(std::move(owned));
        for (auto& c : g->components_)
            to.registerComponent(*c);
        for (Transform* child : g->transform_.children())
            stack.push_back(&child->gameObject());
    }
}

void Scene::destroyEverything() {
    Engine* engine = Engine::currentOrNull();
    tearingDown_ = true;
    // Indexed, with the size read again each round, because destruction can run code that adds
    // objects and reallocates the list. Only roots are destroyed here; children are left to their
    // root.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g || g->transform_.parent()) continue;
        if (engine)
            engine->lifecycle().destroyNow(*g);
        else
            objects_[i].reset();
    }
    objects_.clear();
    components_.clear();
    templates_.clear();
    // The counters restart from zero because a scene can go on being used after this, as the
    // persistent one does.
    liveObjects_ = 0;
    deadSlots_ = 0;
    deadComponents_ = 0;
    tearingDown_ = false;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (g && !g->transform_.parent()) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Scene::allObjects() const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (g) out.push_back(g.get());
    return out;
}

// Without a slash, the name matches an active object at any depth. With one, the first part must
// name a root: "Root/Child/Leaf" looks for root "Root", then asks its transform for "Child/Leaf".
// If that fails, the search goes on to later roots of the same name.
GameObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& g : objects_) {
        if (!g || !g->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) {
            if (g->name_ == head) return g.get();
        } else if (!g->transform_.parent() && g->name_ == head) {
            if (Transform* t = g->transform_.find(path.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
    }
    return nullptr;
}

void Scene::finishLoading() {
    loading_ = false;
    Lifecycle& lc = Engine::current().lifecycle();
    // Every object exists now; awake them in creation order.
    awakening_ = true;
    // Awakening may create objects or add components, so both loops use indices and read the size
    // again; what is appended meanwhile is visited too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g || !g->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < g->components_.size(); ++k) {
            // An earlier component may have deactivated the object while awakening; the remaining
            // ones are then not awoken here.
            if (!g->activeInHierarchy_) break;
            lc.awaken(*g->components_[k]);
        }
    }
    awakening_ = false;
    std::vector<Ref<GameObject>> kept;
    // awakening_ is already false, so the calls below move at once instead of queuing again. An
    // object destroyed meanwhile gives null, and one asked for twice is found in the persistent
    // scene the second time and left there.
    kept.swap(keepAfterAwake_);
    for (const Ref<GameObject>& k : kept)
        if (GameObject* g = k.get()) dontDestroyOnLoad(*g);
}

// ---- copies ------------------------------------------------------------------------

namespace {

// Translates handles while components are cloned. A handle outside the copied tree comes back
// unchanged, so the copy keeps pointing at the same outside object.
class MapRemap final : public detail::CloneRemap {
public:
    std::unordered_map<std::uint64_t, Handle> table;
    Handle map(Handle source) const override {
        auto it = table.find(source.key());
        return it == table.end() ? source : it->second;
    }
};

struct CopyPlan {
    std::vector<const GameObject*> sources; ///< pre-order
    std::vector<GameObject*> copies;
};

// Parents come before their children, which instantiate needs in order to find a parent's copy
// when it reaches the child.
void collect(const GameObject& g, std::vector<const GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform().children())
        collect(c->gameObject(), out);
}

/// Where the copy being made stands, when its maker said so: it is put there before it
/// comes to life, so that its colliders, bodies and first callbacks never see it at the
/// original's place (a thousand copies of one template would all meet there first).
struct CopyPlacement {
    Vec3 position;
    Quat rotation;
};
// Carries the placement from one instantiate overload to the other; it points at a local of the
// caller and is null otherwise.
const CopyPlacement* g_copyPlacement = nullptr;

} // namespace

GameObject& instantiate(const GameObject& original, Vec3 position, const Quat& rotation,
                        Transform* parent) {
    const CopyPlacement at{position, rotation};
    g_copyPlacement = &at;
    return instantiate(original, parent);
}

GameObject& instantiate(const GameObject& original, Transform* parent) {
    // Cleared on entry, so that a nested instantiate, from a callback of this copy, does not take
    // over this placement.
    const CopyPlacement* placement = std::exchange(g_copyPlacement, nullptr);
    Engine& engine = Engine::current();
    Scene* scene = parent ? parent->gameObject().scene() : engine.scenes().activeScene();
    if (!scene) scene = original.scene();

    std::vector<const GameObject*> sources;
    collect(original, sources);

    MapRemap remap;
    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    std::unordered_map<const GameObject*, GameObject*> objectCopy;

    // 1. The objects of the tree, without components, inactive in spirit until step 4.
    for (const GameObject* src : sources) {
        std::unique_ptr<GameObject> go(new GameObject(*scene, src->name(), false));
        GameObject& g = scene->adopt(std::move(go));
        g.tag_ = src->tag_;
        g.layer_ = src->layer_;
        g.activeSelf_ = src->activeSelf_;
        g.transform_.localPosition_ = src->transform_.localPosition_;
        g.transform_.localRotation_ = src->transform_.localRotation_;
        g.transform_.localScale_ = src->transform_.localScale_;
        if (src != &original) {
            // The root of the copy is linked later, in step 4, once its new parent is known.
            GameObject* p = objectCopy.at(&src->transform_.parent()->gameObject());
            g.transform_.parent_ = &p->transform_;
            p->transform_.children_.push_back(&g.transform_);
        }
        objectCopy[src] = &g;
        copies.push_back(&g);
        remap.table[src->handle().key()] = g.handle();
    }

    // 2. Handles for every component copy, so that references between them remap.
    std::vector<Handle> reserved;
    // All handles are reserved before any cloning, because a component may refer to one that is
    // cloned after it. Step 3 walks in the same order and advances k for skipped components too,
    // which keeps the pairs aligned.
    for (const GameObject* src : sources)
        for (const auto& c : src->components()) {
            const Handle h = ObjectTable::reserve();
            reserved.push_back(h);
            remap.table[c->handle().key()] = h;
        }

    // 3. Copy the components with every reference inside the tree remapped.
    std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> made;
    {
        const detail::CloneRemap* previous = detail::g_cloneRemap;
        // The remap is a local reached through a global, so the previous value is put back after
        // cloning; this also lets clonings nest.
        detail::g_cloneRemap = &remap;
        std::size_t k = 0;
        for (std::size_t i = 0; i < sources.size(); ++i)
            for (const auto& c : sources[i]->components()) {
                const Handle h = reserved[k++];
                // A component without a cloner is left out of the copy and its reserved handle is
                // given back.
                if (!c->cloner_) {
                    ObjectTable::remove(h);
                    continue;
                }
                ObjectTable::setNextHandle(h);
                std::unique_ptr<Component> cc(c->cloner_(*c));
                made.emplace_back(copies[i], std::move(cc));
            }
        detail::g_cloneRemap = previous;
    }
    for (auto& [g, c] : made) {
        Component& ref = *c;
        ref.gameObject_ = g;
        g->components_.push_back(std::move(c));
        scene->registerComponent(ref);
    }

    // 4. Place the copy, then bring the tree to life.
    GameObject& root = *copies.front();
    root.transform_.markDirty();
    if (parent) {
        root.transform_.parent_ = parent;
        parent->children_.push_back(&root.transform_);
        root.transform_.markDirty();
    } else if (original.transform_.parent()) {
        // A child copied to the root keeps its world placement.
        root.transform_.localPosition_ = original.transform_.position();
        root.transform_.localRotation_ = original.transform_.rotation();
        root.transform_.localScale_ = original.transform_.lossyScale();
        root.transform_.markDirty();
    }
    if (placement) {
        root.transform_.setPosition(placement->position);
        root.transform_.setRotation(placement->rotation);
    }
    const Transform* p = root.transform_.parent();
    // Comes last because it activates the tree: components, links and placement must be complete
    // by then. Under an inactive parent the copy stays inactive.
    root.refreshHierarchyState(p ? p->gameObject().activeInHierarchy_ : true);
    return root;
}

void destroy(GameObject& object, float delay) {
    Engine& e = Engine::current();
    if (object.isTemplate() && !object.transform().parent()) {
        // Templates are not part of the frame: drop them at once.
        if (Scene* s = object.scene()) auto owned = s->release(object);
        return;
    }
    // The deadline is in game time, and a negative delay counts as zero: at 10 s with a delay of
    // 2.5 it is 12.5 s.
    e.lifecycle().requestDestroy(object, e.clock().time() + std::max(0.0f, delay));
}

void destroy(Component& component, float delay) {
    Engine& e = Engine::current();
    e.lifecycle().requestDestroy(component, e.clock().time() + std::max(0.0f, delay));
}

void dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even when a child was passed.
    GameObject& root = object.transform().root().gameObject();
    Scene& persistent = Engine::current().scenes().persistentScene();
    Scene* from = root.scene();
    if (!from || from == &persistent) return;
    if (from->awakening_) {
        from->keepAfterAwake_.emplace_back(root);
        return;
    }
    from->moveTree(root, persistent);
}

} // namespace engine
