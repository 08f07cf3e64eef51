#pragma once
// The one component of a scene that implements a small interface, published by the
// component when it is created and withdrawn when it goes. A lower folder reaches a
// higher one only through such an interface, declared in the lower folder.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Vellmora {

template <class Interface> class Published {
public:
    /// The published implementation, or null once it is gone (or was never there).
    static Interface* Get() { return dynamic_cast<Interface*>(slot_.get()); }
    static void Publish(engine::Component& implementation) { slot_ = &implementation; }
    static void Withdraw(const engine::Component& implementation) {
        if (slot_.get() == &implementation) slot_ = nullptr;
    }

private:
    static inline engine::Ref<engine::Component> slot_;
};

} // namespace Vellmora
