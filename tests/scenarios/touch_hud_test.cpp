// The touch scheme's screen as a player holds it: one Tools button, and the joystick,
// the look pad and the action buttons gone while a panel covers play, back when it
// closes. Buttons only, as a thumb would press them.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/core/game_object.h"

namespace {

struct CoveringPanel {
    const char* name;
    const char* open;  ///< the button that opens it
    const char* close; ///< the button that closes it
    const char* shown; ///< an object that shows while it is open
};

const CoveringPanel kPanels[] = {
    {"tool panel", "Button_Tools", "Button_CloseToolPanel", "Panel_MechanicSelection"},
    {"pause", "Button_Pause", "Button_Continue", "Panel_Pause"},
    {"map", "Button_Map", "Button_CloseMap", "MapPanel"},
};

app::HeadlessGameOptions touch() {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.scheme = Vellmora::ControllerType::Mobile;
    return o;
}

/// Active objects of this name in the scene.
int countActive(app::HeadlessGame& game, const std::string& name) {
    int n = 0;
    for (engine::GameObject* g : game.scene().allObjects())
        if (g->name() == name && g->activeInHierarchy()) ++n;
    return n;
}

TEST(TouchHud, OneToolsButtonShows) {
    app::HeadlessGame game(touch());
    game.runSeconds(2.5);
    EXPECT_EQ(countActive(game, "Button_Tools") + countActive(game, "Button_Tab"), 1);
    ASSERT_TRUE(game.pressButton("Button_Tools"));
    game.step(2);
    EXPECT_TRUE(game.find("Panel_MechanicSelection")) << "the one Tools button opens the panel";

    app::HeadlessGameOptions desk = touch();
    desk.scheme = Vellmora::ControllerType::PC;
    app::HeadlessGame desktop(desk);
    desktop.runSeconds(2.5);
    EXPECT_EQ(countActive(desktop, "Button_Tab"), 1) << "the keyboard scheme keeps the top bar's";
    EXPECT_EQ(countActive(desktop, "Button_Tools"), 0);
}

TEST(TouchHud, APanelOverPlayHidesTheControlsUntilItCloses) {
    for (const CoveringPanel& c : kPanels) {
        SCOPED_TRACE(c.name);
        app::HeadlessGame game(touch());
        game.runSeconds(2.5);
        ASSERT_TRUE(game.find("Joystick"));
        ASSERT_TRUE(game.find("LookPad"));
        ASSERT_TRUE(game.find("Button_Grab"));

        ASSERT_TRUE(game.pressButton(c.open));
        game.step(2);
        ASSERT_TRUE(game.find(c.shown));
        EXPECT_FALSE(game.find("Joystick"));
        EXPECT_FALSE(game.find("LookPad"));
        EXPECT_FALSE(game.find("Button_Grab"));
        EXPECT_FALSE(game.find("Button_Tools"));

        ASSERT_TRUE(game.pressButton(c.close));
        game.step(2);
        EXPECT_FALSE(game.find(c.shown));
        EXPECT_TRUE(game.find("Joystick"));
        EXPECT_TRUE(game.find("LookPad"));
        EXPECT_TRUE(game.find("Button_Grab"));
    }
}

} // namespace
