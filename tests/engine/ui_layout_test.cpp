/*
 * Builds small widget trees under a fixture root, lets the engine place them and compares the
 * resulting rectangles with sums worked out by hand. Lengths are given in canvas units against a
 * 1920x1080 reference; screen rectangles multiply them by the canvas scale, while canvas
 * rectangles leave that factor out. The offset case reads its rectangles straight after the
 * setters, and the other cases that use the fixture first run a frame or refresh the layout. The
 * text case needs no widgets and measures wrapped and shortened strings directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/ui_fixture.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/text_layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Compares field by field so that a failure names the edge or size that is off. x and y are the
// lower left corner, because y grows upwards here; the tolerance absorbs the rounding of scaled
// products.
void expectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    constexpr float eps = 0.01f;
    EXPECT_NEAR(r.x, x, eps) << what;
    EXPECT_NEAR(r.y, y, eps) << what;
    EXPECT_NEAR(r.width, w, eps) << what;
    EXPECT_NEAR(r.height, h, eps) << what;
}

TEST(UiLayout, CanvasScaleFollowsTheReferenceResolution) {
    struct Case {
        Vec2 screen;
        // 0 follows the width ratio alone and 1 the height ratio alone. Between them the
        // logarithms are blended, so 2400x1080 at 0.5 gives the square root of 1.25 times 1, about
        // 1.118.
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{3840, 2160}, 0.5f, 2.0f},
        // Wider than the reference: the log blend sits between the two ratios.
        {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
        {{2400, 1080}, 0.0f, 1.25f},
        {{2400, 1080}, 1.0f, 1.0f},
        // Unusable sizes fall back to 1 instead of producing NaN layouts.
        {{0, 1080}, 0.5f, 1.0f},
        {{1920, 1080}, NAN, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {1920, 1080}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// The same widget tree measured at a phone size and a wide phone size.
TEST(UiLayout, AnchoredCornersAndStretchedPanelsAtTwoWindowSizes) {
    testing_support::UiFixture f(1280, 720);
    RectTransform& topRight = createRect(f.root(), "TopRight");
    // The first pair serves as anchor and pivot at once, so {-20, -20} sets the widget's own
    // top-right corner 20 units in from the window's.
    topRight.place({1, 1}, {-20, -20}, {200, 100});
    RectTransform& bottomLeft = createRect(f.root(), "BottomLeft");
    bottomLeft.place({0, 0}, {30, 10}, {120, 60});
    RectTransform& panel = createRect(f.root(), "Panel");
    // The margins run left, bottom, right, top: 50 is left free below the panel and 150 above it.
    panel.stretch(100, 50, 100, 150);
    // Inside the panel: a header strip along its top and a box centred in it.
    RectTransform& header = createRect(panel.transform(), "Header");
    // The anchors span the panel's width, so the size delta of -40 makes the header 40 narrower
    // than the panel, 20 on each side. Its pivot is on the top edge, so the lower edge ends 10 +
    // 80 = 90 units below the panel's top.
    header.anchorMin = {0, 1};
    header.anchorMax = {1, 1};
    header.pivot = {0.5f, 1};
    header.sizeDelta = {-40, 80};
    header.anchoredPosition = {0, -10};
    RectTransform& box = createRect(panel.transform(), "Box", {300, 200});

    struct Size {
        int w, h;
    };
    // The second size has another shape as well as another scale, which shows that margins scale
    // with s while the stretched parts take up whatever the window has left.
    for (const Size sz : {Size{1280, 720}, Size{2400, 1080}}) {
        f.resize(sz.w, sz.h);
        f.frames(1);
        const float W = static_cast<float>(sz.w), H = static_cast<float>(sz.h);
        const float s = Canvas::scaleFor({W, H}, {1920, 1080}, 0.5f);
        EXPECT_NEAR(f.canvas->scaleFactor(), s, 1e-6f);
        std::string size = std::to_string(sz.w);
        size.append("x").append(std::to_string(sz.h));
        SCOPED_TRACE(size);
        expectRect(topRight.screenRect(), W - 220 * s, H - 120 * s, 200 * s, 100 * s, "top right");
        expectRect(bottomLeft.screenRect(), 30 * s, 10 * s, 120 * s, 60 * s, "bottom left");
        const float pw = W - 200 * s, ph = H - 200 * s;
        expectRect(panel.screenRect(), 100 * s, 50 * s, pw, ph, "panel");
        expectRect(header.screenRect(), 120 * s, 50 * s + ph - 90 * s, pw - 40 * s, 80 * s,
                   "header");
        expectRect(box.screenRect(), 100 * s + pw / 2 - 150 * s, 50 * s + ph / 2 - 100 * s, 300 * s,
                   200 * s, "box");
    }
}

TEST(UiLayout, OffsetsAndSizeHelpersKeepTheOtherEdge) {
    testing_support::UiFixture f(1920, 1080);
    RectTransform& r = createRect(f.root(), "R");
    r.stretch(10, 20, 30, 40);
    EXPECT_EQ(r.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r.offsetMax(), (Vec2{-30, -40}));
    // Only the left edge moves, from 10 to 50. The right margin of 30 stays, so the width becomes
    // 1920 - 50 - 30. At this window size the scale is 1.
    r.setOffsetMin({50, 20});
    expectRect(r.canvasRect(), 50, 20, 1920 - 80, 1080 - 60, "after setOffsetMin");
    r.setOffsetMax({-30, -100});
    expectRect(r.canvasRect(), 50, 20, 1920 - 80, 1080 - 120, "after setOffsetMax");
    // On a stretched widget this is the final size, not an amount added to the parent's size as a
    // size delta would be.
    r.setSize({400, 300});
    EXPECT_NEAR(r.size().x, 400, 1e-3f);
    EXPECT_NEAR(r.size().y, 300, 1e-3f);
    // A point at the pivot is local (0, 0).
    const Vec2 local = r.screenToLocal(r.screenRect().center());
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

// Animation clips move and scale widgets through their Transform.
TEST(UiLayout, TransformPositionAndScaleMoveAndPopTheSubtree) {
    testing_support::UiFixture f(1280, 720);
    RectTransform& notice = createRect(f.root(), "Notice", {400, 200});
    notice.place({0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& inner = createRect(notice.transform(), "Inner", {100, 50});
    inner.place({1, 1}, {0, 0}, {100, 50}); // the notice's top-right corner
    int clicks = 0;
    Button& b = createButton(inner.transform(), "B", "");
    b.getComponent<RectTransform>()->stretch();
    b.onClick.addListener([&] { ++clicks; });
    const float s = 2.0f / 3.0f;

    // The transform's position is added to the anchored place in canvas units: the centre goes
    // from (960, 540) to (990, 520), which the scale of 2/3 turns into about (660, 346.7) on
    // screen.
    notice.transform().setLocalPosition({30, -20, 0});
    notice.transform().setLocalScale({0.5f, 0.5f, 1});
    f.frames(1);
    // Layout ignores the scale; what is drawn and hit is half size about the pivot.
    expectRect(notice.canvasRect(), 960 - 200 + 30, 540 - 100 - 20, 400, 200, "layout");
    const Vec2 c{(960 + 30) * s, (540 - 20) * s};
    expectRect(notice.screenRect(), c.x - 100 * s, c.y - 50 * s, 200 * s, 100 * s, "notice");
    // The notice's top-right corner is drawn 100 by 50 units from its centre. The inner widget
    // hangs from that corner at half size, 50 by 25, so its lower left lies at 50 and 25.
    expectRect(inner.screenRect(), c.x + 50 * s, c.y + 25 * s, 50 * s, 25 * s, "inner");
    const Rect hit = b.getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(f.ui().raycast(hit.center()), b.getComponent<Graphic>());
    f.tap(hit.center());
    EXPECT_EQ(clicks, 1);
    // Where the unscaled button would be, nothing is hit any more.
    f.tap({c.x + 200 * s + 10, c.y + 100 * s + 10});
    EXPECT_EQ(clicks, 1);
    // Local points are in the widget's own (unscaled) units from its top-right pivot.
    const Vec2 local = inner.screenToLocal(inner.screenRect().center());
    // The centre of a 100x50 widget lies 50 left of and 25 below its top-right corner, so both the
    // half scale and the canvas scale have been divided out again.
    EXPECT_NEAR(local.x, -50, 1e-3f);
    EXPECT_NEAR(local.y, -25, 1e-3f);
}

TEST(UiLayout, ControlsAreThumbSizedOnASmallPhone) {
    testing_support::UiFixture f(1280, 720);
    Button& b = createButton(f.root(), "Buy", "Buy");
    Toggle& t = createToggle(f.root(), "Sound");
    f.frames(1);
    // Measured in window pixels after scaling by 2/3, so the control must be at least 72 canvas
    // units high.
    EXPECT_GE(b.getComponent<RectTransform>()->screenRect().height, 48.0f);
    EXPECT_GE(t.getComponent<RectTransform>()->screenRect().height, 48.0f);
}

TEST(UiLayout, ColumnStacksActiveChildrenAndFitsItsHeight) {
    testing_support::UiFixture f;
    RectTransform& column = createRect(f.root(), "Column", {400, 0});
    // With the pivot on the top edge, a change of the fitted height moves the lower edge and
    // leaves the top in place.
    column.anchorMin = column.anchorMax = column.pivot = {0.5f, 1};
    LinearLayout& l = column.gameObject().addComponent<LinearLayout>();
    l.fitContent = true;
    l.spacing = 10;
    l.padding = {5, 5, 20, 20};
    // Children are made with width 0 and get theirs from the column: 400 less 5 on each side is
    // 390. Their heights are kept.
    RectTransform& a = createRect(column.transform(), "A", {0, 80});
    RectTransform& hidden = createRect(column.transform(), "Hidden", {0, 500});
    RectTransform& b = createRect(column.transform(), "B", {0, 60});
    hidden.gameObject().setActive(false);
    f.ui().refreshLayout();
    // Inactive children take no room.
    EXPECT_FLOAT_EQ(column.size().y, 20 + 80 + 10 + 60 + 20);
    const Rect col = column.canvasRect();
    expectRect(a.canvasRect(), col.x + 5, col.yMax() - 20 - 80, 390, 80, "A");
    expectRect(b.canvasRect(), col.x + 5, col.yMax() - 20 - 80 - 10 - 60, 390, 60, "B");

    // A column nested in a fitting column: the inner one is sized first.
    RectTransform& inner = createRect(column.transform(), "Inner", {0, 0});
    LinearLayout& il = inner.gameObject().addComponent<LinearLayout>();
    il.fitContent = true;
    il.spacing = 0;
    createRect(inner.transform(), "I1", {0, 40});
    createRect(inner.transform(), "I2", {0, 40});
    f.ui().refreshLayout();
    EXPECT_FLOAT_EQ(inner.size().y, 80);
    // The inner column's 80 has to be known before the outer one adds up. Measured in the other
    // order, the outer column would count 0 for it and come out at 200 instead of 280.
    EXPECT_FLOAT_EQ(column.size().y, 20 + 80 + 10 + 60 + 10 + 80 + 20);
}

TEST(UiLayout, TextWrapsAtSpacesAndEllipsizesToFit) {
    const std::string s = "Fresh apples and ripe pears on the second shelf";
    // A width of 0 turns wrapping off, which gives the full length of the text on one line.
    const TextLayout one = layoutText(s, 30, false, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    const float narrow = one.width / 3;
    const TextLayout wrapped = layoutText(s, 30, false, narrow);
    ASSERT_GE(wrapped.lines.size(), 3u);
    std::string joined;
    for (const TextLine& l : wrapped.lines) {
        EXPECT_LE(l.width, narrow + 0.5f) << l.text;
        EXPECT_NE(l.text.front(), ' ');
        // Each break swallows one space; putting it back must give the original text, so no word
        // is lost or doubled.
        joined += std::string(l.text) + " ";
    }
    EXPECT_EQ(joined, s + " ");
    // Line feeds break even without a width limit, and the empty line between them counts.
    const TextLayout breaks = layoutText("a\n\nb", 30, false, 0);
    EXPECT_EQ(breaks.lines.size(), 3u);

    const std::string cut = ellipsize(s, 30, true, narrow);
    EXPECT_LT(cut.size(), s.size());
    // The ellipsis is one character but three bytes in UTF-8, hence the 3.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(layoutText(cut, 30, true, 0).width, narrow + 0.5f);
}

} // namespace
