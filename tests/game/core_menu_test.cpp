// The main menu: continue only with a saved game, a new game wipes the store once the
// player has agreed, the timed loading bar and the start button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "content/scene_parts.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_module.h"
#include "game/core/main_menu_canvas.h"

using namespace Vellmora;

namespace {

/// The real menu scene and a stand-in gameplay scene.
struct MenuWorld {
    // Declared as a member so that the engine exists before the constructor body uses it.
    testing_support::EngineFixture f;
    explicit MenuWorld(const std::function<void(engine::PreferenceStore&)>& save = {}) {
        engine::ui::installUi(*f.eng);
        f.eng->scenes().registerScene(content::kMainMenuScene,
                                      [](engine::Scene& s) { content::buildMainMenuScene(s); });
        f.eng->scenes().registerScene(content::kGameplayScene,
                                      [](engine::Scene& s) { s.createObject("GameplayMarker"); });
        // The save has to be in place before the menu loads, because whether Continue is offered
        // depends on what the store holds.
        if (save) save(f.eng->prefs());
        // Scene 1 has to be the menu here, as menu() expects to find a MainMenuCanvas in the
        // loaded scene.
        f.eng->scenes().loadImmediately(1);
        f.frames(1);
    }
    engine::Scene& scene() { return f.scene(); }
    engine::PreferenceStore& store() { return f.eng->prefs(); }
    // Valid only while the menu scene is loaded; without a MainMenuCanvas this dereferences null.
    MainMenuCanvas& menu() { return *scene().findObjectOfType<MainMenuCanvas>(); }
    // A hidden object counts as not shown, also when it is a parent that is hidden, because find
    // does not return it then.
    bool shown(const char* name) { return scene().find(name) != nullptr; }
    // False when there is no such button or the click is not accepted. A step that later checks
    // rely on should therefore assert the result.
    bool press(const char* name) {
        engine::ui::Button* b = engine::ui::findButton(scene(), name);
        return b && engine::ui::click(*b);
    }
    double now() { return f.eng->clock().time(); }
};

TEST(MainMenu, ContinueIsOfferedOnlyWithASavedGame) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> save;
        bool offered;
    };
    // What counts is that the "Money" key exists, not its value or type: experience alone offers
    // nothing, while money saved as text does.
    const Case cases[] = {
        {"an empty store", {}, false},
        {"other keys but no money", [](auto& s) { s.setInt("Experience", 4); }, false},
        {"saved money", [](auto& s) { s.setInt("Money", 1200); }, true},
        {"money of the wrong type still marks a game", [](auto& s) { s.setString("Money", "x"); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorld w(c.save);
        EXPECT_EQ(w.shown("ButtonContinue"), c.offered);
        EXPECT_TRUE(w.shown("ButtonPlay"));
    }
}

TEST(MainMenu, TheMenuStartsGameTimeAgain) {
    MenuWorld w;
    // The time scale is static and survives a scene change, so the menu has to set it back itself.
    engine::Time::setTimeScale(0); // as the pause menu leaves it
    w.f.eng->scenes().loadImmediately(1);
    w.f.frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(MainMenu, ANewGameWipesEveryKeyOnceConfirmedAndBeforeLoading) {
    // Mixes progress, settings, shelf contents, prices and names, so a wipe that goes by a list of
    // known keys would leave some behind.
    MenuWorld w([](engine::PreferenceStore& s) {
        s.setInt("Money", 50);
        s.setInt("Experience", 9);
        s.setFloat("MouseSensivity", 2.5f);
        s.setInt("Music", 0);
        s.setInt("QualitySetting", 0);
        s.setInt("Shelf_Count", 3);
        s.setFloat("Shelf0_PosX", 1.5f);
        s.setInt("Shelf0_Item2", 1);
        s.setInt("ProducSellingPriceApple", 7);
        s.setString("ShopName1", "Corner");
        s.setInt("Day", 12);
    });
    const std::size_t saved = w.store().size();
    ASSERT_TRUE(w.press("ButtonPlay"));
    EXPECT_EQ(w.store().size(), saved) << "nothing goes before the player agrees";
    EXPECT_TRUE(w.shown("Panel_NewGameConfirm"));
    EXPECT_FALSE(w.shown("Panel_Loading"));
    // No frame runs between this press and the checks. The store must be empty as soon as the
    // press returns, while the gameplay scene is not there yet.
    ASSERT_TRUE(w.press("ButtonConfirmNewGame"));
    EXPECT_EQ(w.store().size(), 0u);
    EXPECT_FALSE(w.shown("Panel_NewGameConfirm"));
    EXPECT_TRUE(w.shown("Panel_Loading"));
    EXPECT_FALSE(w.shown("Panel_MainMenu"));
    EXPECT_FALSE(w.shown("GameplayMarker"));
}

TEST(MainMenu, TheQuestionSaysInPlainWordsWhatANewGameDeletes) {
    struct Case {
        const char* what;
        std::function<void(engine::PreferenceStore&)> save;
        std::vector<std::string> says;
        std::vector<std::string> saysNot;
    };
    // The sentence is put together from what the store holds. "for good: $300." ends right after
    // the money, so nothing else may be listed, and without money or other countable progress it
    // closes with "for good." The line break in "Corner\nShop" is dropped from the shown name, and
    // a shop whose rent flag is 0 is not mentioned. Settings on their own still bring up the
    // question, but with no talk of a saved game.
    const Case cases[] = {
        {"a shop running for twelve days",
         [](auto& s) {
             s.setInt("Money", 1200);
             s.setInt("Experience", 4);
             s.setInt("Day", 12);
             s.setInt("IsRented1", 1);
             s.setString("ShopName1", "Corner\nShop");
             s.setFloat("MouseSensivity", 2.5f);
         },
         {"deletes your saved game for good", "$1200", "experience 4", "day 12",
          "your shop \"CornerShop\" with every fitting", "settings go back to their defaults"},
         {}},
        {"a shop that was never rented, default settings",
         [](auto& s) {
             s.setInt("Money", 300);
             s.setInt("IsRented1", 0);
             s.setString("ShopName1", "Never");
         },
         {"for good: $300."},
         {"Never", "settings"}},
        {"progress without money",
         [](auto& s) { s.setInt("Meet_Before_Seller", 1); },
         {"deletes your saved game for good."},
         {"$"}},
        {"settings only",
         [](auto& s) { s.setInt("Music", 0); },
         {"puts your settings", "back to their defaults"},
         {"saved game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorld w(c.save);
        ASSERT_TRUE(w.press("ButtonPlay"));
        ASSERT_TRUE(w.shown("Panel_NewGameConfirm"));
        // Read while the panel is open, since the press fills in the text.
        const std::string text = w.menu().text_NewGameLoss->text;
        for (const std::string& part : c.says)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
        for (const std::string& part : c.saysNot)
            EXPECT_EQ(text.find(part), std::string::npos) << part << " in: " << text;
    }
}

TEST(MainMenu, BackOrEscapeLeavesTheSaveAsItWasAndNewGameAsksAgain) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape (or a phone's back key)" : "the Back button");
        MenuWorld w([](engine::PreferenceStore& s) { s.setInt("Money", 1200); });
        ASSERT_TRUE(w.press("ButtonPlay"));
        ASSERT_TRUE(w.shown("Panel_NewGameConfirm"));
        EXPECT_FALSE(w.shown("Panel_MainMenu"));
        if (escape) {
            // The key is held for one frame and released for another, so the engine sees a
            // complete press and nothing stays down for the second ButtonPlay.
            w.f.input->pressKey(engine::KeyCode::Escape);
            w.f.frames(1);
            w.f.input->releaseKey(engine::KeyCode::Escape);
            w.f.frames(1);
        } else {
            ASSERT_TRUE(w.press("ButtonCancelNewGame"));
        }
        EXPECT_FALSE(w.shown("Panel_NewGameConfirm"));
        EXPECT_TRUE(w.shown("Panel_MainMenu"));
        EXPECT_FALSE(w.shown("Panel_Loading"));
        EXPECT_EQ(w.store().getInt("Money", 0), 1200);
        // Leaving the question must not count as an answer, so a further press has to ask again.
        ASSERT_TRUE(w.press("ButtonPlay"));
        EXPECT_TRUE(w.shown("Panel_NewGameConfirm"));
    }
}

TEST(MainMenu, AnEmptySaveStartsANewGameWithoutAQuestion) {
    MenuWorld w;
    ASSERT_TRUE(w.press("ButtonPlay"));
    EXPECT_FALSE(w.shown("Panel_NewGameConfirm"));
    EXPECT_TRUE(w.shown("Panel_Loading"));
}

TEST(MainMenu, ContinueKeepsTheSave) {
    MenuWorld w([](engine::PreferenceStore& s) {
        s.setInt("Money", 50);
        s.setFloat("MouseSensivity", 2.5f);
    });
    ASSERT_TRUE(w.press("ButtonContinue"));
    EXPECT_EQ(w.store().getInt("Money", 0), 50);
    EXPECT_EQ(w.store().getFloat("MouseSensivity", 0), 2.5f);
    EXPECT_TRUE(w.shown("Panel_Loading"));
}

TEST(MainMenu, TheLoadingTextCountsFromZeroToAHundredThenOffersStart) {
    MenuWorld w;
    // Read before the press, so the one-second wait is measured from the click.
    const double clicked = w.now();
    ASSERT_TRUE(w.press("ButtonPlay"));
    // Kept as pointers because shown() no longer finds these objects once their parent is hidden,
    // yet the bar is still read after that.
    auto* text = w.menu().text_Progress.get();
    auto* bar = w.menu().image_Progress.get();
    ASSERT_TRUE(text && bar);
    std::vector<std::string> shown;
    double firstStep = -1, startShown = -1;
    // 400 frames are about 6.7 s, well above the 2.7 s expected, so a bar that gets stuck ends in
    // a failed check and not in an endless loop.
    for (int frame = 0; frame < 400 && startShown < 0; ++frame) {
        w.f.frames(1);
        if (w.shown("ButtonStart")) {
            startShown = w.now() - clicked;
            break;
        }
        // Records a text when it differs from the last one. A repeated value adds no entry, while
        // a skipped or reversed one shows up in the comparison below.
        if (shown.empty() || shown.back() != text->text) {
            // The first entry is the "%0" shown during the wait, so the first change after it
            // marks the moment the bar begins to move.
            if (!shown.empty() && firstStep < 0) firstStep = w.now() - clicked;
            shown.push_back(text->text);
        }
    }
    // Has to stop the test on failure, because the loop below reads the entries up to index 100.
    ASSERT_EQ(shown.size(), 101u);
    for (int k = 0; k <= 100; ++k)
        EXPECT_EQ(shown[static_cast<std::size_t>(k)], "%" + std::to_string(k));
    EXPECT_GE(firstStep, 1.0) << "the bar waits a second first";
    // 101 waits of 0.01 s, each at least a frame of 1/60 s.
    EXPECT_NEAR(startShown, 1.0 + 101.0 / 60.0, 3.0 / 60.0);
    // The tolerance is just over one step of 0.01, so the fill may end one step short of full.
    EXPECT_NEAR(bar->fillAmount, 1.0f, 0.011f);
    EXPECT_FALSE(w.shown("Text_Progress")) << "its parent is hidden once the bar is full";
    EXPECT_FALSE(w.shown("GameplayMarker")) << "loaded, but held back until Start";

    // Half a second more shows that loading does not move on by itself.
    w.f.frames(30);
    EXPECT_FALSE(w.shown("GameplayMarker"));
    ASSERT_TRUE(w.press("ButtonStart"));
    // The scene changes in this frame, so the text and bar pointers must not be used after it.
    w.f.frames(1);
    EXPECT_EQ(w.scene().name(), content::kGameplayScene);
}

TEST(MainMenu, TheProgressTextRoundsToTheNearestEvenOnTies) {
    // 0.125 is exact in binary, so 12.5 is a true tie and goes to the even 12, where rounding half
    // up would give 13. 13.5 goes to 14 and 99.5 to 100, which are even too.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "%0"},    {0.57f, "%57"},   {0.125f, "%12"},
        {0.135f, "%14"}, {0.995f, "%100"}, {1.0f, "%100"},
    };
    for (auto [p, text] : cases)
        EXPECT_EQ(MainMenuCanvas::ProgressText(p), text) << p;
}

TEST(MainMenu, ASecondPressWhileLoadingStartsNoSecondBar) {
    MenuWorld w;
    ASSERT_TRUE(w.press("ButtonPlay"));
    // Called directly because the store is empty and the menu therefore offers no Continue button
    // to press.
    w.menu().Click_Continue(); // a stray second tap in the same frame
    // One second of waiting leaves half a second, about 30 frames with one step of 0.01 in each,
    // so one bar stands near 0.30. Two bars running together would be near 0.60.
    w.f.seconds(1.5);
    const float half = w.menu().progress;
    EXPECT_LT(half, 0.35f) << "one bar's worth of steps, not two";
}

TEST(MainMenu, SettingsOpenOverTheMenuAndCloseBackToIt) {
    MenuWorld w;
    ASSERT_TRUE(w.press("ButtonSettings"));
    EXPECT_TRUE(w.shown("Panel_Settings"));
    EXPECT_FALSE(w.shown("Panel_MainMenu"));
    ASSERT_TRUE(w.press("Button_Close_Settings"));
    EXPECT_FALSE(w.shown("Panel_Settings"));
    EXPECT_TRUE(w.shown("Panel_MainMenu"));
}

TEST(MainMenu, QuitAsksTheEngineToStop) {
    MenuWorld w;
    // Checked first, so that the request seen below must come from the button.
    EXPECT_FALSE(w.f.eng->quitRequested());
    ASSERT_TRUE(w.press("ButtonExit"));
    EXPECT_TRUE(w.f.eng->quitRequested());
}

} // namespace
