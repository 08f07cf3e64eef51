#pragma once
// The game's clock: a time of day that runs 128 times faster than real time, the
// saved day counter, the HUD clock, the sun, the sky and ambient light, the night
// state that switches the lamps, and sleeping to the next sunrise.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vec.h"
#include "game/engine_types.h"

namespace Vellmora {

/// A time of day as a duration.
struct DayTime {
    int days = 0, hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    static DayTime fromSeconds(double s);
};

class DayNightManager : public engine::Component {
public:
    static inline engine::Ref<DayNightManager> Instance;
    float time = 0;
    DayTime currenttime;
    engine::Ref<engine::Light> Sun;
    engine::Ref<engine::ui::Text> timetext;
    engine::Ref<engine::ui::Text> daytext;
    int day = 0;
    float intensity = 0;
    engine::Color ambienceColorNight = engine::Color::rgb8(40, 52, 92);
    int speed = 128;
    float sunRiseHour = 8;
    float sunSetHour = 20;
    std::shared_ptr<engine::Material> skyboxMaterial;
    bool isDark = false;
    std::vector<engine::Ref<engine::Light>> lights;
    engine::Event<> EventToInvokeWhenSunRise;
    /// Raised at sunrise and when a night's sleep ends: what the player was looking
    /// at is out of date (the player listens and forgets its target).
    engine::Event<> MorningCame;
    engine::Event<> EventToInvokeWhenSunSet;
    int hour = 0;
    int minutes = 0;

    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void ChangeTime();
    void Sleep();
    bool IsNight() const;

    /// "08:05" for a time of day in seconds.
    static std::string ClockText(double timeOfDay);
};

} // namespace Vellmora
