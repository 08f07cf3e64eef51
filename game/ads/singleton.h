#pragma once
// A component base for single instances: the first one created registers itself and
// every later one destroys its own scene object, so that a manager kept across scene
// loads is never doubled by the copy in the next scene.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Kelvara {

template <class T> class Singleton : public engine::Component {
public:
    /// The instance survives scene changes (set before the object is created).
    bool dontDestroyOnLoad = false;

    /// The registered instance, or null.
    static T* Instance() { return master.get(); }

    void onAwake() override {
        if (master) {
            // A later copy: it goes, with its object, and does nothing else.
            duplicate_ = true;
            engine::destroy(gameObject());
            return;
        }
        master = static_cast<T*>(this);
        if (dontDestroyOnLoad) engine::dontDestroyOnLoad(gameObject());
        AwakeSingleton();
    }

    void onDestroy() override {
        if (master.get() == this) master = nullptr;
    }

protected:
    /// Called once, after registration, on the registered instance only.
    virtual void AwakeSingleton() {}
    /// False for a later copy that is on its way out: it must not run.
    bool IsRegistered() const { return !duplicate_ && master.get() == this; }

private:
    static inline engine::Ref<T> master;
    bool duplicate_ = false;
};

} // namespace Kelvara
