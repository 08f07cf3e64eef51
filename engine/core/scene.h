#pragma once
// A scene: the game objects it owns, its templates, and searches over them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quat.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Creates an active object, a root unless `parent` is given.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// Creates the root of a template: an inactive tree outside the scene that
    /// instantiate() copies. Build its children with createObject(name, &root.transform()).
    GameObject& createTemplate(std::string name);

    std::vector<GameObject*> rootObjects() const;
    /// First active object with this name (or the path "Root/Child").
    GameObject* find(std::string_view nameOrPath) const;
    /// Every live object, in creation order (inactive ones included).
    std::vector<GameObject*> allObjects() const;

    /// Components of kind T in creation order; inactive objects skipped unless asked.
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;

    /// True while the scene is being built: objects wait to be awoken together.
    bool loading() const { return loading_; }
    /// Ends the build: awakes and enables every active object in creation order.
    void finishLoading();

    std::size_t objectCount() const { return liveObjects_; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend GameObject& instantiate(const GameObject&, Transform*);
    friend void destroy(GameObject&, float);
    friend void dontDestroyOnLoad(GameObject&);
    GameObject& adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject& object);
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void compact();
    void destroyEverything();
    /// Moves an object and its descendants (and their components) to another scene.
    void moveTree(GameObject& object, Scene& to);

    std::string name_;
    int buildIndex_;
    bool loading_ = false;
    /// finishLoading is awaking the objects: a move to the kept scene waits for its end,
    /// so that the objects after the moved one in the list are awoken too.
    bool awakening_ = false;
    std::vector<Ref<GameObject>> keepAfterAwake_;
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_; ///< creation order, null where destroyed
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Component*> components_; ///< creation order, null where destroyed
    std::size_t liveObjects_ = 0;
    std::size_t deadSlots_ = 0;
    std::size_t deadComponents_ = 0;
};

/// Copies `original` (a template or a live object) with its whole tree into the scene
/// of `parent`, or the active scene. References inside the tree point at the copies.
GameObject& instantiate(const GameObject& original, Vec3 position, const Quat& rotation,
                        Transform* parent = nullptr);
/// Copies keeping the original's local placement under `parent` (or its world placement
/// as a root).
GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

/// Destroys at the end of this frame, or after `delay` seconds of game time.
void destroy(GameObject& object, float delay = 0.0f);
void destroy(Component& component, float delay = 0.0f);
/// Keeps the object's root across scene loads. Asked while its scene's objects are being
/// awoken (from an onAwake), the move happens once they all are.
void dontDestroyOnLoad(GameObject& object);

template <class T> std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T> T* Scene::findObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (!c) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

} // namespace engine
