// Rain over the town and the fountain's flowing water. The rain falls from a box that
// hangs above the player, so it is wherever the player looks; roofs and the ground
// stop the drops, so none falls inside a building.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/store/store_parts.h"
#include "content/town/town_plan.h"
#include "engine/core/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/environment/weather.h"

namespace Vellmora::content {

namespace {

constexpr float kRainHeight = 11.0f; ///< above the player's feet
constexpr float kTau = 6.2831853f;

/// Faint light ripples on white (the water's colour tints them), repeating in both
/// directions so that a scrolled texture has no seam.
engine::TexturePtr rippleTexture() {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
            const float wave = std::sin(kTau * (3 * u + std::sin(kTau * 2 * v) * 0.15f)) +
                               0.6f * std::sin(kTau * (5 * u - 2 * v));
            const float shade = 0.86f + 0.07f * wave;
            const auto c =
                static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255));
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = p[1] = c;
            p[2] = static_cast<std::uint8_t>(std::min(255, c + 12));
            p[3] = 255;
        }
    auto t = std::make_shared<engine::Texture>(n, n, std::move(px));
    t->name = "water ripples";
    return t;
}

/// The roofs of the town's buildings and the ground.
std::vector<engine::Bounds> rainShelters() {
    std::vector<engine::Bounds> out;
    for (const town::Building& b : town::kBuildings) {
        // From the floor to the eaves: a drop over the roof ends where the roof starts.
        const float top = b.height + 0.3f;
        out.push_back({{(b.minX + b.maxX) * 0.5f, top * 0.5f, (b.minZ + b.maxZ) * 0.5f},
                       {(b.maxX - b.minX) * 0.5f, top * 0.5f, (b.maxZ - b.minZ) * 0.5f}});
    }
    const float half = town::kTownHalf + 40.0f;
    out.push_back({{0, town::kGroundTop - 5.0f, 0}, {half, 5.0f, half}});
    return out;
}

void buildRain(engine::Scene& scene, const PlayerRig& player, WeatherManager& weather) {
    engine::GameObject& go = scene.createObject("Rain");
    if (player.player) go.transform().setParent(&player.player->transform(), false);
    go.transform().setLocalPosition({0, kRainHeight, 0});
    // The map looks down from above: it shows the town, not the weather.
    go.setLayer(engine::Layers::nameToLayer("TransparentFX"));
    engine::ParticleSystem& rain = go.addComponent<engine::ParticleSystem>();
    // Dense near the player, where drops are seen; the box moves with them.
    rain.emitterSize = {30, 0.5f, 30};
    rain.emissionRate = 5000;
    rain.dropSpeed = 13;
    rain.speedJitter = 2;
    rain.wind = {0.8f, 0, 0.3f};
    rain.lifetime = 1.4f;
    rain.dropLength = 0.7f;
    rain.dropWidth = 0.03f;
    rain.color = engine::Color::rgb8(200, 212, 230, 150);
    rain.maxParticles = 8000;
    rain.shelters = rainShelters();
    weather.rainParticleSystem = rain;
}

/// The fountain's basin and bowl flow; the jet stands upright and keeps still.
void buildWater(engine::Scene& scene) {
    const engine::TexturePtr ripples = rippleTexture();
    for (engine::GameObject* g : scene.allObjects()) {
        const std::string& n = g->name();
        if (n != "Fountain water" && n != "Bowl water") continue;
        engine::MeshRenderer* r = g->getComponent<engine::MeshRenderer>();
        if (!r || !r->sharedMaterial()) continue;
        engine::MaterialPtr m = r->sharedMaterial()->clone();
        m->setTexture("_MainTex", ripples);
        m->setTextureScale("_MainTex", {2, 2});
        r->setSharedMaterial(m);
        WaterScript& w = g->addComponent<WaterScript>();
        // The bowl is small and shallow: it flows more slowly than the basin.
        w.speed = n == "Bowl water" ? 0.12f : 0.05f;
    }
}

} // namespace

void buildWeather(engine::Scene& scene, const TownAnchors&, const PlayerRig& player) {
    engine::GameObject& go = scene.createObject("WeatherManager");
    WeatherManager& weather = go.addComponent<WeatherManager>();
    buildRain(scene, player, weather);
    buildWater(scene);
}

} // namespace Vellmora::content
