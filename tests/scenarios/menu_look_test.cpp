// What the player sees: every control is big enough for a thumb at phone size, and
// the menu and the HUD are drawn (the screenshots land in the build folder).
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "content/menu/menu_backdrop.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/core/advanced_game_manager.h"
#include "game/ui/game_canvas.h"

namespace {

// Plays a headless game through its menu and gameplay panels by pressing named buttons and tapping
// keys. One test measures the active buttons after each panel opens, the other saves a picture of
// each state. Both start from the same 1280 x 720 options, and only the picture test turns
// rendering on. The order of the calls matters: a panel is closed again before the next one is
// opened, so each check or picture is about one known screen.
app::HeadlessGameOptions phone(app::StartAt start, bool render = false) {
    app::HeadlessGameOptions o;
    o.start = start;
    o.render = render;
    o.width = 1280;
    o.height = 720;
    return o;
}

std::string shotPath(const char* name) {
    return std::string(VELLMORA_BINARY_DIR) + "/" + name;
}

/// Active buttons narrower or lower than 48 pixels on screen, by name.
std::vector<std::string> smallButtons(app::HeadlessGame& game) {
    // Layout is brought up to date before measuring, because a panel opened by a key tap is
    // measured without another step in between.
    if (auto* ui = engine::ui::UiModule::find()) ui->refreshLayout();
    std::vector<std::string> out;
    for (auto* b : game.all<engine::ui::Button>()) {
        const auto* rt = b->getComponent<engine::ui::RectTransform>();
        // Without a RectTransform there is no screen rectangle to measure, so such a button is not
        // counted.
        if (!rt) continue;
        const auto r = rt->screenRect();
        // One short side is enough to be listed: 60 x 40 is too small, while exactly 48 x 48
        // passes.
        if (r.width < 48 || r.height < 48) out.push_back(b->gameObject().name());
    }
    return out;
}

TEST(MenuLook, EveryButtonIsThumbSizedOnAPhoneScreen) {
    app::HeadlessGame game(phone(app::StartAt::MainMenu));
    game.step(2);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(smallButtons(game).empty()) << smallButtons(game).front();
    ASSERT_TRUE(game.pressButton("ButtonSettings"));
    game.step(2);
    EXPECT_TRUE(smallButtons(game).empty());
    ASSERT_TRUE(game.pressButton("Button_Close_Settings"));
    game.store().setInt("Money", 5); // something saved: New Game asks first
    ASSERT_TRUE(game.pressButton("ButtonPlay"));
    game.step(2);
    // Stops here if the question did not open; otherwise the size check would pass on the wrong
    // screen.
    ASSERT_TRUE(game.find("Panel_NewGameConfirm"));
    EXPECT_TRUE(smallButtons(game).empty());

    app::HeadlessGame play(phone(app::StartAt::Gameplay));
    play.step(2);
    EXPECT_TRUE(smallButtons(play).empty());
    play.tapKey(engine::KeyCode::Escape);
    EXPECT_TRUE(play.find("Panel_Pause"));
    EXPECT_TRUE(smallButtons(play).empty());
    // The same key closes the pause panel, so the map opens over plain gameplay.
    play.tapKey(engine::KeyCode::Escape);
    play.tapKey(engine::KeyCode::M);
    EXPECT_TRUE(play.find("MapPanel"));
    EXPECT_TRUE(smallButtons(play).empty());
    play.tapKey(engine::KeyCode::M);
    // Tab opens the tool panel, which has to be up before Button_Build can be pressed.
    play.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(play.pressButton("Button_Build")) << "the hammer opens the storage";
    EXPECT_TRUE(play.find("Panel_Inventory"));
    EXPECT_TRUE(smallButtons(play).empty());
}

// Pictures for people to look at (the build folder's menu*.png and hud*.png). Not run by
// default: software GL is slow under the sanitizers and its driver leaks at exit.
// Run with --gtest_also_run_disabled_tests --gtest_filter='*Screenshots*'.
TEST(MenuLook, DISABLED_Screenshots) {
    app::HeadlessGame game(phone(app::StartAt::MainMenu, true));
    game.step(3);
    // Without a GL context no later picture could be saved either, so this one asserts; the others
    // only expect, and one failure does not cost the rest.
    ASSERT_TRUE(game.screenshot(shotPath("menu.png"))) << "no offscreen GL here";
    game.pressButton("ButtonSettings");
    game.step(3);
    EXPECT_TRUE(game.screenshot(shotPath("menu_settings.png")));
    game.pressButton("Button_Close_Settings");
    game.pressButton("ButtonPlay");
    game.runSeconds(1.5);
    EXPECT_TRUE(game.screenshot(shotPath("menu_loading.png")));
    // Waits for the button itself, not for a fixed time, since loading may take longer on a slow
    // machine.
    game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600);
    game.step(1);
    EXPECT_TRUE(game.screenshot(shotPath("menu_start.png")));
    game.pressButton("ButtonStart");
    game.runUntil([&] { return game.inGameplay(); }, 60);
    // Something to stand in front of until the town is in.
    Vellmora::content::buildMenuBackdrop(game.scene());
    game.step(10);
    EXPECT_TRUE(game.screenshot(shotPath("hud_waking.png")));
    game.runSeconds(3);
    auto* gm = game.get<Vellmora::AdvancedGameManager>();
    ASSERT_TRUE(gm);
    gm->Get(Vellmora::CollactableType::Money, 25);
    // The messages are put up directly, so that one picture holds all three without playing up to
    // each situation.
    if (auto* hud = Vellmora::GameCanvas::Instance.get()) {
        hud->Show_Warning_Not("Store is Open!", true);
        hud->Show_WarningShort("Front door\n(E) Open");
        hud->Show_GrabbingHint();
    }
    game.step(20);
    EXPECT_TRUE(game.screenshot(shotPath("hud.png")));
    if (auto* hud = Vellmora::GameCanvas::Instance.get())
        hud->Show_Warning_Not("Insufficent Money!", false);
    gm->Spend(120);
    game.step(20);
    EXPECT_TRUE(game.screenshot(shotPath("hud_negative.png")));
    game.runSeconds(3);
    game.tapKey(engine::KeyCode::Escape);
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("hud_pause.png")));
    game.tapKey(engine::KeyCode::Escape);
    game.tapKey(engine::KeyCode::Tab);
    game.pressButton("Button_Build");
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("hud_inventory.png")));
    game.pressButton("Button_CloseInventory");
    game.tapKey(engine::KeyCode::M);
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("hud_map.png")));
    game.tapKey(engine::KeyCode::M);
    // The panel is switched on by hand, with no fitting taken out of storage. It is looked up
    // through its parent's transform because it is still inactive, and game.find serves in these
    // tests as the sign that a panel is showing.
    if (auto* hud = Vellmora::GameCanvas::Instance.get())
        if (hud->Panel_GameUI)
            hud->Panel_GameUI->transform().find("Panel_LocatingInfo")->gameObject().setActive(true);
    game.step(2);
    EXPECT_TRUE(game.screenshot(shotPath("hud_placing.png")));
}

} // namespace
