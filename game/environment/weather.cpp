#include "game/environment/weather.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace Vellmora {

void WeatherManager::onStart() {
    weatherChangeTimer = weatherChangeInterval;
    ChangeWeather();
}

void WeatherManager::onUpdate() {
    weatherChangeTimer -= engine::Time::deltaTime();
    if (weatherChangeTimer > 0) return;
    ChangeWeather();
    // The overshoot is dropped: every spell lasts whole intervals of game time.
    weatherChangeTimer = weatherChangeInterval;
}

void WeatherManager::ChangeWeather() {
    // The draw is made even without a rain effect, so that the rest of the game's
    // random sequence does not depend on whether the scene has one.
    const bool rain = engine::Random::range(0, 5) == 0;
    engine::ParticleSystem* drops = rainParticleSystem.get();
    if (!drops) return;
    if (rain)
        drops->play(); // already raining: it keeps raining
    else
        drops->stop(); // drops already falling finish their fall
}

bool WeatherManager::IsRaining() const {
    const engine::ParticleSystem* drops = rainParticleSystem.get();
    return drops && drops->isEmitting();
}

void WaterScript::onStart() {
    if (engine::MeshRenderer* r = getComponent<engine::MeshRenderer>())
        waterMaterial = r->material();
}

void WaterScript::onUpdate() {
    offset.x += speed * engine::Time::deltaTime();
    // The texture repeats, so whole widths change nothing on screen; dropping them keeps
    // the offset small, where a float still moves smoothly after hours of play.
    if (std::isfinite(offset.x)) offset.x -= std::floor(offset.x);
    if (waterMaterial) waterMaterial->setTextureOffset("_MainTex", {offset.x, offset.y});
}

} // namespace Vellmora
