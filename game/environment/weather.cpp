#include "game/environment/weather.h"

namespace Vellmora {

void WeatherManager::onStart() {} // unbuilt
void WeatherManager::onUpdate() {} // unbuilt
void WeatherManager::ChangeWeather() {} // unbuilt
void WaterScript::onStart() {} // unbuilt
void WaterScript::onUpdate() {} // unbuilt

} // namespace Vellmora
