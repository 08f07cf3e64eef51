// The HUD's texts: status, the money notice, the banner and its 2 s, the prompt under
// the crosshair, hints, the grab hint and the blood flash.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "../support/game_world.h"
#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "game/checkout/cash_register.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::GameWorld;

namespace {

engine::ui::Text& noticeText(GameWorld& w) {
    return *w.hud().Text_SpendGetNotification;
}
engine::GameObject& noticePanel(GameWorld& w) {
    return *w.hud().Panel_SpendGetNotification;
}
engine::GameObject& banner(GameWorld& w) {
    return *w.hud().Panel_WarningPanel;
}
// How far the notice's clip has played. Close to 0 means that it has just been started over, which
// is how the tests tell a replay from a notice left running.
float noticeClipTime(GameWorld& w) {
    auto* anim = noticePanel(w).getComponent<engine::Animation>();
    return anim->state("SpendGet")->time();
}

TEST(MoneyNotice, ShowsASignedAmountInGreenOrRed) {
    struct Case {
        int amount;
        const char* text;
        engine::Color color;
    };
    // INT_MIN has no positive counterpart in an int, so its text cannot be made by negating the
    // amount and putting a minus in front. The number's own sign is used, and a plus is added only
    // for gains.
    const Case cases[] = {
        {25, "+25", {0, 1, 0, 1}},
        {-25, "-25", {1, 0, 0, 1}},
        {INT_MIN, "-2147483648", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameWorld w;
        w.frames(1);
        ASSERT_FALSE(noticePanel(w).activeSelf());
        w.hud().Show_SpendGet(c.amount);
        EXPECT_EQ(noticeText(w).text, c.text);
        // Red and green are enough to tell the two colours apart: a gain is 0 and 1, a loss 1 and
        // 0.
        EXPECT_EQ(noticeText(w).color.r, c.color.r);
        EXPECT_EQ(noticeText(w).color.g, c.color.g);
        EXPECT_TRUE(noticePanel(w).activeSelf());
        w.seconds(5);
        EXPECT_TRUE(noticePanel(w).activeSelf()) << "the HUD never hides it; its clip fades it";
    }
}

TEST(MoneyNotice, ZeroReplaysTheLastNoticeUnchanged) {
    GameWorld w;
    w.frames(1);
    // Nothing has been shown yet, so there is no notice to replay: the panel stays hidden and the
    // text is not turned into a zero.
    w.hud().Show_SpendGet(0);
    EXPECT_FALSE(noticePanel(w).activeSelf()) << "zero does not show a hidden notice";
    EXPECT_EQ(noticeText(w).text, "");

    w.hud().Show_SpendGet(-25);
    w.seconds(1);
    // Makes sure the clip is well under way, or the small time read after the replay would prove
    // nothing.
    ASSERT_GT(noticeClipTime(w), 0.5f);
    w.hud().Show_SpendGet(0);
    w.frames(1);
    EXPECT_EQ(noticeText(w).text, "-25");
    EXPECT_EQ(noticeText(w).color.r, 1.0f);
    EXPECT_LT(noticeClipTime(w), 0.1f) << "the animation starts over";
}

TEST(MoneyNotice, AGainThatEarnsExperienceEndsOnTheExperienceNotice) {
    GameWorld w;
    w.frames(1);
    // This one call gives two notices, first for the money and then for the experience point. They
    // share one text, so the later +1 is what remains.
    w.gm().Get(CollactableType::Money, 5); // 1005: also the first experience point
    EXPECT_EQ(noticeText(w).text, "+1");
    w.frames(1);
    EXPECT_LT(noticeClipTime(w), 0.05f);
    // A spending earns no experience here, so its own amount stays on show.
    w.gm().Spend(25);
    EXPECT_EQ(noticeText(w).text, "-25");
}

TEST(Banner, ANewNoticeReplacesTheOldAndRestartsItsTwoSeconds) {
    GameWorld w;
    w.frames(1);
    auto* text = banner(w).getComponentInChildren<engine::ui::Text>(true);
    auto* tint = banner(w).getComponent<engine::ui::Image>();
    w.hud().Show_Warning_Not("Store is Open!", true);
    EXPECT_TRUE(banner(w).activeSelf());
    EXPECT_EQ(text->text, "Store is Open!");
    EXPECT_EQ(tint->color.g, w.hud().color_positive.g);

    w.seconds(1);
    w.hud().Show_Warning_Not("Insufficent Money!", false);
    EXPECT_EQ(text->text, "Insufficent Money!");
    EXPECT_EQ(tint->color.r, w.hud().color_negative.r);
    EXPECT_EQ(tint->color.g, w.hud().color_negative.g);

    // The second notice came at 1 s, so this is 2.9 s. The first one's close was due at 2 s and
    // would have hidden the banner by now; the second's is due at 3 s.
    w.seconds(1.9);
    EXPECT_TRUE(banner(w).activeSelf()) << "the first notice's close was stopped";
    // Now about 3.05 s, just past the second notice's two seconds; hiding the banner also empties
    // its text.
    w.seconds(0.15);
    EXPECT_FALSE(banner(w).activeSelf());
    EXPECT_EQ(text->text, "");
}

TEST(Banner, ItsAppearanceStartsOverWithEveryNotice) {
    GameWorld w;
    w.frames(1);
    auto* anim = banner(w).getComponent<engine::Animation>();
    w.hud().Show_Warning_Not("A", true);
    // Lets the appearance clip run on, so that a second notice that did not restart it would show
    // a time above 0.5 s.
    w.seconds(0.5);
    w.hud().Show_Warning_Not("B", true);
    w.frames(1);
    EXPECT_LT(anim->state("BannerIn")->time(), 0.05f);
}

TEST(Banner, PausedTimeHoldsTheBanner) {
    GameWorld w;
    w.frames(1);
    w.hud().Show_Warning_Not("Added to Inventory!", true);
    w.hud().Click_Pause();
    // Frames go by while the time scale is 0, so the banner's two seconds must be counted in game
    // time and not in frames or real time.
    w.frames(300);
    EXPECT_TRUE(banner(w).activeSelf());
    w.hud().Click_Continue();
    // None of the two seconds was used up before the pause, so the whole of it is still to come
    // after Continue.
    w.seconds(2.05);
    EXPECT_FALSE(banner(w).activeSelf());
}

TEST(Status, ShowsPlainIntegersFromTheStore) {
    GameWorld w;
    w.frames(1);
    w.store().setInt("Money", 1234567);
    w.store().setInt("Experience", 12);
    // The values were written straight into the store, so the texts are brought up to date by an
    // explicit call.
    w.hud().UpdateStatus();
    EXPECT_EQ(w.text("Text_Money"), "1234567") << "no currency symbol, no separators";
    EXPECT_EQ(w.text("Text_Experience"), "12");
}

TEST(Bars, FollowThePlayersHealthAndStamina) {
    GameWorld w;
    w.frames(1);
    // The bars show the share of the total: 25 of 100 health fills a quarter, 750 of 1000 stamina
    // fills three quarters.
    w.player->Health = 25;
    w.player->Stamina = 750;
    w.hud().UpdateHealth();
    w.hud().UpdateStamina();
    EXPECT_FLOAT_EQ(w.hud().Image_Health->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(w.hud().Image_Stamina->fillAmount, 0.75f);
    // Dividing by a total of zero would give no usable share, so the update is skipped and the
    // earlier quarter stays.
    w.player->TotalHealth = 0; // a broken scene value leaves the bar alone
    w.hud().UpdateHealth();
    EXPECT_FLOAT_EQ(w.hud().Image_Health->fillAmount, 0.25f);
}

struct PromptCase {
    const char* what;
    ControllerType scheme;
    InteractionType verb;
    // Empty when there is no message, in which case the prompt is put together from the item's
    // name and verb.
    const char* message;
    const char* shown;
};

TEST(Prompt, NamesTheItemAndHowToUseIt) {
    // The line break after the name is there even without a verb, so the third case ends in one. A
    // message takes the place of the name as well as the verb.
    const PromptCase cases[] = {
        {"desktop: the key in parentheses", ControllerType::PC, InteractionType::Open, "",
         "Door\n(E) Open"},
        {"touch: just the verb", ControllerType::Mobile, InteractionType::Open, "", "Door\nOpen"},
        {"no verb: just the name", ControllerType::PC, InteractionType::None, "", "Door\n"},
        {"a message replaces it all", ControllerType::PC, InteractionType::Open, "Locked",
         "Locked"},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w(testing_support::scheme(c.scheme));
        w.frames(1);
        engine::GameObject& door = w.scene().createObject("Door");
        ItemScript& item = door.addComponent<ItemScript>();
        item.Name = "Door";
        item.interactionType = c.verb;
        w.hud().Show_Warning(item, c.message);
        EXPECT_EQ(w.text("Text_Info"), c.shown);
        w.hud().Hide_Warning();
        EXPECT_EQ(w.text("Text_Info"), "");
    }
}

TEST(Prompt, OnTouchTheInteractButtonShowsForAllButARegister) {
    engine::GameObject* interact = nullptr;
    testing_support::GameWorldOptions o;
    o.scheme = ControllerType::Mobile;
    o.extra = [&](engine::Scene& s) {
        // Starts hidden, so the box further down is what has to bring it up.
        interact = &s.createObject("Button_Interact");
        interact->setActive(false);
        GameWorld::hudOf(s).Button_Interact = interact;
    };
    GameWorld w(o);
    w.frames(1);
    engine::GameObject& reg = w.scene().createObject("Register");
    ItemScript& regItem = reg.addComponent<ItemScript>();
    // It is this component on the item's object that keeps the button away; the box has the same
    // kind of item without it.
    reg.addComponent<CashRegister>();
    w.hud().Show_Warning(regItem, "");
    EXPECT_FALSE(interact->activeSelf());

    engine::GameObject& box = w.scene().createObject("Box");
    ItemScript& boxItem = box.addComponent<ItemScript>();
    w.hud().Show_Warning(boxItem, "");
    EXPECT_TRUE(interact->activeSelf());

    // As while carrying a box with the button held down: the prompt goes, but taking the button
    // away or clearing the hold would cut the action short.
    w.player->isHoldingBox = true;
    w.player->isButtonInteractHeld = true;
    w.hud().Hide_Warning();
    EXPECT_TRUE(interact->activeSelf()) << "kept while a box is carried";
    EXPECT_TRUE(w.player->isButtonInteractHeld);
    w.player->isHoldingBox = false;
    w.hud().Hide_Warning();
    EXPECT_FALSE(interact->activeSelf());
    // Once the button is hidden the player can no longer let go of it, so the hold is cleared
    // along with it.
    EXPECT_FALSE(w.player->isButtonInteractHeld);
}

TEST(Hint, ShowsAfterAQuarterSecondAndClearsThreeSecondsLater) {
    GameWorld w;
    w.frames(1);
    w.hud().ShowHint("first");
    // The text waits a quarter second: still empty at 0.2 s, there at 0.3 s.
    w.seconds(0.2);
    EXPECT_EQ(w.text("Text_Info"), "");
    w.seconds(0.1);
    EXPECT_EQ(w.text("Text_Info"), "first");
    w.seconds(1);
    w.hud().ShowHint("second");
    w.seconds(0.3);
    EXPECT_EQ(w.text("Text_Info"), "second");
    // The first hint appeared at 0.25 s and its clear is due at 3.25 s. The second was asked for
    // at 1.3 s, so its own clear would come at about 4.55 s. At 3.5 s the line is already empty,
    // because a new hint does not cancel the earlier one's clear.
    w.seconds(1.9);
    EXPECT_EQ(w.text("Text_Info"), "") << "the first hint's clear empties the line anyway";
}

TEST(GrabHint, NamesTheGrabKeyOnTheDesktop) {
    for (auto [scheme, text] :
         {std::pair{ControllerType::PC, "F TO GRAB"}, std::pair{ControllerType::Mobile, "GRAB"}}) {
        GameWorld w(testing_support::scheme(scheme));
        w.frames(1);
        // A search by name does not find inactive objects, so null here stands for hidden and not
        // for an object that does not exist.
        EXPECT_EQ(w.scene().find("Text_GrabHint"), nullptr) << "hidden when play starts";
        w.hud().Show_GrabbingHint();
        EXPECT_EQ(w.text("Text_GrabHint"), text);
        w.hud().Hide_GrabbingHint();
        EXPECT_EQ(w.scene().find("Text_GrabHint"), nullptr);
    }
}

TEST(Effects, TheBloodFlashLastsASecond) {
    GameWorld w;
    w.frames(1);
    w.hud().Show_Blood_Effect();
    auto* anim = w.hud().Image_Sprite_Blood->getComponent<engine::Animation>();
    EXPECT_TRUE(w.hud().Image_Sprite_Blood->activeSelf());
    EXPECT_TRUE(anim->isPlaying("BloodEffect"));
    // Looked at just before and just after the full second, at 0.95 and 1.05 s, which pins down
    // when the image is hidden.
    w.seconds(0.95);
    EXPECT_TRUE(w.hud().Image_Sprite_Blood->activeSelf());
    w.seconds(0.1);
    EXPECT_FALSE(w.hud().Image_Sprite_Blood->activeSelf());
}

TEST(Effects, BlinkPlaysTheEyelidsDefaultClipAndSleepClipsExist) {
    GameWorld w;
    // Gives whatever plays at the start time to finish, so that a running clip after Blink can
    // only come from that call.
    w.seconds(3);
    auto* anim = w.hud().image_Blinking->getComponent<engine::Animation>();
    ASSERT_TRUE(anim);
    EXPECT_FALSE(anim->isPlaying());
    w.hud().Blink();
    EXPECT_TRUE(anim->isPlaying("Blink"));
    // The return value tells whether the clip could be started, so this checks that the eyelids
    // have it without going through a whole night.
    EXPECT_TRUE(anim->play("GotoSleep"));
}

} // namespace
