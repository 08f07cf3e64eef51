// The first run of the gameplay scene: what the game manager switches on, in which
// order, and what a fresh game starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_world.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/quality_settings.h"

using namespace Vellmora;
using testing_support::GameWorld;
using testing_support::GameWorldOptions;

namespace {

/// What was switched on, in order, and the state of the world at that moment.
struct Seen {
    std::string what;
    engine::CursorLockMode lock;
    int targetFps;
    // Holds -1 when no manager was registered at that moment, which keeps that case apart from a
    // base of 0 that has not been captured yet.
    int baseRate;
};
// Points at the running test's own vector, and is null when nobody is recording. Probes reach the
// log through it because they are created inside the scene and have no link to the test.
std::vector<Seen>* seenLog = nullptr;

class EnableProbe : public engine::Component {
public:
    std::string label;
    // Copies the global state at the moment of switching on. Reading it after the frame would show
    // only the final values and say nothing about the order.
    void onEnable() override {
        if (!seenLog) return;
        const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
        seenLog->push_back({label, engine::Input::cursorLock(), engine::Time::targetFrameRate(),
                            gm ? gm->BaseNPCShoppingPercentageRate : -1});
    }
};

// Three probes record the order of the first frame. Each entry carries the pointer lock, frame
// rate and base rate of its moment, so steps that switch no object on can still be placed before
// or after those that do.
TEST(StartUp, TheFirstRunSwitchesThingsOnInOrder) {
    std::vector<Seen> seen;
    seenLog = &seen;
    GameWorldOptions o;
    o.tune = [](AdvancedGameManager& gm, engine::Scene&) {
        gm.NPCShoppingPercentageRate = 30;
        // The camera starts switched off; the wake-up switches it on.
        gm.CameraMain->setActive(false);
        // The probe is added after the camera has been switched off, so its onEnable waits for the
        // wake-up to switch the camera on.
        gm.CameraMain->addComponent<EnableProbe>().label = "camera";
    };
    o.extra = [](engine::Scene& s) {
        for (engine::GameObject* g : s.allObjects()) {
            if (g->name() == "Crosshair") g->addComponent<EnableProbe>().label = "crosshair";
            if (g->name() == "image_Blinking") g->addComponent<EnableProbe>().label = "eyes";
        }
    };
    GameWorld w(o);
    // Set after the world is built and before its first frame, so the 60 found at the end can only
    // have been set during that frame.
    engine::Time::setTargetFrameRate(-1);
    EXPECT_TRUE(seen.empty()) << "nothing happens before the first frame";
    w.frames(1);
    // Recording ends before the first ASSERT, because a failed ASSERT leaves the test at once and
    // the pointer would then outlive the vector it names.
    seenLog = nullptr;

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, "crosshair");
    EXPECT_EQ(seen[0].lock, engine::CursorLockMode::None)
        << "the crosshair comes before the pointer";
    EXPECT_EQ(seen[1].what, "camera");
    EXPECT_EQ(seen[1].lock, engine::CursorLockMode::Locked) << "the pointer before the wake-up";
    EXPECT_EQ(seen[2].what, "eyes");
    for (const Seen& s : seen) {
        EXPECT_EQ(s.targetFps, -1) << s.what << ": the frame rate is set after the wake-up";
        // The scene value is 30, so a base of 0 here means that the capture had not happened yet.
        // After the frame it is 30.
        EXPECT_EQ(s.baseRate, 0) << s.what << ": the base rate is captured last";
    }
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(w.gm().BaseNPCShoppingPercentageRate, 30);
    EXPECT_FALSE(engine::Input::cursorVisible());
    EXPECT_TRUE(w.movement->enabled());
    EXPECT_TRUE(w.look->enabled());
    auto* eyes = w.hud().image_Blinking->getComponent<engine::Animation>();
    ASSERT_TRUE(eyes);
    EXPECT_TRUE(eyes->isPlaying("Blink"));
}

// Both components are switched off while the world is being set up, so finding them enabled after
// one frame proves that the start-up did it and that they were not simply left on.
TEST(StartUp, TheWakeUpEnablesMovementAndLookThatStartedOff) {
    GameWorldOptions o;
    o.extra = [](engine::Scene&) {
        FirstPersonController::Instance->setEnabled(false);
        CameraScript::Instance->setEnabled(false);
    };
    GameWorld w(o);
    w.frames(1);
    EXPECT_TRUE(w.movement->enabled());
    EXPECT_TRUE(w.look->enabled());
}

