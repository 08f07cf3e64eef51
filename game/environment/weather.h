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
    /// Draws 0 to 4: rain on 0, dry otherwise, whatever the weather was.
    void ChangeWeather();
    /// Whether drops are being made now (a stopped rain's last drops still fall).
    bool IsRaining() const;
};

class WaterScript : public engine::Component {
public:
    /// Texture widths per second; 0 freezes the water, a negative speed reverses it.
    float speed = 0.5f;
    /// The surface's own copy of its renderer's material.
    std::shared_ptr<engine::Material> waterMaterial;
    /// The texture offset; x stays within one texture width.
    engine::Vec2 offset{0, 0};

    void onStart() override;
    void onUpdate() override;
};

} // namespace Vellmora
