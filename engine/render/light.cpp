/*
 * Enters lights in the shared RenderRegistry while they are enabled, and tells which of them can
 * light anything.
 */
#include "engine/render/light.h"

#include <cmath>

#include "engine/render/render_registry.h"

namespace engine {

// NaN would slip past `<= 0.0f`, hence isfinite; range counts for point lights only.
bool Light::givesLight() const {
    if (!isActiveAndEnabled() || !std::isfinite(intensity) || intensity <= 0.0f) return false;
    if (type == Type::Point && !(std::isfinite(range) && range > 0.0f)) return false;
    return color.r > 0 || color.g > 0 || color.b > 0;
}

void Light::onEnable() { RenderRegistry::instance().add(*this); }
void Light::onDisable() { RenderRegistry::instance().remove(*this); }

} // namespace engine
