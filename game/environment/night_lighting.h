#pragma once
// How the town looks as night falls and lifts, following the clock's night state at
// the clock's own pace (2 % of the way a frame, like the sky and the ambient light):
//
// - the sun's shadows go before its light: the sun keeps its place high in the sky and
//   a little light after sunset, and its sharp shadows of lamp posts across lamp-lit
//   pavements read as bright wedges;
// - a cool fill light rises, shining the way the player looks, so that faces and shop
//   fronts read in the dark;
// - the haze turns from the day's pale blue to the night's dark blue, so the horizon
//   does not glow grey;
// - the picture is shown a little brighter, as eyes used to the dark see it.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

class NightLighting : public engine::Component {
public:
    /// The fill light: a directional light, off by day.
    engine::Ref<engine::Light> fill;
    float fillIntensity = 0.16f;
    engine::Color nightFog = engine::Color::rgb8(20, 26, 44);
    /// The exposure at the depth of night (1 by day).
    float nightExposure = 1.45f;
    /// 0 by day, 1 at night; between while it fades.
    float night = 0;

    void onStart() override;
    void onUpdate() override;

private:
    void apply();
    engine::Color dayFog_;
};

} // namespace Vellmora
