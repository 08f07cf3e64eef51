// The touch controls driven by fingers through the widget event system: the stick
// (base-follow, rim, axis lock, release), the look pad (resting finger, inertia),
// both thumbs at once, the hold-to-interact button, the HUD wiring, and the
// virtual button's frame rule.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/player_world.h"
#include "content/scene_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/player/interact_hold_button.h"
#include "game/player/touch_controls.h"
#include "game/ui/game_canvas.h"

using namespace Vellmora;
using engine::Vec2;
using testing_support::PlayerWorld;

namespace {

// 1280 x 720 screen: the controls' canvas (1080 units high) draws 2/3 px per unit.
constexpr float kPx = 720.0f / 1080.0f;
// 100 canvas units at 2/3 px each make about 66.7 px, so finger offsets given as multiples of
// kRange read directly as stick deflection.
constexpr float kRange = 100 * kPx;   // the stick's travel in pixels
constexpr Vec2 kThumb{200, 200};      // in the stick's zone
constexpr Vec2 kLookFinger{900, 420}; // right half, clear of the buttons

// hud comes before world because the scene lambda passes it to buildTouchControls while world is
// being constructed. The accessors below go through the controls' shared instances, so they depend
// on that build having taken place.
struct Controls {
    content::HudRefs hud;
    PlayerWorld world;
    Controls()
        : world([this](engine::Scene& s) { content::buildTouchControls(s, hud); },
                ControllerType::Mobile) {
        world.frames(1);
    }
    SimpleJoystick& stick() { return *SimpleJoystick::Instance; }
    Touchpad& pad() { return *Touchpad::Instance; }
    engine::ui::RectTransform& base() { return *stick().JoystickBase->rectTransform(); }
    engine::ui::RectTransform& knob() { return *stick().Stick->rectTransform(); }
    // Centres are taken in screen pixels, the same space as the finger positions, so the two can
    // be compared without converting canvas units.
    Vec2 baseCentre() { return base().screenRect().center(); }
    Vec2 knobCentre() { return knob().screenRect().center(); }
};

::testing::AssertionResult near(Vec2 a, Vec2 b) {
    // Each axis may differ by 0.05 px, which absorbs rounding in the canvas scaling. The message
    // prints both points when the check fails.
    if (std::fabs(a.x - b.x) <= 0.05f && std::fabs(a.y - b.y) <= 0.05f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// The finger ends two ranges to the right, about 133 px, in four steps of half a range. The axis
// is full at 1 either way. With base-follow the base trails one range behind the finger, from x
// 200 to about 267, while the knob stays under the finger at 333. Without it the knob stops at the
// rim.
TEST(PlayerTouchTest, StickTwiceItsRangeRightWithAndWithoutBaseFollow) {
    for (bool moveBase : {true, false}) {
        SCOPED_TRACE(moveBase ? "base follows" : "base stays");
        Controls c;
        c.stick().MoveBase = moveBase;
        c.world.fingerDown(0, kThumb);
        EXPECT_TRUE(near(c.knobCentre(), kThumb));
        EXPECT_TRUE(near(c.baseCentre(), kThumb)) << "the stick came to the thumb";
        for (int i = 1; i <= 4; ++i)
            c.world.fingerMove(0, kThumb + Vec2{kRange * 0.5f * i, 0});
        EXPECT_FLOAT_EQ(c.stick().HorizontalValue, 1.0f);
        EXPECT_FLOAT_EQ(c.stick().VerticalValue, 0.0f);
        if (moveBase) {
            EXPECT_TRUE(near(c.baseCentre(), kThumb + Vec2{kRange, 0}));
            EXPECT_TRUE(near(c.knobCentre(), kThumb + Vec2{2 * kRange, 0}))
                << "still under the finger";
        } else {
            EXPECT_TRUE(near(c.baseCentre(), kThumb));
            EXPECT_TRUE(near(c.knobCentre(), kThumb + Vec2{kRange, 0})) << "held at the rim";
        }
    }
}

TEST(PlayerTouchTest, StickReleaseGoesBackToRest) {
    Controls c;
    // Taken before the touch, because landing moves the whole stick to the thumb and the resting
    // places could not be read afterwards.
    const Vec2 restBase = c.baseCentre(), restKnob = c.knobCentre();
    c.world.fingerDown(0, kThumb);
    // The push is 0.5 of the range long (0.3 and 0.4 as the sides), inside the rim, so both axes
    // must read exactly what the finger did, with no clamping.
    c.world.fingerMove(0, kThumb + Vec2{-0.3f * kRange, 0.4f * kRange});
    EXPECT_NEAR(c.stick().HorizontalValue, -0.3f, 1e-3f);
    EXPECT_NEAR(c.stick().VerticalValue, 0.4f, 1e-3f);
    c.world.fingerUp(0, kThumb + Vec2{-0.3f * kRange, 0.4f * kRange});
    EXPECT_EQ(c.stick().HorizontalValue, 0.0f);
    EXPECT_EQ(c.stick().VerticalValue, 0.0f);
    EXPECT_TRUE(near(c.baseCentre(), restBase));
    EXPECT_TRUE(near(c.knobCentre(), restKnob));
}

TEST(PlayerTouchTest, AxisLockKeepsTheOtherAxisAtZero) {
    Controls c;
    c.stick().JoystickMoveAxis = ControlMovementDirection::Horizontal;
    c.world.fingerDown(0, kThumb);
    c.world.fingerMove(0, kThumb + Vec2{0, kRange});
    EXPECT_EQ(c.stick().VerticalValue, 0.0f);
    EXPECT_EQ(c.stick().HorizontalValue, 0.0f);
    // The finger is far above the rim but only half a range to the side. The locked axis has to be
    // dropped before the length is limited: clamping the full offset first would leave about 0.16
    // on the horizontal axis where 0.5 is due.
    c.world.fingerMove(0, kThumb + Vec2{0.5f * kRange, 3 * kRange});
    EXPECT_EQ(c.stick().VerticalValue, 0.0f);
    EXPECT_NEAR(c.stick().HorizontalValue, 0.5f, 1e-3f);
    EXPECT_TRUE(near(c.knobCentre(), kThumb + Vec2{0.5f * kRange, 0}));
}

TEST(PlayerTouchTest, ARestingFingerStopsTheLook) {
    Controls c;
    c.world.fingerDown(1, kLookFinger);
    c.world.fingerMove(1, kLookFinger + Vec2{12, -5});
    // Unlike the stick, the pad reports the pixels moved and not a value between -1 and 1.
    EXPECT_EQ(c.pad().HorizontalValue, 12.0f);
    EXPECT_EQ(c.pad().VerticalValue, -5.0f);
    // The move turns the view once: a frame without one turns it by nothing.
    c.world.frames(1);
    EXPECT_EQ(c.pad().HorizontalValue, 0.0f);
    EXPECT_EQ(c.pad().VerticalValue, 0.0f);
    // A finger that rested before lifting does not glide on.
    c.world.frames(12);
    // The finger lifts after a dozen frames without movement, so there is no recent speed left to
    // turn into a glide, and the pad must stay at exactly zero.
    c.world.fingerUp(1, kLookFinger + Vec2{12, -5});
    for (int i = 0; i < 5; ++i) {
        c.world.frames(1);
        ASSERT_EQ(c.pad().HorizontalValue, 0.0f);
        ASSERT_EQ(c.pad().VerticalValue, 0.0f);
    }
}

TEST(PlayerTouchTest, ASwipeKeepsTurningAndFadesWithInertia) {
    // The same swipe runs with and without inertia: four moves of 30 px to the left, then a lift.
    // Without inertia the pad must read zero at once.
    for (bool inertia : {true, false}) {
        SCOPED_TRACE(inertia ? "inertia" : "no inertia");
        Controls c;
        c.pad().PreserveInertia = inertia;
        Vec2 at = kLookFinger;
        c.world.fingerDown(1, at);
        for (int i = 0; i < 4; ++i)
            c.world.fingerMove(1, at += Vec2{-30, 0});
        c.world.fingerUp(1, at);
        if (!inertia) {
            EXPECT_EQ(c.pad().HorizontalValue, 0.0f);
            continue;
        }
        const float released = c.pad().HorizontalValue;
        // A little below the full 30 px is accepted, as friction may already have taken a share by
        // the time the value is read.
        EXPECT_LT(released, -25.0f) << "still turning after the lift";
        float before = released;
        // The glide must shrink in every frame without reaching zero or changing sign. With
        // friction 3 about e^-3, or 5 %, is left after a second, which is roughly 1.5 of the 30
        // px.
        for (int i = 0; i < 59; ++i) {
            c.world.frames(1);
            ASSERT_LT(c.pad().HorizontalValue, 0.0f);
            ASSERT_GT(c.pad().HorizontalValue, before) << "slowing down";
            before = c.pad().HorizontalValue;
        }
        // About 95 % gone one second after the lift at friction 3.
        EXPECT_NEAR(c.pad().HorizontalValue / -30.0f, 0.05f, 0.015f);
    }
}

TEST(PlayerTouchTest, TwoThumbsWalkAndLookAtOnce) {
    Controls c;
    c.world.fingerDown(0, kThumb);
    c.world.fingerDown(1, kLookFinger);
    // Both moves are queued before a single frame runs. The pad drops to zero in a frame without a
    // move, so sending them in separate frames would lose the look value before it is checked.
    c.world.input->finger(engine::InputEvent::Type::FingerMove, 0, kThumb + Vec2{0, kRange});
    c.world.input->finger(engine::InputEvent::Type::FingerMove, 1, kLookFinger + Vec2{8, 0});
    c.world.frames(1);
    EXPECT_FLOAT_EQ(c.stick().VerticalValue, 1.0f);
    EXPECT_EQ(c.pad().HorizontalValue, 8.0f);
    // A second finger landing on the stick's zone does not take the stick.
    c.world.fingerDown(2, kThumb + Vec2{150, 150});
    // The lift is part of the check: a finger that never owned the stick must not release it
    // either.
    c.world.fingerUp(2, kThumb + Vec2{150, 150});
    EXPECT_FLOAT_EQ(c.stick().VerticalValue, 1.0f);
    // The look finger lifting leaves the stick pushed.
    c.world.fingerUp(1, kLookFinger + Vec2{8, 0});
    EXPECT_FLOAT_EQ(c.stick().VerticalValue, 1.0f);
}

TEST(PlayerTouchTest, TheInteractButtonIsHeldUntilTheThumbLifts) {
    Controls c;
    // This lookup by path is expected to find nothing while the button is inactive, so the search
    // below passes true to include inactive objects.
    engine::GameObject* button = c.world.scene().find("TouchControls/TouchButtons/Button_Interact");
    ASSERT_EQ(button, nullptr) << "hidden until something can be used";
    InteractHoldButton* hold = nullptr;
    for (InteractHoldButton* b : c.world.scene().findObjectsOfType<InteractHoldButton>(true))
        hold = b;
    ASSERT_NE(hold, nullptr);
    // Switched on by hand, in place of the HUD that would show it when there is something to use.
    hold->gameObject().setActive(true);
    const Vec2 centre = hold->getComponent<engine::ui::RectTransform>()->screenRect().center();
    c.world.fingerDown(3, centre);
    EXPECT_TRUE(hold->isHeld());
    // Neither the stick nor the look pad may react to this finger, otherwise using something would
    // also move the player or the view.
    EXPECT_EQ(c.stick().HorizontalValue, 0.0f);
    EXPECT_FALSE(c.pad()._isCurrentlyTweaking) << "the button took the touch";
    c.world.fingerMove(3, centre + Vec2{20, 0});
    EXPECT_TRUE(hold->isHeld());
    c.world.fingerUp(3, centre + Vec2{20, 0});
    EXPECT_FALSE(hold->isHeld());
    // Hidden under the thumb (the HUD hides it when the target goes): the hold ends.
    c.world.fingerDown(3, centre);
    // No finger-up event is sent before this check, so the hold has to end through the
    // deactivation itself. Otherwise the button would stay held after it had disappeared.
    hold->gameObject().setActive(false);
    EXPECT_FALSE(hold->isHeld());
}

TEST(PlayerTouchTest, TheControlsLieUnderTheHudAndJoinItsTouchPanels) {
    content::HudRefs hud;
    engine::ui::Button* hudButton = nullptr;
    int clicks = 0;
    PlayerWorld world(
        [&](engine::Scene& s) {
            // The HUD is given sort order 5, and the touch controls are later expected at 4, one
            // below it.
            engine::ui::Canvas& canvas = engine::ui::createCanvas(s, "HUD", 5);
            hud.canvas = &canvas.gameObject();
            // The HUD object stays asleep: only its fields matter here.
            engine::GameObject& h = s.createObject("GameCanvas", &canvas.transform());
            h.setActive(false);
            h.addComponent<GameCanvas>();
            hud.hud = &h;
            hudButton = &engine::ui::createButton(canvas.transform(), "Pause", "Pause");
            // Centred on the 1280 x 720 screen, so the tap at (640, 360) hits it, while (900, 420)
            // lies well to its right and belongs to the look pad.
            hudButton->getComponent<engine::ui::RectTransform>()->place({0.5f, 0.5f}, {},
                                                                        {200, 200});
            // Has to come after hud.canvas and hud.hud are filled in, since the builder takes its
            // place below that canvas and enters its panels and interact button in that
            // GameCanvas.
            content::buildTouchControls(s, hud);
        },
        ControllerType::Mobile);
    hudButton->onClick.addListener([&clicks] { ++clicks; });
    world.frames(1);

    const GameCanvas* gc = hud.hud->getComponent<GameCanvas>();
    // Stops the test if the count is wrong. The loop that follows then checks that each entry
    // still refers to an existing object.
    ASSERT_EQ(gc->Panels_Mobile.size(), 3u);
    for (const auto& panel : gc->Panels_Mobile)
        EXPECT_TRUE(panel) << "a live panel";
    ASSERT_TRUE(gc->Button_Interact);
    EXPECT_NE(gc->Button_Interact->getComponent<InteractHoldButton>(), nullptr);
    const engine::ui::Canvas* own =
        world.scene().find("TouchControls")->getComponent<engine::ui::Canvas>();
    EXPECT_EQ(own->sortOrder, 4) << "drawn just beneath the HUD";

    // A tap on the HUD's button is the button's; beside it, the look pad's.
    world.fingerDown(1, {640, 360});
    world.fingerUp(1, {640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Touchpad::Instance->_isCurrentlyTweaking);
    world.fingerDown(1, {900, 420});
    EXPECT_TRUE(Touchpad::Instance->_isCurrentlyTweaking);
}

TEST(PlayerTouchTest, AVirtualButtonReportsItsEdgeInTheFollowingFrameOnly) {
    PlayerWorld world({});
    VirtualButton jump("Jump");
    EXPECT_FALSE(jump.GetButtonDown()) << "frame 0 is not the frame after an unused -1";
    EXPECT_FALSE(jump.GetButtonUp());
    // Brings the counter to exactly 10, so that the frame numbers in the checks below hold however
    // many frames the setup has used.
    while (engine::Time::frameCount() < 10)
        world.frames(1);
    jump.Press();
    EXPECT_TRUE(jump.GetButton());
    EXPECT_FALSE(jump.GetButtonDown()) << "not in the press frame itself";
    world.frames(1);
    // If a repeated Press moved the press frame to 11, the button-down edge would be missing now
    // and would turn up in frame 12.
    jump.Press(); // already pressed: the press frame stays 10
    EXPECT_TRUE(jump.GetButtonDown()) << "frame 11";
    world.frames(1);
    EXPECT_FALSE(jump.GetButtonDown()) << "frame 12";
    EXPECT_TRUE(jump.IsPressed());
    // Released in frame 12, so the up edge follows the same rule as the down edge: it shows in
    // frame 13 and is gone in 14.
    jump.Release();
    EXPECT_FALSE(jump.GetButton());
    world.frames(1);
    EXPECT_TRUE(jump.GetButtonUp());
    world.frames(1);
    EXPECT_FALSE(jump.GetButtonUp());

    VirtualAxis axis("Horizontal");
    axis.Value = -0.5f;
    EXPECT_EQ(axis.Name, "Horizontal");
    EXPECT_EQ(axis.Value, -0.5f);
}

} // namespace
