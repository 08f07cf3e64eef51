// The look of a sunny afternoon: a warm sun from the south-west with shadows, a clear
// sky with a few clouds, soft sky-coloured ambient light and a light haze that hides
// the far edge of the land.
#include <memory>

#include "content/town/town_parts.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace Vellmora::town {

void buildSky(TownBuild& t) {
    namespace RS = engine::RenderSettings;

    auto sky = std::make_shared<engine::Material>("Sky");
    sky->name = "Town Sky";
    sky->setFloat("_Exposure", 1.0f);
    sky->setFloat("_Rotation", 40.0f);
    sky->setFloat("_CloudCover", 0.4f);
    sky->setColor("_SkyTint", engine::Color(0.92f, 0.96f, 1.0f));
    sky->setColor("_HorizonColor", engine::Color(1.0f, 0.97f, 0.92f));
    sky->setColor("_GroundColor", engine::Color::rgb8(120, 140, 100));
    RS::setSkybox(sky);
    t.anchors.skyMaterial = sky;

    RS::setAmbientMode(RS::AmbientMode::Trilight);
    // A warm, only slightly blue sky light: floors under a roof get it too.
    RS::setAmbientSkyColor(engine::Color(0.64f, 0.68f, 0.76f));
    RS::setAmbientEquatorColor(engine::Color(0.70f, 0.64f, 0.56f));
    RS::setAmbientGroundColor(engine::Color(0.50f, 0.45f, 0.38f));
    RS::setAmbientIntensity(1.0f);
    RS::setFog(true);
    RS::setFogColor(engine::Color(0.82f, 0.86f, 0.90f));
    RS::setFogDensity(0.0042f);

    // Light travels north-east and down: the fronts on the north side of Main Street
    // (the store among them) are in the sun.
    engine::GameObject& sunGo = t.blocks.group("Sun", t.root, {0, 60, 0});
    sunGo.transform().setLocalEulerAngles({48, 28, 0});
    engine::Light& sun = sunGo.addComponent<engine::Light>(engine::Light::Type::Directional,
                                                           engine::Color(1.0f, 0.93f, 0.80f), 1.2f);
    sun.shadows = true;
    RS::setSun(&sun);
    t.anchors.sun = &sun;
}

} // namespace Vellmora::town