TEST(StartUp, OnATouchScreenThePointerStaysFreeAndTheTouchPanelsShow) {
    engine::GameObject* pad = nullptr;
    GameWorldOptions o;
    o.scheme = ControllerType::Mobile;
    o.extra = [&](engine::Scene& s) {
        pad = &s.createObject("LookPad");
        // The panel starts hidden here and visible in the desktop test below, so in both tests the
        // start-up has to change it to pass.
        pad->setActive(false);
        GameWorld::hudOf(s).Panels_Mobile.emplace_back(pad);
    };
    GameWorld w(o);
    w.frames(1);
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
    EXPECT_TRUE(engine::Input::cursorVisible());
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_EQ(w.text("Text_Map"), "Map");
    EXPECT_EQ(w.hud().Button_Build->sprite, w.hud().Sprite_Touch);
    EXPECT_EQ(w.hud().Button_Rotate->sprite, w.hud().Sprite_Touch);
}

TEST(StartUp, OnTheDesktopTheTouchPanelsHideAndTheMapKeyIsNamed) {
    engine::GameObject* pad = nullptr;
    GameWorldOptions o;
    o.extra = [&](engine::Scene& s) {
        pad = &s.createObject("LookPad");
        GameWorld::hudOf(s).Panels_Mobile.emplace_back(pad);
    };
    GameWorld w(o);
    w.frames(1);
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_EQ(w.text("Text_Map"), "Map (M)");
    EXPECT_NE(w.hud().Button_Build->sprite, w.hud().Sprite_Touch);
    EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Locked);
}

// Each of the four buttons starts in the opposite state to the one expected: the cashier's pair is
// visible and must be hidden, the cleaner's pair is hidden and must be shown. A start-up that left
// them alone would fail on all four.
TEST(StartUp, TheStaffButtonsAndSalariesFollowTheManager) {
    struct Staff {
        engine::GameObject *hireCashier, *hireCleaner, *dismissCashier, *dismissCleaner;
    } b{};
    engine::ui::Text* cashierSalary = nullptr;
    engine::ui::Text* cleanerSalary = nullptr;
    GameWorldOptions o;
    // The hiring is written to the stored preferences, not set on the manager, so the dismiss
    // button for the cleaner depends on the start-up reading the save.
    o.save = [](engine::PreferenceStore& s) { s.setInt("cleanerHired", 1); };
    o.tune = [](AdvancedGameManager& gm, engine::Scene&) {
        // Hiding both cashier buttons follows from this flag alone, yet the salary text is still
        // filled in with 12.
        gm.canHireCashier = false;
        gm.cashierDailySalary = 12;
        gm.CurrencySymbol = "\xE2\x82\xAC";
    };
    o.extra = [&](engine::Scene& s) {
        b = {&s.createObject("HireCashier"), &s.createObject("HireCleaner"),
             &s.createObject("DismissCashier"), &s.createObject("DismissCleaner")};
        b.hireCleaner->setActive(false);
        b.dismissCleaner->setActive(false);
        cashierSalary = &s.createObject("CashierSalary").addComponent<engine::ui::Text>();
        cleanerSalary = &s.createObject("CleanerSalary").addComponent<engine::ui::Text>();
        GameCanvas& hud = GameWorld::hudOf(s);
        hud.Button_Hire_Cashier = b.hireCashier;
        hud.Button_Hire_Cleaner = b.hireCleaner;
        hud.Button_Hire_Cashier_Remover = b.dismissCashier;
        hud.Button_Hire_Cleaner_Remover = b.dismissCleaner;
        hud.Button_Hire_Cashier_SalaryText = cashierSalary;
        hud.Button_Hire_Cleaner_SalaryText = cleanerSalary;
    };
    GameWorld w(o);
    w.frames(1);
    EXPECT_FALSE(b.hireCashier->activeSelf());
    EXPECT_TRUE(b.hireCleaner->activeSelf());
    EXPECT_FALSE(b.dismissCashier->activeSelf());
    EXPECT_TRUE(b.dismissCleaner->activeSelf());
    // The literal is split because a hex escape takes in every hex digit that follows it. Written
    // in one piece, the 1 and 2 would become part of the last escape instead of being the amount.
    EXPECT_EQ(cashierSalary->text, "Salary:\xE2\x82\xAC"
                                   "12");
    // The test sets no salary for the cleaner, so the 5 is the default. It is a hex digit too,
    // hence the same split.
    EXPECT_EQ(cleanerSalary->text, "Salary:\xE2\x82\xAC"
                                   "5");
}

// Both values are stored as 0 and must be applied by the start-up itself, since the test opens no
// panel that could apply them later.
TEST(StartUp, StoredSoundAndQualityHoldFromTheFirstFrame) {
    GameWorld w(testing_support::savedGame([](engine::PreferenceStore& s) {
        s.setInt("Music", 0);
        s.setInt("QualitySetting", 0);
    }));
    w.frames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(engine::QualitySettings::level(), 0) << "without opening the settings panel";
}

} // namespace
