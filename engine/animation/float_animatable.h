#pragma once
// Float tracks of a clip reach components through this interface when the track has no
// setter of its own: every component on the target that implements it receives the
// track's property name and value (a fill amount, a light's intensity, a material
// exposure). Components ignore names they do not know.
#include <string_view>

namespace engine {

class FloatAnimatable {
public:
    virtual ~FloatAnimatable() = default;
    virtual void setAnimatedFloat(std::string_view property, float value) = 0;
};

} // namespace engine
