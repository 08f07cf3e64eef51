#pragma once
// Rain that comes and goes at random, and water that flows by scrolling its texture.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class WeatherManager : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> rainParticleSystem;
    float weatherChangeTimer = 0;
    float weatherChangeInterval = 10;

    void onStart() override;
    void onUpdate() override;
    void ChangeWeather();
};

class WaterScript : public engine::Component {
public:
    float speed = 0.5f;
    std::shared_ptr<engine::Material> waterMaterial;
    engine::Vec2 offset{0, 0};

    void onStart() override;
    void onUpdate() override;
};

} // namespace Vellmora
