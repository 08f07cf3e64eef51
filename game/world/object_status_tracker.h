#pragma once
// Keeps a one-time world object (a collected money bag, a read note, a box thrown
// away) gone for good: its unique key is stored as 1 when it is removed.
#include <string>

#include "engine/core/component.h"

namespace Vellmora {

class ObjectStatusTracker : public engine::Component {
public:
    std::string ItemUniqueID; ///< empty: not tracked (removal then writes nothing)

    void onStart() override;
    void DestroyObjectForever();
};

} // namespace Vellmora
