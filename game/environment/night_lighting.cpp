/*
 * Follows the clock's isDark with one fade value, night, from which apply derives shadows, fill
 * light, fog and exposure. onStart keeps the current fog as the day colour and takes the clock's
 * state without a fade. onUpdate then calls apply only while night is moving.
 */
#include "game/environment/night_lighting.h"

#include <cmath>

#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/environment/day_night_manager.h"

namespace Vellmora {

namespace {

/// The clock's fade: this share of the gap closes every frame.
constexpr float kFade = 0.02f;

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return a + (b - a) * t;
}

bool isDark() {
    const DayNightManager* clock = DayNightManager::Instance.get();
    return clock && clock->isDark;
}

} // namespace

void NightLighting::onStart() {
    dayFog_ = engine::RenderSettings::fogColor();
    night = isDark() ? 1.0f : 0.0f;
    apply();
}

void NightLighting::onUpdate() {
    const float target = isDark() ? 1.0f : 0.0f;
    if (night == target) return;
    night += (target - night) * kFade;
    // Ends the long tail of the 2 % steps: a full fade snaps after about 308 frames, and only an
    // exact 0 disables the fill light.
    if (std::abs(target - night) < 0.002f) night = target;
    apply();
}

void NightLighting::apply() {
    if (const DayNightManager* clock = DayNightManager::Instance.get())
        if (engine::Light* sun = clock->Sun.get()) sun->shadowStrength = 1.0f - night;
    if (engine::Light* f = fill.get()) {
        f->intensity = fillIntensity * night;
        f->setEnabled(night > 0.0f);
    }
    engine::RenderSettings::setFogColor(mix(dayFog_, nightFog, night));
    engine::RenderSettings::setExposure(1.0f + (nightExposure - 1.0f) * night);
}

} // namespace Vellmora
