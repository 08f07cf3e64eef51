/*
 * Drives each kind of widget the way a player or game code would and checks the values, events and
 * captions that result. Input arrives by two routes: through the fixture's taps, fingers and
 * mouse, which need a frame first so that the widgets have rectangles, and through direct calls
 * such as click, submit and typeInto. Listeners collect what they hear in vectors, so one
 * comparison checks the values, their order and the absence of extra events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/ui_fixture.h"
#include "engine/ui/ui_actions.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(WidgetPalette, WidgetsMadeAfterAPaletteIsSetTakeItsColours) {
    testing_support::UiFixture f;
    // Made before the palette changes and kept as the control: its colour must be the same at the
    // end.
    const Toggle& plain = createToggle(f.root(), "Plain");
    EXPECT_EQ(plain.color, Palette{}.accent) << "the engine's own palette to begin with";
    Palette game;
    game.accent = Color::rgb8(242, 179, 61);
    game.track = Color::rgb8(17, 21, 31);
    game.text = Color::rgb8(244, 241, 234);
    // The palette belongs to the engine and is read when a widget is created, so it has to be set
    // before the widgets that should use it.
    setPalette(*f.eng, game);
    const Toggle& toggle = createToggle(f.root(), "Toggle");
    EXPECT_EQ(toggle.color, game.accent);
    EXPECT_EQ(toggle.offColor, game.track);
    EXPECT_EQ(createSlider(f.root(), "Slider").color, game.accent);
    EXPECT_EQ(createText(f.root(), "Text", "Hello").color, game.text);
    EXPECT_EQ(plain.color, Palette{}.accent) << "a widget keeps the colours it was made with";
}

TEST(WidgetInput, ContentTypeAndLimitFilterTypedText) {
    using CT = InputField::ContentType;
    struct Case {
        const char* name;
        CT type;
        bool negative;
        // 0 means no limit. Characters are counted after the filter has refused some, so "1x2y3z4"
        // with a limit of 3 still gives "123".
        int limit;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"digits refuse letters", CT::IntegerNumber, false, 0, "12a3b", "123"},
        {"digits refuse a minus by default", CT::IntegerNumber, false, 0, "-45", "45"},
        {"a minus only in front", CT::IntegerNumber, true, 0, "-4-5", "-45"},
        {"one decimal point", CT::DecimalNumber, false, 0, "1.2.3x", "1.23"},
        {"standard keeps everything printable", CT::Standard, false, 0, "Ab 1!\x01", "Ab 1!"},
        {"limit stops typing", CT::Standard, false, 5, "abcdefg", "abcde"},
        {"limit counts characters, not bytes", CT::Standard, false, 3,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"limit after refused characters", CT::IntegerNumber, false, 3, "1x2y3z4", "123"},
    };
    for (const Case& c : cases) {
        testing_support::UiFixture f;
        InputField& field = createInputField(f.root(), "Field", "", c.type);
        // The rules are set before any text arrives, since they are applied to text as it comes
        // in.
        field.allowNegative = c.negative;
        field.characterLimit = c.limit;
        typeInto(field, c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.name;
        // Code goes through the same filter.
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.expected) << c.name << " (setText)";
    }
}

TEST(WidgetInput, ValueAndEndEventsFireOnRealChangesOnly) {
    testing_support::UiFixture f;
    InputField& price =
        createInputField(f.root(), "Price", "0", InputField::ContentType::IntegerNumber);
    std::vector<std::string> changes, ends;
    price.onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
    price.onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });

    EXPECT_EQ(typeInto(price, "abc"), 0);
    EXPECT_TRUE(changes.empty());
    // Returns how many characters were accepted. The whole string counts as one change, so the
    // listener hears "12" and never "1".
    EXPECT_EQ(typeInto(price, "12"), 2);
    price.setText("12"); // same text: silent
    // The 7 is not reported, but it is the text the next backspace removes, and that removal is
    // reported as "".
    price.setTextWithoutNotify("7");
    price.backspace();
    price.backspace(); // already empty: silent
    // Typing began the edit that this ends; the end event carries the text of that moment, which
    // is empty.
    submit(price);
    submit(price); // not editing any more: silent
    EXPECT_EQ(changes, (std::vector<std::string>{"12", ""}));
    EXPECT_EQ(ends, (std::vector<std::string>{""}));

    // Only one field edits at a time.
    InputField& name = createInputField(f.root(), "Name", "");
    price.activate();
    // Taking the focus ends the other field's edit, which is the second end event counted below.
    name.activate();
    EXPECT_FALSE(price.isFocused());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(f.ui().focusedInput(), &name);
    // A field that is switched off must give up the focus, or the module would go on naming a
    // field that cannot be used.
    name.gameObject().setActive(false);
    EXPECT_EQ(f.ui().focusedInput(), nullptr);
}

TEST(WidgetSlider, ValueClampsRoundsAndFollowsTheDrag) {
    testing_support::UiFixture f;
    Slider& s = createSlider(f.root(), "Volume", 0, 10, 5);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s.setValue(12);
    s.setValue(10); // clamped to the same value: silent
    // Not a number is ignored: the value stays 10 and nothing is reported, so the list holds just
    // 10 and then 3.
    s.setValue(NAN);
    s.wholeNumbers = true;
    s.setValue(3.4f);
    EXPECT_EQ(seen, (std::vector<float>{10, 3}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.3f);

    // Whole numbers have to be off again, or the quarter point of the track would be rounded away
    // from 2.5.
    s.wholeNumbers = false;
    seen.clear();
    f.frames(1);
    const Rect track = s.trackRect(s.getComponent<RectTransform>()->screenRect());
    const float y = track.center().y;
    // The press alone sets the value, before any movement: a quarter of the way along 0 to 10 is
    // 2.5.
    f.fingerDown(0, {track.x + track.width * 0.25f, y});
    EXPECT_NEAR(s.value(), 2.5f, 1e-3f);
    // Off the end of the track, even outside the slider: clamped at the maximum.
    f.fingerMove(0, {track.xMax() + 300, y + 200});
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    f.fingerUp(0, {track.xMax() + 300, y + 200});
    // One event for the press and one for the move. Lifting at the same point changes nothing and
    // adds none.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
}

TEST(WidgetToggle, ClickFlipsAndReportsTheNewState) {
    testing_support::UiFixture f;
    Toggle& sound = createToggle(f.root(), "Sound", true);
    std::vector<bool> seen;
    sound.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    f.frames(1);
    // The first flip goes through the pointer and the second through code. Both must report,
    // giving false and then true from a toggle that started on.
    f.tap(screenCenter(sound));
    EXPECT_TRUE(click(sound));
    sound.setIsOn(true); // unchanged: silent
    sound.setInteractable(false);
    EXPECT_FALSE(click(sound));
    f.tap(screenCenter(sound));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(WidgetDropdown, ListOpensPicksAndClosesOnAPressOutside) {
    testing_support::UiFixture f(1280, 720);
    Dropdown& quality = createDropdown(f.root(), "Quality", {"Low", "Medium", "High"});
    std::vector<int> seen;
    quality.onValueChanged.addListener([&](int v) { seen.push_back(v); });
    EXPECT_EQ(quality.captionText(), "Low");
    f.frames(1);

    f.tap(screenCenter(quality));
    ASSERT_TRUE(quality.isExpanded());
    const Rect list = quality.listRect();
    const Rect box = quality.getComponent<RectTransform>()->screenRect();
    EXPECT_LE(list.yMax(), box.y); // room below: opens downwards
    // Tap the third option: two and a half item heights below the list's top padding.
    const float pad = 8 * f.canvas->scaleFactor();
    // y grows upwards, so rows are counted down from yMax. Each row is as high as the closed box,
    // and 2.5 rows down is the middle of index 2.
    const Vec2 third{list.center().x, list.yMax() - pad - 2.5f * box.height};
    // Checked before the tap so that a wrong position shows up as such and not as a wrong pick.
    const int at = quality.optionAt(third);
    ASSERT_EQ(at, 2) << "third option position";
    f.tap(third);
    EXPECT_FALSE(quality.isExpanded());
    EXPECT_EQ(quality.value(), 2);
    EXPECT_EQ(quality.captionText(), "High");

    // A press outside closes the list without a pick and without reaching what is beneath.
    Button& beneath = createButton(f.root(), "Beneath", "B");
    beneath.getComponent<RectTransform>()->place({0, 1}, {0, 0}, {200, 80});
    int beneathClicks = 0;
    beneath.onClick.addListener([&] { ++beneathClicks; });
    f.tap(screenCenter(quality));
    ASSERT_TRUE(quality.isExpanded());
    // The press that closes the list is used up by it; the button under the finger must not see a
    // click.
    f.tap(screenCenter(beneath));
    EXPECT_FALSE(quality.isExpanded());
    EXPECT_EQ(beneathClicks, 0);

    quality.setValue(2); // unchanged: silent
    quality.setValue(7); // clamped to the last option: unchanged
    quality.setValue(0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));

    quality.clearOptions();
    EXPECT_EQ(quality.captionText(), "");
    quality.addOptions({"Fast", "Pretty"});
    EXPECT_EQ(quality.captionText(), "Fast");
    // The options can be edited directly, but the caption is a copy taken earlier and changes only
    // on a refresh.
    quality.options[0] = "Quick";
    EXPECT_EQ(quality.captionText(), "Fast"); // until refreshed
    quality.refreshShownValue();
    EXPECT_EQ(quality.captionText(), "Quick");
}

TEST(WidgetScroll, ClampsWheelsGlidesAndReturnsToTheTop) {
    testing_support::UiFixture f;
    ScrollRect& view = createScrollView(f.root(), "Inventory", {600, 400});
    for (int i = 0; i < 10; ++i)
        createRect(view.content->transform(), testing_support::uiName("Entry", i), {0, 100});
    f.frames(1);
    // Padding of 8 at both ends, ten entries of 100 and the nine gaps between them.
    const float contentH = 8 + 10 * 100 + 9 * style::kSpacing + 8;
    EXPECT_FLOAT_EQ(view.content->size().y, contentH);
    EXPECT_FLOAT_EQ(view.maxScrollOffset(), contentH - 400);
    // The normalized position runs against the offset: 1 is the top, where the offset is 0, and 0
    // is the bottom.
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 1.0f);

    view.setScrollOffset(-50);
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0.0f);
    view.setScrollOffset(1e6f);
    EXPECT_FLOAT_EQ(view.scrollOffset(), view.maxScrollOffset());
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 0.0f);
    view.scrollToTop();
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0.0f);
    view.setNormalizedPosition(0.5f);
    EXPECT_NEAR(view.scrollOffset(), view.maxScrollOffset() / 2, 1e-3f);

    // The wheel: a notch towards the user scrolls down.
    view.scrollToTop();
    // The wheel acts on what is under the pointer, so the pointer has to be over the list first.
    f.mouseMove(screenCenter(view));
    f.input->scroll(-2);
    f.frames(1);
    EXPECT_FLOAT_EQ(view.scrollOffset(), 2 * view.scrollSensitivity);

    // A flick keeps gliding after the finger lifts, slows down and stops at the end.
    view.scrollToTop();
    const Vec2 c = screenCenter(view);
    f.fingerDown(0, c);
    // Moving up by 60 pulls the content up with the finger, which raises the offset. The lift
    // follows with no frame between, so the speed of the drag is carried into the glide.
    f.fingerMove(0, c + Vec2{0, 60});
    f.fingerUp(0, c + Vec2{0, 60});
    const float afterLift = view.scrollOffset();
    f.frames(2);
    EXPECT_GT(view.scrollOffset(), afterLift);
    f.seconds(5);
    EXPECT_EQ(view.velocity(), 0.0f);
    EXPECT_LE(view.scrollOffset(), view.maxScrollOffset());

    // Entries removed: the view may not stay scrolled past the end.
    view.scrollToBottom();
    // The three entries left fit into the 400 high viewport. The largest offset is then 0, and a
    // list with nothing to scroll counts as being at the top.
    for (int i = 3; i < 10; ++i)
        view.content->transform().child(static_cast<std::size_t>(i))->gameObject().setActive(false);
    f.frames(1);
    EXPECT_FLOAT_EQ(view.scrollOffset(), 0.0f);
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 1.0f);
}

TEST(WidgetScroll, EntriesOutsideTheViewportAreNeitherDrawnNorHit) {
    testing_support::UiFixture f;
    ScrollRect& view = createScrollView(f.root(), "List", {600, 300});
    std::vector<Button*> entries;
    for (int i = 0; i < 6; ++i)
        entries.push_back(
            &createButton(view.content->transform(), testing_support::uiName("E", i), "E"));
    f.frames(1);
    // Entry 5 lies below the viewport: its own rectangle is off the list.
    const Vec2 hidden = screenCenter(*entries[5]);
    // The entry keeps its rectangle below the list, but the viewport cuts off hits there as it
    // does drawing.
    EXPECT_NE(f.ui().raycast(hidden), entries[5]->getComponent<Graphic>());
    int visibleEntries = 0;
    for (const UiElement& e : f.ui().tree().elements())
        for (Button* b : entries)
            if (e.graphic == b->getComponent<Graphic>()) ++visibleEntries;
    // With 80 high buttons and gaps of 14 the fourth starts at 8 + 3 * 94 = 290, so 10 units of it
    // show. The fifth starts at 384, past the viewport's 300.
    EXPECT_EQ(visibleEntries, 4); // 8 + 4 * 80 + 3 * 14 > 300: the fourth is cut, not culled
}

TEST(WidgetOutline, SelectionHighlightAddsAStrokeOnlyWhileEnabled) {
    testing_support::UiFixture f;
    Button& tab = createButton(f.root(), "Tab", "");
    Outline& highlight = tab.gameObject().addComponent<Outline>();
    highlight.effectColor = palette().accent;
    highlight.effectDistance = {4, -4};
    f.frames(1);
    const int with = f.ui().lastFrameStats().vertices;
    // Disabling the component is enough to drop the stroke; the button itself is unchanged, so the
    // difference in vertices comes from the outline.
    highlight.setEnabled(false);
    f.frames(1);
    const int without = f.ui().lastFrameStats().vertices;
    EXPECT_GT(with, without);
}

} // namespace
