/*
 * Carries two saved choices from the preference store into the engine; with no saved sound entry
 * the volume is 1.
 */
#include "game/core/stored_settings.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/render/quality_settings.h"
#include "game/core/saved_keys.h"

namespace Vellmora {

void ApplyStoredSettings() {
    engine::AudioListener::setVolume(engine::Prefs::getInt(Keys::Music, 1) == 1 ? 1.0f : 0.0f);
    // -1 stands for no stored level, which leaves the engine's current one.
    const int quality = engine::Prefs::getInt(Keys::QualitySetting, -1);
    if (quality != -1 && quality != engine::QualitySettings::level())
        engine::QualitySettings::setQualityLevel(quality, true);
}

} // namespace Vellmora
