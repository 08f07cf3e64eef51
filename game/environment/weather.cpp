/*
 * Each method here only reports its name to Unbuilt::Reached and leaves the rain, the water and
 * their fields untouched; repeated onUpdate calls add no further log lines.
 */
#include "game/environment/weather.h"
#include "game/core/unbuilt.h"

namespace Vellmora {

void WeatherManager::onStart() {
    Unbuilt::Reached("WeatherManager::onStart");
} // unbuilt
void WeatherManager::onUpdate() {
    Unbuilt::Reached("WeatherManager::onUpdate");
} // unbuilt
void WeatherManager::ChangeWeather() {
    Unbuilt::Reached("WeatherManager::ChangeWeather");
} // unbuilt
void WaterScript::onStart() {
    Unbuilt::Reached("WaterScript::onStart");
} // unbuilt
void WaterScript::onUpdate() {
    Unbuilt::Reached("WaterScript::onUpdate");
} // unbuilt

} // namespace Vellmora
