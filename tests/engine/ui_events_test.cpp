/*
 * Checks how pointer and keyboard input finds its way to widgets: which element takes a press,
 * when a press becomes a click or a drag, and what is left after a scene change. Each test builds
 * widgets, runs a frame, sends input, and then compares click counts, logged callbacks or widget
 * state. Events put straight into the fixture's input wait for the next frames call, so several
 * can land in one frame, while helpers such as tap and fingerDown have taken effect when they
 * return. Screen positions are taken from the widgets themselves where possible, so few tests
 * depend on exact layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ui_fixture.h"
#include "engine/ui/ui_actions.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// A touch control that logs what it receives (a joystick or a look pad).
class PadProbe : public Component, public PointerHandler {
public:
    // Callback names in order of arrival, so a test can compare the whole sequence and not just
    // the totals.
    std::vector<std::string> log;
    // Grows in step with log: ids[i] is the pointer that caused log[i].
    std::vector<int> ids;
    // Sum of the drag deltas. It matches the finger's full travel only if no movement was lost or
    // counted twice.
    Vec2 dragged{};
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }
    void onBeginDrag(const PointerEventData& e) override { note("begin", e); }
    void onDrag(const PointerEventData& e) override {
        note("drag", e);
        dragged += e.delta;
    }
    void onEndDrag(const PointerEventData& e) override { note("end", e); }
    // Opts out of the drag threshold, so the first movement already begins a drag and its delta
    // counts.
    bool useDragThreshold() const override { return false; }

private:
    void note(const char* what, const PointerEventData& e) {
        log.push_back(what);
        ids.push_back(e.pointerId);
    }
};

// The probe shares a game object with the image, which gives it an area to be hit. Callers pass
// different anchors to keep two pads apart on the screen.
PadProbe& makePad(testing_support::UiFixture& f, const char* name, Vec2 anchor, Vec2 size) {
    Image& img = createImage(f.root(), name, size, Color{1, 1, 1, 0.2f});
    img.getComponent<RectTransform>()->place(anchor, {0, 0}, size);
    return img.gameObject().addComponent<PadProbe>();
}

// Listeners hold a reference to this, so it must stay alive for as long as its button can still be
// clicked.
struct Counter {
    int clicks = 0;
};

// The name doubles as the label, which lets one button be looked up either way.
Button& countedButton(testing_support::UiFixture& f, const char* name, Counter& c) {
    Button& b = createButton(f.root(), name, name);
    b.onClick.addListener([&c] { ++c.clicks; });
    return b;
}

// The buttons are left at their default placement, so they overlap and one point tests both. The
// steps build on each other: the counts carry over, and what was disabled stays disabled.
TEST(UiEvents, TopSiblingGetsThePressAndInactiveOrPassiveOnesAreSkipped) {
    testing_support::UiFixture f;
    Counter below, above;
    Button& under = countedButton(f, "Under", below);
    Button& over = countedButton(f, "Over", above); // later sibling: drawn on top
    const Vec2 p = screenCenter(over);
    f.frames(1);

    f.tap(p);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    // A picture that does not catch the pointer lets the press through.
    Image& glass = createImage(f.root(), "Glass", {400, 400}, Color{0, 0, 0, 0.3f});
    // Glass is the last sibling and covers the point, so without this it would take the press
    // instead of Over.
    glass.raycastTarget = false;
    f.tap(p);
    EXPECT_EQ(above.clicks, 2);

    over.gameObject().setActive(false);
    f.tap(p);
    EXPECT_EQ(above.clicks, 2);
    EXPECT_EQ(below.clicks, 1);

    // A non-interactable button still blocks what is beneath it but never fires.
    under.setInteractable(false);
    f.tap(p);
    // Over is inactive and Glass lets the press through, so Under is the element hit. Its count
    // stays at 1, yet the pointer still counts as being over the UI.
    EXPECT_EQ(below.clicks, 1);
    EXPECT_TRUE(f.ui().isPointerOverUi());
}

// Front is created before Back but must still win with order 10 against -5. The three buttons
// share the same spot, so sort order alone decides between them.
TEST(UiEvents, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
    testing_support::UiFixture f;
    Canvas& front = createCanvas(f.scene(), "Front", 10);
    Canvas& back = createCanvas(f.scene(), "Back", -5);
    Counter cf, cb, cm;
    Button& bf = createButton(front.transform(), "F", "F");
    bf.onClick.addListener([&] { ++cf.clicks; });
    Button& bb = createButton(back.transform(), "B", "B");
    bb.onClick.addListener([&] { ++cb.clicks; });
    countedButton(f, "Middle", cm); // the fixture's canvas, sort order 0
    f.frames(1);
    f.tap(screenCenter(bf));
    EXPECT_EQ(cf.clicks, 1);
    // Counts cannot be negative, so a sum of zero proves that neither button fired.
    EXPECT_EQ(cm.clicks + cb.clicks, 0);
    front.setEnabled(false);
    f.tap(screenCenter(bf));
    // With Front disabled, the press goes to order 0 before order -5.
    EXPECT_EQ(cm.clicks, 1);
    EXPECT_EQ(cb.clicks, 0);
}

TEST(UiEvents, ButtonClicksByCodeMouseAndFingerOnlyWhenReleasedOnIt) {
    testing_support::UiFixture f(1280, 720);
    Counter c;
    Button& b = countedButton(f, "Buy", c);
    f.frames(1);
    const Vec2 on = screenCenter(b);
    const Vec2 off{10, 10};

    // A click by code reports whether it fired: true here, false once the button is inactive
    // further down.
    EXPECT_TRUE(click(b));
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(findButton(f.scene(), "Canvas/Buy"), &b);
    EXPECT_EQ(findButtonByLabel(f.scene(), "Buy"), &b);

    f.mouseMove(on);
    EXPECT_TRUE(b.isHovered());
    EXPECT_EQ(b.stateTint(), b.colors.highlighted);
    f.click(on);
    EXPECT_EQ(c.clicks, 2);
    f.mouseMove(off);
    EXPECT_FALSE(b.isHovered());
    f.tap(on, 3);
    // One click each by code, mouse and finger makes three; the remaining steps must leave the
    // count there.
    EXPECT_EQ(c.clicks, 3);

    // Pressed on it, released elsewhere: no click, and the pressed look goes away.
    f.fingerDown(0, on);
    EXPECT_TRUE(b.isPressed());
    f.fingerMove(0, off);
    f.fingerUp(0, off);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(c.clicks, 3);
    // Pressed elsewhere, released on it: no click either.
    f.mouseDown(off);
    f.mouseUp(on);
    EXPECT_EQ(c.clicks, 3);

    b.gameObject().setActive(false);
    EXPECT_FALSE(click(b));
    f.tap(on);
    EXPECT_EQ(c.clicks, 3);
}

TEST(UiEvents, DragStaysWithThePressedElementOutsideItsRectangle) {
    testing_support::UiFixture f;
    PadProbe& stick = makePad(f, "Stick", {0, 0}, {300, 300});
    PadProbe& other = makePad(f, "Other", {1, 1}, {300, 300});
    f.frames(1);
    const Vec2 start = screenCenter(stick);
    // Releasing over Other shows that the pad pressed first keeps the pointer, since Other's log
    // must stay empty.
    const Vec2 far = screenCenter(other); // over another touch control
    f.fingerDown(0, start);
    f.fingerMove(0, start + Vec2{40, 0});
    f.fingerMove(0, far);
    f.fingerUp(0, far);
    // The first move gives both begin and drag, the second only a drag, and up arrives before end.
    const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "up", "end"};
    EXPECT_EQ(stick.log, expected);
    EXPECT_TRUE(other.log.empty());
    // The total includes the first 40 units, as the pad has no threshold that could swallow them.
    EXPECT_NEAR(stick.dragged.x, far.x - start.x, 1e-3f);
    EXPECT_NEAR(stick.dragged.y, far.y - start.y, 1e-3f);
}

TEST(UiEvents, TwoFingersDriveTwoControlsInTheSameFrame) {
    testing_support::UiFixture f(2400, 1080);
    PadProbe& stick = makePad(f, "Stick", {0, 0}, {500, 500});
    PadProbe& look = makePad(f, "Look", {1, 0}, {500, 500});
    f.frames(1);
    const Vec2 a = screenCenter(stick), b = screenCenter(look);
    // Both events are queued before one frames call, so the two presses are handled in the same
    // frame.
    f.input->finger(InputEvent::Type::FingerDown, 0, a);
    f.input->finger(InputEvent::Type::FingerDown, 1, b);
    f.frames(1);
    EXPECT_EQ(f.ui().events().pressedPointerCount(), 2);
    f.input->finger(InputEvent::Type::FingerMove, 0, a + Vec2{0, 30});
    f.input->finger(InputEvent::Type::FingerMove, 1, b + Vec2{-50, 0});
    f.frames(1);
    // Only finger 1 lifts, and the stick's drag must carry on without it.
    f.input->finger(InputEvent::Type::FingerUp, 1, b + Vec2{-50, 0});
    f.frames(1);
    // The stick is still held after the other finger lifted.
    EXPECT_TRUE(f.ui().isPointerOverUi(0));
    f.fingerMove(0, a + Vec2{0, 60});
    f.fingerUp(0, a + Vec2{0, 60});

    // Finger 0 moves 30 and then 30 more, while finger 1 moves -50 once. A mix-up between the
    // pointers would show in either sum.
    EXPECT_EQ(stick.dragged, (Vec2{0, 60}));
    EXPECT_EQ(look.dragged, (Vec2{-50, 0}));
    for (int id : stick.ids)
        EXPECT_EQ(id, 0);
    for (int id : look.ids)
        EXPECT_EQ(id, 1);
    EXPECT_EQ(look.log.back(), "end");
    EXPECT_EQ(stick.log.back(), "end");
}

TEST(UiEvents, ScrollingAListCancelsTheTapOnTheEntryUnderTheFinger) {
    testing_support::UiFixture f;
    ScrollRect& list = createScrollView(f.root(), "List", {600, 400});
    // Without inertia the list stays where the finger left it, so the offset can be compared with
    // a fixed number.
    list.inertia = false;
    Counter c;
    Button* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        Button& b =
            createButton(list.content->transform(), testing_support::uiName("Entry", i), "Entry");
        // The entries share one counter, so a stray click on a neighbour would be noticed too.
        b.onClick.addListener([&c] { ++c.clicks; });
        if (!first) first = &b;
    }
    f.frames(1);
    const Vec2 p = screenCenter(*first);
    // A tap on the entry clicks it.
    f.tap(p);
    EXPECT_EQ(c.clicks, 1);
    // A drag starting on it scrolls the list instead.
    f.fingerDown(0, p);
    f.fingerMove(0, p + Vec2{0, 5}); // under the threshold: still a tap candidate
    EXPECT_TRUE(first->isPressed());
    f.fingerMove(0, p + Vec2{0, 120});
    // Once the move passes the threshold the list takes over the gesture and the entry loses its
    // press, which is why the release does not click.
    EXPECT_FALSE(first->isPressed());
    f.fingerUp(0, p + Vec2{0, 120});
    EXPECT_EQ(c.clicks, 1);
    // The whole move counts once the drag has begun.
    EXPECT_NEAR(list.scrollOffset(), 115.0f, 0.5f);
}

TEST(UiEvents, SceneChangeDuringAPressLeavesNothingBehind) {
    testing_support::UiFixture f;
    Counter c;
    Button& b = countedButton(f, "Buy", c);
    f.frames(1);
    // Taken while the button still exists; b must not be used after the scene change below.
    const Vec2 p = screenCenter(b);
    f.fingerDown(0, p);
    f.eng->scenes().loadScene(0); // the widgets go at the end of this frame
    f.frames(1);
    EXPECT_EQ(f.ui().raycast(p), nullptr);
    // The press is forgotten along with its widget, although the finger has not lifted yet.
    EXPECT_EQ(f.ui().events().pressedPointerCount(), 0);
    // The late release must neither click nor touch the widget that is gone.
    f.fingerUp(0, p);
    EXPECT_EQ(c.clicks, 0);
    EXPECT_FALSE(isPointerOverUi());
}

TEST(UiEvents, ModuleInstalledAfterTheSceneAdoptsItsCanvases) {
    // Uses the plain engine fixture because the canvas and button have to exist before installUi
    // runs.
    testing_support::EngineFixture f;
    Canvas& canvas = createCanvas(f.scene(), "Early");
    Button& b = createButton(canvas.transform(), "Buy", "Buy");
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });
    installUi(*f.eng);
    f.frames(1);
    f.input->finger(InputEvent::Type::FingerDown, 0, screenCenter(b));
    // Press and release arrive in the same frame and must still make one click.
    f.input->finger(InputEvent::Type::FingerUp, 0, screenCenter(b));
    f.frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, LockedCursorPressesWhatIsUnderTheCrosshair) {
    testing_support::UiFixture f(1280, 720);
    Counter c;
    Button& centre = countedButton(f, "Centre", c);
    f.frames(1);
    f.eng->input().setCursorLock(CursorLockMode::Locked);
    // The device still reports a corner; a locked cursor sits at the screen centre.
    f.click({5, 5});
    EXPECT_EQ(c.clicks, 1);
    // Confirms what the click relies on: the button covers the centre of the 1280 by 720 screen,
    // which is (640, 360).
    EXPECT_TRUE(centre.getComponent<RectTransform>()->containsScreenPoint({640, 360}));
}

TEST(UiEvents, PointerOverUiIgnoresLabelsAndEmptyScreen) {
    testing_support::UiFixture f;
    Image& panel = createPanel(f.root(), "Panel", {400, 300});
    // Moves the panel into the corner so that it does not lie beneath the prompt.
    panel.getComponent<RectTransform>()->place({0, 0}, {0, 0}, {400, 300});
    Text& prompt = createText(f.root(), "Prompt", "Press E to open");
    f.frames(1);
    f.mouseMove(screenCenter(panel));
    EXPECT_TRUE(isPointerOverUi());
    // For the mouse, naming the pointer gives the same answer as the default call.
    EXPECT_TRUE(isPointerOverUi(PointerEventData::kMouse));
    f.mouseMove(screenCenter(prompt));
    EXPECT_FALSE(isPointerOverUi());
    f.mouseMove({1900, 1000});
    EXPECT_FALSE(isPointerOverUi());
    // A finger on the panel counts in the frame it touched, even if it lifted.
    f.input->finger(InputEvent::Type::FingerDown, 2, screenCenter(panel));
    // The touch begins and ends before the frame runs. It has to be reported for that frame and be
    // gone in the next.
    f.input->finger(InputEvent::Type::FingerUp, 2, screenCenter(panel));
    f.frames(1);
    EXPECT_TRUE(isPointerOverUi(2));
    f.frames(1);
    EXPECT_FALSE(isPointerOverUi(2));
}

TEST(UiEvents, TypingGoesToTheFieldFocusedByAClick) {
    testing_support::UiFixture f;
    InputField& field = createInputField(f.root(), "Name", "Shop name");
    Button& other = createButton(f.root(), "Other", "Other");
    // Moved to the corner so that it does not cover the field and can serve as a press elsewhere.
    other.getComponent<RectTransform>()->place({0, 0}, {0, 0}, {200, 80});
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    f.frames(1);

    // Text typed while nothing has focus is dropped, not saved up for the field that gains focus
    // later.
    f.input->typeText("lost");
    f.frames(1);
    EXPECT_EQ(field.text(), ""); // not focused yet
    f.tap(screenCenter(field));
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(f.ui().textInputActive());
    f.input->typeText("Corner Shopp");
    f.frames(1);
    // Removes the extra p typed above, turning "Corner Shopp" into "Corner Shop".
    f.input->tapKey(KeyCode::Backspace);
    f.frames(2);
    EXPECT_EQ(field.text(), "Corner Shop");
    f.input->tapKey(KeyCode::Return);
    f.frames(2);
    EXPECT_FALSE(field.isFocused());
    // An assertion that stops the test, because the next line would otherwise read from an empty
    // list.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Corner Shop");

    // A press elsewhere also ends editing.
    f.tap(screenCenter(field));
    f.tap(screenCenter(other));
    EXPECT_FALSE(field.isFocused());
    // Losing focus reports an end of editing even though nothing was typed the second time.
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
