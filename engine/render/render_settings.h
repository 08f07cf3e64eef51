#pragma once
// Scene-wide look: ambient light (flat or sky/horizon/ground), fog, the sky material
// and the sun. The settings belong to the running engine (each engine starts from the
// defaults); a scene sets them when it loads.
#include "engine/render/material.h"

namespace engine {

class Light;

namespace RenderSettings {

enum class AmbientMode {
    Flat,     ///< ambientLight everywhere
    Trilight, ///< sky colour from above, equator from the sides, ground from below
};

AmbientMode ambientMode();
void setAmbientMode(AmbientMode mode);
/// The flat ambient colour; in the trilight mode it tints all three colours, so that
/// a day-night cycle can fade the ambient light whatever the mode. White by default.
Color ambientLight();
void setAmbientLight(Color c);
Color ambientSkyColor();
void setAmbientSkyColor(Color c);
Color ambientEquatorColor();
void setAmbientEquatorColor(Color c);
Color ambientGroundColor();
void setAmbientGroundColor(Color c);
/// Multiplies the ambient colours; 0 to 8.
float ambientIntensity();
void setAmbientIntensity(float intensity);

bool fog();
void setFog(bool on);
Color fogColor();
void setFogColor(Color c);
/// Exponential-squared fog density per world unit; 0 to 1.
float fogDensity();
void setFogDensity(float density);

/// The sky drawn by cameras that clear to the skybox: a "Sky" material with
/// "_Exposure" (brightness, default 1), "_Rotation" (degrees about the vertical axis),
/// and optional colours "_SkyTint", "_HorizonColor", "_GroundColor" and float
/// "_CloudCover" (0 to 1). Null: such cameras clear to their background colour.
MaterialPtr skybox();
void setSkybox(MaterialPtr material);

/// The sun: the light named here, or else the first enabled directional light.
Light* sun();
void setSun(Light* light);
/// A fill light: the first enabled directional light besides the sun that gives light
/// (a moon lighting faces and fronts at night). It casts no shadow. Null when none.
Light* fillLight();

/// How bright the picture is made (1: as lit; 0.25 to 4): a night scene is shown a
/// little brighter, as eyes used to the dark see it. Sky and scene alike.
float exposure();
void setExposure(float exposure);

/// Back to the defaults (a warm afternoon: trilight ambient, no fog, the default sky).
void reset();

} // namespace RenderSettings
} // namespace engine
