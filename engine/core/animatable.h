#pragma once
// What animation tracks can drive on components that belong to other modules
// (a widget's or a sprite's colour) without the animation module knowing them.
#include "engine/math/vec.h"

namespace engine {

class ColorAnimatable {
public:
    virtual ~ColorAnimatable() = default;
    virtual Color animatedColor() const = 0;
    virtual void setAnimatedColor(Color c) = 0;
};

} // namespace engine
