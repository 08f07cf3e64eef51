#pragma once
// Lights: a directional sun (the first enabled one is the scene's sun unless
// RenderSettings names another) and point lamps with a range. Intensity <= 0 gives
// no light; disabling the component turns the light off.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point };

    Light() = default;
    explicit Light(Type t, Color c = Color::white(), float i = 1.0f)
        : type(t), color(c), intensity(i) {}

    Type type = Type::Point;
    Color color = Color::white();
    /// Multiplies the colour; <= 0 (or not finite) means no light.
    float intensity = 1.0f;
    /// Point lights: distance in world units at which the light has faded to nothing.
    float range = 10.0f;
    /// Directional lights: whether the sun casts shadows (when the quality level has them).
    bool shadows = true;
    /// How dark the sun's shadows are, 0 (none) to 1 (all of its light held back): a
    /// sun fading at dusk can let its shadows go before its light.
    float shadowStrength = 1.0f;
    /// Directional fill lights: shine the way each camera looks (a little downwards)
    /// instead of along the light's own forward, so that whatever the player faces is
    /// lit from the front.
    bool followsView = false;

    /// Lights, and only those that actually give light.
    bool givesLight() const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
