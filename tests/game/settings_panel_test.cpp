// The settings panel: each control shows the stored choice when the panel first runs,
// stores every change, and the set-up itself stores nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/ui_fixture.h"
#include "content/ui/settings_panel.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/ui_actions.h"

using namespace Vellmora;

namespace {

// Builds the panel in an engine supplied by the UI fixture, so that a test can compare the
// controls, the preference store and the engine's quality level and volume. SetUp leaves the panel
// hidden, which lets a test plant preferences before open() shows it and runs the frame that reads
// them. From then on, changes go from a control to the store and the engine. The quality level and
// the listener volume are reached through static calls, not through the fixture, so tests that
// depend on a starting level set it themselves.
struct SettingsFixture : ::testing::Test {
    testing_support::UiFixture f;
    content::SettingsPanelRefs refs;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Dropdown* quality = nullptr;
    engine::ui::Toggle* sound = nullptr;

    void SetUp() override {
        refs = content::buildSettingsPanel(f.root());
        slider = refs.script->Slider_Mouse.get();
        quality = refs.script->DropDown_Quality.get();
        sound = refs.script->Toggle_SoundFX.get();
    }
    engine::PreferenceStore& store() { return f.eng->prefs(); }
    /// The panel is hidden until opened; its set-up runs the first frame it is shown.
    void open() {
        refs.panel->setActive(true);
        f.frames(1);
    }
};

TEST_F(SettingsFixture, AFreshStoreShowsTheDefaultsAndStoresNothing) {
    // The level is shared static state that another test may have moved, so it is pinned before
    // the panel reads it.
    engine::QualitySettings::setQualityLevel(1, true);
    open();
    EXPECT_EQ(quality->options, engine::QualitySettings::names());
    EXPECT_EQ(quality->value(), 1) << "the engine's current level";
    EXPECT_EQ(quality->captionText(), engine::QualitySettings::names()[1]);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(sound->isOn());
    // Giving the controls their first values must not pass through the same path as a player's
    // change, or the defaults would be counted here.
    EXPECT_EQ(store().size(), 0u);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SettingsFixture, TheSetUpWaitsUntilThePanelIsFirstShown) {
    // Stored after the panel was built but before it is shown, so reading 2.0 later proves that
    // the preferences are read at the first show and not while building.
    store().setFloat("MouseSensivity", 2.0f);
    f.frames(2);
    EXPECT_TRUE(quality->options.empty());
    open();
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FALSE(quality->options.empty());
}

TEST_F(SettingsFixture, StoredChoicesAreShownAndTheQualityApplied) {
    // Starts from a level other than the stored 0, so that finding 0 afterwards can only come from
    // the panel applying the preference.
    engine::QualitySettings::setQualityLevel(2, true);
    store().setInt("QualitySetting", 0);
    store().setFloat("MouseSensivity", 0.4f);
    store().setInt("Music", 0);
    open();
    EXPECT_EQ(engine::QualitySettings::level(), 0);
    EXPECT_EQ(quality->value(), 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f) << "showing the choice changes nothing";
}

TEST_F(SettingsFixture, EveryChangeIsStoredAtOnce) {
    engine::QualitySettings::setQualityLevel(2, true);
    open();
    quality->setValue(0);
    EXPECT_EQ(store().getInt("QualitySetting", -1), 0);
    EXPECT_EQ(engine::QualitySettings::level(), 0);
    // Both values lie below the slider's upper end of 3, so they come back unclamped, and the
    // second must overwrite the first with no separate save step.
    for (float v : {0.5f, 2.25f}) {
        slider->setValue(v);
        EXPECT_FLOAT_EQ(store().getFloat("MouseSensivity", 0), v);
    }
    ASSERT_TRUE(engine::ui::click(*sound));
    EXPECT_EQ(store().getInt("Music", -1), 0);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f) << "off silences everything";
    ASSERT_TRUE(engine::ui::click(*sound));
    EXPECT_EQ(store().getInt("Music", -1), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SettingsFixture, BadStoredValuesShowSomethingSensible) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> save;
        float sensitivity;
        bool soundOn;
        int level; ///< -1: the engine's level before
    };
    // Levels count from 0, so with three levels the last is 2 and a stored 99 is expected to show
    // as 2.
    const int last = static_cast<int>(engine::QualitySettings::levels().size()) - 1;
    const Case cases[] = {
        {"wrong types read as the defaults",
         [](engine::PreferenceStore& s) {
             s.setString("MouseSensivity", "fast");
             s.setString("Music", "loud");
             // Even a whole number counts as the wrong type when it is stored as a float under an
             // integer key: the level stays as it was instead of becoming 2.
             s.setFloat("QualitySetting", 2.0f);
         },
         1.0f, true, -1},
        {"out of range values are held at the ends",
         [](engine::PreferenceStore& s) {
             s.setFloat("MouseSensivity", 1e9f);
             // 7 is not held at 1 but shown as off, so being non-zero is not enough to count as
             // on.
             s.setInt("Music", 7);
             s.setInt("QualitySetting", 99);
         },
         3.0f, false, last},
        {"a sensitivity that is not a number keeps the slider where it was",
         [](engine::PreferenceStore& s) { s.setFloat("MouseSensivity", std::nanf("")); }, 1.0f,
         true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own engine and store, so the keys saved by one case cannot reach the
        // next.
        testing_support::UiFixture g;
        c.save(g.eng->prefs());
        // Must be read before the panel is shown, because that frame can apply a stored level. The
        // level also outlives the case's engine, so it cannot be taken once ahead of the loop.
        const int before = engine::QualitySettings::level();
        content::SettingsPanelRefs r = content::buildSettingsPanel(g.root());
        r.panel->setActive(true);
        g.frames(1);
        // A NaN that reached the slider would fail here, since NaN compares unequal to every
        // number.
        EXPECT_FLOAT_EQ(r.script->Slider_Mouse->value(), c.sensitivity);
        EXPECT_EQ(r.script->Toggle_SoundFX->isOn(), c.soundOn);
        EXPECT_EQ(r.script->DropDown_Quality->value(), c.level < 0 ? before : c.level);
    }
}

} // namespace
