// What belongs to one engine: the settings a game changes while it runs (the render
// look, the quality level, the listener volume, the widget palette) start from their
// defaults in every new engine, and asking for an engine when there is none
// stops the program with a message instead of running on through null.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/ui/style.h"

using namespace engine;

namespace {

/// Changes everything a game may leave behind when it ends.
void changeEverything() {
    RenderSettings::setFog(true);
    RenderSettings::setAmbientIntensity(3);
    RenderSettings::setSkybox(nullptr);
    QualitySettings::setQualityLevel(0, true);
    AudioListener::setVolume(0);
    ui::Palette p;
    p.accent = Color::rgb8(1, 2, 3);
    ui::setPalette(Engine::current(), p);
}

void expectDefaults() {
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
    EXPECT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(QualitySettings::level(), 2);
    EXPECT_EQ(QualitySettings::current().shadowMapSize, 2048);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(ui::palette().accent, ui::Palette{}.accent);
}

TEST(EngineSettings, TheNextEngineStartsFromTheDefaults) {
    {
        Engine first(EngineConfig{});
        expectDefaults();
        changeEverything();
        EXPECT_TRUE(RenderSettings::fog());
    }
    Engine second(EngineConfig{});
    expectDefaults();
}

TEST(EngineSettings, TwoEnginesAliveAtOnceKeepTheirOwn) {
    Engine a(EngineConfig{});
    Engine b(EngineConfig{});
    a.makeCurrent();
    changeEverything();
    b.makeCurrent();
    expectDefaults();
    a.makeCurrent();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(QualitySettings::level(), 0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST(EngineDeathTest, AskingForTheCurrentEngineWithNoneAliveStopsWithAMessage) {
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    EXPECT_DEATH(Engine::current(), "none exists");
    EXPECT_DEATH(Time::time(), "none exists") << "the facades go through it";
}

} // namespace
