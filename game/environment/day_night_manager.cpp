/*
 * Advances a time of day in seconds each frame and derives the clock text, sun strength, sky
 * exposure and ambient light from it. The isDark flag remembers which side of sunrise or sunset
 * the last frame was on, so lamps and events change only at a crossing. The day counter rises at
 * midnight or in Sleep, and both save it at once. The time of day itself is not saved, so onStart
 * begins at sunrise.
 */
#include "game/environment/day_night_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "game/core/saved_keys.h"

namespace Vellmora {

namespace {

constexpr float kDay = 86400.0f;
constexpr float kNoon = 43200.0f;
/// Share of the remaining gap the sky and the ambient light close every frame.
constexpr float kFadePerFrame = 0.02f;

/// The counter never wraps, whatever the save says.
int nextDay(int day) {
    return day < INT_MAX ? day + 1 : INT_MAX;
}

std::string dayLabel(int day) {
    return "DAY " + std::to_string(day);
}

// The step is per call, not per second: after 60 frames about 30 % of the gap is left (0.98 to the
// power 60).
engine::Color towards(engine::Color c, engine::Color target) {
    return {c.r + (target.r - c.r) * kFadePerFrame, c.g + (target.g - c.g) * kFadePerFrame,
            c.b + (target.b - c.b) * kFadePerFrame, c.a + (target.a - c.a) * kFadePerFrame};
}

} // namespace

DayTime DayTime::fromSeconds(double s) {
    // Negative or broken values read as midnight; the cap keeps the day count in range.
    if (!(s >= 0)) s = 0;
    // At the cap, 1e13 s is 1e16 ms, which fits long long, and about 115.7 million days, which
    // fits int.
    if (s > 1e13) s = 1e13;
    // Rounds once to whole milliseconds, then splits with integers: 29100.5 s becomes 29100500 ms,
    // giving 8 h, 5 min, 0 s, 500 ms.
    const long long ms = std::llround(s * 1000.0);
    DayTime d;
    d.days = static_cast<int>(ms / 86400000LL);
    d.hours = static_cast<int>(ms / 3600000LL % 24);
    d.minutes = static_cast<int>(ms / 60000LL % 60);
    d.seconds = static_cast<int>(ms / 1000LL % 60);
    d.milliseconds = static_cast<int>(ms % 1000);
    return d;
}

// Whole days drop out and seconds are cut, not rounded: 90000 s reads "01:00".
std::string DayNightManager::ClockText(double timeOfDay) {
    const DayTime d = DayTime::fromSeconds(timeOfDay);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", d.hours % 100, d.minutes);
    return buf;
}

void DayNightManager::onAwake() {
    Instance = this;
}

void DayNightManager::onDestroy() {
    // A clock destroyed after another has taken over must not clear the newer one's entry.
    if (Instance == this) Instance = nullptr;
}

void DayNightManager::onStart() {
    if (skyboxMaterial) skyboxMaterial->setFloat("_Exposure", 1);
    engine::RenderSettings::setAmbientIntensity(1);
    time = sunRiseHour / 24 * kDay;
    // A negative saved day is not a day the clock can have reached.
    day = std::max(0, engine::Prefs::getInt(Keys::Day, 0));
    if (engine::ui::Text* t = daytext.get()) t->text = dayLabel(day);
}

void DayNightManager::onUpdate() {
    ChangeTime();
}

bool DayNightManager::IsNight() const {
    // Night spans midnight, hence two tests joined by "or". With the default hours it is below
    // 28800 s or above 72000 s; exactly 08:00 and 20:00 count as day.
    return time < sunRiseHour * 3600 || time > sunSetHour * 3600;
}

void DayNightManager::ChangeTime() {
    const float dt = engine::Time::deltaTime();
    // At speed 128 a full day takes 86400 / 128 = 675 seconds of frame time.
    time += dt * static_cast<float>(speed);

    if (time > kDay) {
        day = nextDay(day);
        time = 0;
        if (engine::ui::Text* t = daytext.get()) t->text = dayLabel(day);
        engine::Prefs::setInt(Keys::Day, day);
        engine::Prefs::save();
    }

    currenttime = DayTime::fromSeconds(time);
    hour = currenttime.hours;
    minutes = currenttime.minutes;
    if (engine::ui::Text* t = timetext.get()) t->text = ClockText(time);

    // Runs from 1 at noon to 2 at midnight, so the sun gets 1.8 - 1 = 0.8 at noon and about 0.13
    // at 20:00.
    intensity = 1 + std::fabs(kNoon - time) / kNoon;
    engine::Light* sun = Sun.get();
    if (sun) sun->intensity = 1.8f - intensity;
    // Without a Sun the same formula still gives the sky a value to fade towards at night.
    const float sunNow = sun ? sun->intensity : 1.8f - intensity;

    if (const engine::MaterialPtr sky = engine::RenderSettings::skybox()) {
        // Kept within a turn so that the angle keeps its precision over long sessions.
        const float r = sky->getFloat("_Rotation", 0) + dt * 0.5f;
        sky->setFloat("_Rotation", std::fmod(r, 360.0f));
    }

    if (IsNight()) {
        if (skyboxMaterial) {
            const float e = skyboxMaterial->getFloat("_Exposure", 1);
            skyboxMaterial->setFloat("_Exposure", e + (sunNow - e) * kFadePerFrame);
        }
        engine::RenderSettings::setAmbientLight(
            towards(engine::RenderSettings::ambientLight(), ambienceColorNight));
        // Passes only on the first night frame. isDark is set before the event, so listeners that
        // read it see the new state.
        if (!isDark) {
            for (const engine::Ref<engine::Light>& lamp : lights)
                if (engine::Light* l = lamp.get()) l->setEnabled(true);
            isDark = true;
            EventToInvokeWhenSunSet.invoke();
        }
    } else {
        if (skyboxMaterial) {
            const float e = skyboxMaterial->getFloat("_Exposure", 1);
            skyboxMaterial->setFloat("_Exposure", e + (1 - e) * kFadePerFrame);
        }
        engine::RenderSettings::setAmbientLight(
            towards(engine::RenderSettings::ambientLight(), engine::Color::white()));
        if (isDark) {
            for (const engine::Ref<engine::Light>& lamp : lights)
                if (engine::Light* l = lamp.get()) l->setEnabled(false);
            isDark = false;
            EventToInvokeWhenSunRise.invoke();
            MorningCame.invoke();
        }
    }
}

void DayNightManager::Sleep() {
    // Sleeping after midnight wakes on the same day; in the evening, on the next.
    if (!(time > 0 && time < sunRiseHour * 3600)) day = nextDay(day);
    engine::Prefs::setInt(Keys::Day, day);
    engine::Prefs::save();
    time = sunRiseHour * 3600;
    if (engine::ui::Text* t = daytext.get()) t->text = dayLabel(day);
    // isDark is left alone here: after a night's sleep the next ChangeTime finds daylight, turns
    // the lamps off and raises MorningCame again, so listeners must bear a repeat.
    MorningCame.invoke();
}

} // namespace Vellmora
