/*
 * Drives the in-game clock to chosen hours and checks what follows: the day counter, the HUD
 * texts, the street lamps, the sunset and sunrise events, and the fades of sky and light. A scene
 * helper builds the environment, stores a day before the first frame and counts the two events.
 * The tests then set the clock's time, run a frame so the clock can react, and read the outcome
 * from the clock, the HUD, the store or the static render settings. A frame is 1/60 s, so at speed
 * 128 it moves the clock by about 2.13 s.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../support/world_fixture.h"
#include "content/scene_parts.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/environment/day_night_manager.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::WorldFixture;

namespace {

constexpr float kHour = 3600;

/// The environment as the game builds it, on a HUD panel of the test's own, with two
/// street lamps and a player.
struct ClockScene {
    // Points into the running scene, which owns the object. After a restart it has to be looked up
    // again.
    DayNightManager* clock = nullptr;
    engine::Light* lamps[2] = {};
    testing_support::PlayerParts p;
    int sunsets = 0, sunrises = 0;
    // Declared last so that it is destroyed first: the event listeners write to the counters
    // above, which must outlive the world.
    std::unique_ptr<WorldFixture> f;

    // -1 leaves the store without a day, 0 or more is stored as it is, and -2 stands for INT_MAX.
    explicit ClockScene(int savedDay = -1) {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            p = testing_support::addPlayer(s, {});
            engine::ui::Canvas& canvas = engine::ui::createCanvas(s, "HUD");
            content::HudRefs hud;
            hud.canvas = &canvas.gameObject();
            hud.panelGameUI =
                &engine::ui::createRect(canvas.transform(), "Panel_GameUI").gameObject();
            content::TownAnchors town;
            for (engine::Light*& lamp : lamps) {
                lamp = &s.createObject("Lamp").addComponent<engine::Light>();
                town.streetLamps.push_back(lamp);
            }
            content::buildEnvironment(s, town, hud);
            clock = s.find("DayNightManager")->getComponent<DayNightManager>();
            // The listeners capture this, so a ClockScene has to stay at the address where it was
            // built.
            clock->EventToInvokeWhenSunSet.addListener([this] { ++sunsets; });
            clock->EventToInvokeWhenSunRise.addListener([this] { ++sunrises; });
        });
        if (savedDay >= 0) f->eng->prefs().setInt("Day", savedDay);
        if (savedDay == -2) f->eng->prefs().setInt("Day", INT_MAX);
        // The day must be in the store before this frame, or the clock would start without it.
        f->frames(1);
    }
    // Finds the object by name on each call, so the name must exist in the scene: a missing one is
    // dereferenced as null.
    std::string text(const char* name) {
        return f->scene().find(name)->getComponent<engine::ui::Text>()->text;
    }
    /// Puts the clock at `hour` and runs one frame.
    void at(float hour) {
        // The frame that follows still adds its own game time. At speed 128, at(9) ends near
        // 09:00:02; with speed 0 the clock stays exactly on the hour.
        clock->time = hour * kHour;
        f->frames(1);
    }
    // True when both lamps are lit; false means that at least one is out.
    bool lampsOn() const { return lamps[0]->enabled() && lamps[1]->enabled(); }
};

} // namespace

TEST(ClockDayNight, ANewGameStartsOnDayZeroAtEight) {
    ClockScene c;
    EXPECT_EQ(c.text("Text_Day"), "DAY 0");
    EXPECT_EQ(c.text("Text_Time"), "08:00");
    EXPECT_FALSE(c.clock->isDark);
    EXPECT_FALSE(c.lampsOn()) << "the lamps wait for the first sunset";
    EXPECT_EQ(c.clock->hour, 8);
    // A day lasts 675 real seconds: ten seconds move the clock by 1280 s.
    c.f->seconds(10);
    // The extra 128/60 s is the frame the constructor ran. The sum is about 30082 s, which is
    // 08:21:22 and shows as 08:21.
    EXPECT_NEAR(c.clock->time, 8 * kHour + 1280 + 128.0f / 60, 1.0f);
    EXPECT_EQ(c.text("Text_Time"), "08:21");
}

// At exactly 20:00 it is still day; the night (lamps, sunset event) starts in the
// first frame after and runs past midnight to 08:00.
TEST(ClockDayNight, NightRunsFromJustAfterEightToEightAcrossMidnight) {
    ClockScene c(3);
    // Stopping the clock lets at(20) land on exactly 72000 s. At speed 128 the frame would already
    // have carried it into the night.
    c.clock->speed = 0;
    c.at(20);
    EXPECT_FALSE(c.clock->isDark);
    EXPECT_EQ(c.text("Text_Time"), "20:00");
    c.clock->speed = 128;
    c.f->frames(1);
    EXPECT_TRUE(c.clock->isDark);
    EXPECT_TRUE(c.lampsOn());
    EXPECT_EQ(c.sunsets, 1);

    // 86399 s plus 2.13 s is 86401.13 s, which wraps to about 00:00:01 on the next day.
    c.at(24 - 1.0f / kHour); // 23:59:59, and the frame passes midnight
    EXPECT_EQ(c.clock->day, 4);
    EXPECT_EQ(c.text("Text_Day"), "DAY 4");
    EXPECT_EQ(c.text("Text_Time"), "00:00");
    EXPECT_EQ(c.f->eng->prefs().getInt("Day", 0), 4);
    c.f->frames(3);
    EXPECT_EQ(c.clock->day, 4) << "once";
    EXPECT_TRUE(c.clock->isDark);
    EXPECT_EQ(c.sunsets, 1);

    // Gives the player a target before the sunrise frame, so that the last check shows it being
    // cleared.
    auto* crate = &c.f->scene().createObject("Crate").addComponent<ItemScript>();
    c.p.hero->InteractableObject = crate;
    c.at(8 - 1.0f / kHour);
    EXPECT_FALSE(c.clock->isDark);
    EXPECT_FALSE(c.lampsOn());
    EXPECT_EQ(c.sunrises, 1);
    EXPECT_FALSE(c.p.hero->InteractableObject) << "sunrise clears the player's target";
}

TEST(ClockDayNight, SleepingWakesAtSunriseOfTheRightDay) {
    struct Case {
        float hour;
        int day, wakesOn;
    };
    // 22:00 sleeps past midnight into the next day, while 03:00 is already on the day it wakes on.
    // The two edges count as the evening side: exactly 00:00 on day 2 wakes on day 3, and exactly
    // 08:00 on day 5 wakes on day 6.
    for (const Case k : {Case{22, 3, 4}, Case{3, 4, 4}, Case{0, 2, 3}, Case{8, 5, 6}}) {
        SCOPED_TRACE(k.hour);
        ClockScene c(k.day);
        c.clock->time = k.hour * kHour;
        // No frame runs after this call, so the time, the day, the HUD text and the stored day
        // must all be brought up to date by Sleep itself.
        c.clock->Sleep();
        EXPECT_FLOAT_EQ(c.clock->time, 8 * kHour);
        EXPECT_EQ(c.clock->day, k.wakesOn);
        EXPECT_EQ(c.text("Text_Day"), "DAY " + std::to_string(k.wakesOn));
        EXPECT_EQ(c.f->eng->prefs().getInt("Day", 0), k.wakesOn);
    }
}

// The sky and the ambient light fade 2 % of the gap per frame: about 230 frames close
// 99 % of it. Speed 0 holds the clock and the lamps; the sky still turns.
TEST(ClockDayNight, SkyFadesPerFrameAndTurnsOnGameTime) {
    ClockScene c;
    c.clock->speed = 0;
    const engine::MaterialPtr sky = engine::RenderSettings::skybox();
    ASSERT_EQ(sky, c.clock->skyboxMaterial) << "the environment's own sky";
    // Taken after the constructor's frame, so the turn measured below covers the 230 frames from
    // here on.
    const float rotation0 = sky->getFloat("_Rotation", 0);
    c.at(23);
    const float sun = c.clock->Sun->intensity;
    // 39600 s is the 11 hours from noon to 23:00 and 43200 s is 12 hours, so the expected
    // intensity is 1.8 - 1.9167, about -0.117.
    EXPECT_NEAR(sun, 1.8f - (1 + 39600.0f / 43200), 1e-4f);
    c.f->frames(229);
    // After 230 frames 0.98^230, or about 0.0096, of the gap is left, which is within the 0.012
    // allowed. The gap is taken from an exposure of 1 down to the sun's value.
    EXPECT_NEAR(sky->getFloat("_Exposure", 1), sun, 0.012f * (1 - sun));
    const engine::Color amb = engine::RenderSettings::ambientLight();
    EXPECT_NEAR(amb.b, c.clock->ambienceColorNight.b, 0.012f);
    EXPECT_FLOAT_EQ(c.clock->time, 23 * kHour) << "speed 0 holds the clock";
    EXPECT_NEAR(sky->getFloat("_Rotation", 0) - rotation0, 0.5f * 230 / 60, 1e-3f);
}

// A saved day that is not one the clock can reach gives a defined start.
TEST(ClockDayNight, ASavedDayOutOfRangeIsBounded) {
    ClockScene top(-2);
    EXPECT_EQ(top.clock->day, INT_MAX);
    top.at(24 - 1.0f / kHour);
    EXPECT_EQ(top.clock->day, INT_MAX) << "midnight does not wrap the counter";

    ClockScene negative;
    // Written directly because the constructor stores nothing for negative arguments. The restart
    // then makes the clock read it.
    negative.f->eng->prefs().setInt("Day", -7);
    negative.f->restart();
    negative.clock = negative.f->scene().find("DayNightManager")->getComponent<DayNightManager>();
    EXPECT_EQ(negative.clock->day, 0);
}

TEST(ClockDayNight, ClockTextIsTwoDigitHoursAndMinutes) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 86399.9996 rolls over to 00:00 instead of reading 24:00, while 86399.4 still belongs to
    // 23:59. Negative and NaN times give 00:00.
    for (const Case c : {Case{0, "00:00"}, Case{8 * 3600 + 5 * 60, "08:05"}, Case{72000, "20:00"},
                         Case{86399.9996, "00:00"}, Case{86399.4, "23:59"}, Case{-5, "00:00"},
                         Case{NAN, "00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DayNightManager::ClockText(c.seconds), c.text);
    }
}

TEST(ClockDayNight, NightFadesInAFillLightAndTakesTheSunsShadowsAway) {
    ClockScene c;
    engine::Light* sun = c.clock->Sun.get();
    ASSERT_NE(sun, nullptr);
    engine::Light* fill = engine::RenderSettings::fillLight();
    EXPECT_EQ(fill, nullptr) << "no fill light by day";
    EXPECT_FLOAT_EQ(sun->shadowStrength, 1.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::exposure(), 1.0f);
    // Kept by value, as the render settings change during the night and the haze is compared with
    // this later.
    const engine::Color dayFog = engine::RenderSettings::fogColor();

    c.at(22);
    c.f->frames(1);
    // A frame into the night: on its way, not there at once.
    EXPECT_GT(sun->shadowStrength, 0.5f);
    EXPECT_LT(sun->shadowStrength, 1.0f);
    // Six seconds move the clock by 768 s, to about 22:13, so the fade ends well inside the night.
    c.f->seconds(6);
    // The text after << is printed on failure, so it names what went wrong: shadows that remain.
    // The exact 0 needs a fade that reaches its end instead of only nearing it.
    EXPECT_FLOAT_EQ(sun->shadowStrength, 0.0f) << "the sun's shadows stay at night";
    fill = engine::RenderSettings::fillLight();
    ASSERT_NE(fill, nullptr);
    EXPECT_NE(fill, sun);
    EXPECT_FALSE(fill->shadows);
    EXPECT_TRUE(fill->followsView);
    EXPECT_GT(fill->intensity, 0.0f);
    EXPECT_GT(engine::RenderSettings::exposure(), 1.0f);
    EXPECT_LT(engine::RenderSettings::fogColor().b, dayFog.b) << "the haze stays pale";

    c.at(9);
    c.f->seconds(6);
    EXPECT_FLOAT_EQ(sun->shadowStrength, 1.0f);
    EXPECT_EQ(engine::RenderSettings::fillLight(), nullptr);
    EXPECT_FLOAT_EQ(engine::RenderSettings::exposure(), 1.0f);
}
