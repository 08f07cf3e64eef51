/*
 * Stores the scene's ambient light, fog, sky, sun and exposure in one State per engine. Setters
 * for colours and numbers refuse non-finite input with a warning and keep the old value; finite
 * numbers are then clamped. The sun and the fill light are looked up afresh on each call, from the
 * named light and the registry of enabled lights, so they follow lights being switched on and off.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"

namespace engine::RenderSettings {

namespace {
struct State {
    AmbientMode mode = AmbientMode::Trilight;
    Color light = Color::white();
    Color sky = Color(0.56f, 0.66f, 0.82f);
    Color equator = Color(0.60f, 0.55f, 0.48f);
    Color ground = Color(0.34f, 0.30f, 0.26f);
    float intensity = 1.0f;
    bool fog = false;
    Color fogColor = Color(0.74f, 0.80f, 0.86f);
    float fogDensity = 0.01f;
    MaterialPtr skybox = std::make_shared<Material>("Sky");
    Ref<Light> sun;
    float exposure = 1.0f;
};
/// Each engine has its own: a new game starts from the defaults.
State& state() {
    return Engine::current().settings<State>();
}
bool finiteColor(Color c, const char* what) {
    if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a))
        return true;
    log::warn("RenderSettings: refused a non-finite ", what);
    return false;
}
} // namespace

AmbientMode ambientMode() {
    return state().mode;
}
void setAmbientMode(AmbientMode mode) {
    state().mode = mode;
}
Color ambientLight() {
    return state().light;
}
void setAmbientLight(Color c) {
    if (finiteColor(c, "ambient colour")) state().light = c;
}
Color ambientSkyColor() {
    return state().sky;
}
void setAmbientSkyColor(Color c) {
    if (finiteColor(c, "ambient sky colour")) state().sky = c;
}
Color ambientEquatorColor() {
    return state().equator;
}
void setAmbientEquatorColor(Color c) {
    if (finiteColor(c, "ambient equator colour")) state().equator = c;
}
Color ambientGroundColor() {
    return state().ground;
}
void setAmbientGroundColor(Color c) {
    if (finiteColor(c, "ambient ground colour")) state().ground = c;
}
float ambientIntensity() {
    return state().intensity;
}
void setAmbientIntensity(float v) {
    if (!std::isfinite(v)) {
        log::warn("RenderSettings: refused a non-finite ambient intensity");
        return;
    }
    // Out-of-range values are pulled in, not refused: 12 becomes 8 and -1 becomes 0. The check
    // above has to come first, as clamp would let NaN through.
    state().intensity = std::clamp(v, 0.0f, 8.0f);
}

bool fog() {
    return state().fog;
}
void setFog(bool on) {
    state().fog = on;
}
Color fogColor() {
    return state().fogColor;
}
void setFogColor(Color c) {
    if (finiteColor(c, "fog colour")) state().fogColor = c;
}
float fogDensity() {
    return state().fogDensity;
}
void setFogDensity(float v) {
    if (!std::isfinite(v)) {
        log::warn("RenderSettings: refused a non-finite fog density");
        return;
    }
    state().fogDensity = std::clamp(v, 0.0f, 1.0f);
}

MaterialPtr skybox() {
    return state().skybox;
}
void setSkybox(MaterialPtr m) {
    state().skybox = std::move(m);
}

Light* sun() {
    // A named light that is switched off is passed over but stays stored, so it is the sun again
    // once enabled.
    if (Light* l = state().sun.get(); l && l->isActiveAndEnabled()) return l;
    for (Light* l : RenderRegistry::instance().lights())
        if (l->type == Light::Type::Directional) return l;
    return nullptr;
}
void setSun(Light* light) {
    state().sun = light;
}

// Depends on sun(): with directional lights A and B enabled in that order and no sun named, A is
// the sun and B can be the fill; naming B as the sun makes A the candidate.
Light* fillLight() {
    const Light* theSun = sun();
    for (Light* l : RenderRegistry::instance().lights())
        if (l != theSun && l->type == Light::Type::Directional && l->givesLight()) return l;
    return nullptr;
}

float exposure() {
    return state().exposure;
}
void setExposure(float v) {
    if (!std::isfinite(v)) {
        log::warn("RenderSettings: refused a non-finite exposure");
        return;
    }
    state().exposure = std::clamp(v, 0.25f, 4.0f);
}

void reset() {
    // Builds a fresh State, which also forgets the named sun and makes a new sky material, so
    // changes made to the old material do not carry over.
    state() = State{};
}

} // namespace engine::RenderSettings
