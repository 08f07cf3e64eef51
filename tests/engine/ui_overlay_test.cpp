/*
 * Checks the drawing that components do in their overlay callback, and how picture widgets behave
 * with and without a texture bridge. Overlay calls pass through a current matrix and leave quads
 * with already transformed corners in the UI module's recorder, where the drawing test reads them
 * after a frame. The bridge test compares vertex counts of the same widget tree before and after a
 * bridge is registered as an engine service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../support/ui_fixture.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_actions.h"

using namespace engine;
using namespace engine::ui;

namespace {

void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(OverlayMath, RotationAboutAPivot) {
    struct Case {
        float degrees;
        Vec2 pivot, point, expected;
    };
    // GUI space has y down, so positive angles turn clockwise on screen.
    const Case cases[] = {
        {90, {100, 100}, {200, 100}, {100, 200}},
        {-90, {100, 100}, {200, 100}, {100, 0}},
        {180, {0, 0}, {5, 3}, {-5, -3}},
        {90, {100, 100}, {100, 100}, {100, 100}}, // the pivot stays put
        {450, {10, 20}, {20, 20}, {10, 30}},
    };
    for (const Case& c : cases)
        expectNear(GuiMatrix::rotation(c.degrees, c.pivot).apply(c.point), c.expected, "rotation");

    // Rotations accumulate: later ones turn what the earlier ones produced.
    const Vec2 p{200, 100};
    // In a product the right-hand matrix is applied first. Swapping the factors of the chain below
    // would send (200, 100) to (-100, 200) and then to (0, -100).
    const GuiMatrix twice =
        GuiMatrix::rotation(45, {100, 100}) * GuiMatrix::rotation(45, {100, 100});
    expectNear(twice.apply(p), {100, 200}, "45 + 45");
    const GuiMatrix chain = GuiMatrix::rotation(90, {0, 0}) * GuiMatrix::rotation(90, {100, 100});
    // (200,100) -> (100,200) about (100,100), then about the origin -> (-200,100).
    expectNear(chain.apply(p), {-200, 100}, "two pivots");
}

/// A compass needle drawn from onOverlay, turned about its centre.
class Needle : public Component {
public:
    TexturePtr texture = Texture::solid(Color::red());
    // Both flags start at the opposite of what the test expects, so a callback that never ran
    // would fail it.
    bool repaintInOverlay = false;
    bool repaintInUpdate = true;
    GuiMatrix after{};
    void onUpdate() override { repaintInUpdate = Overlay::isRepaint(); }
    void onOverlay() override {
        repaintInOverlay = Overlay::isRepaint();
        {
            // Restores the matrix at the end of the block; without it the white square below would
            // be turned as well.
            Overlay::MatrixScope keep;
            Overlay::rotateAroundPivot(90, {100, 100});
            Overlay::drawTexture({150, 90, 100, 20}, texture);
        }
        Overlay::drawRect({0, 0, 10, 10}, Color::white());
        after = Overlay::matrix();
    }
};

TEST(OverlayDrawing, RecordsRotatedQuadsDuringRepaintOnly) {
    testing_support::UiFixture f;
    Needle& n = f.scene().createObject("Compass").addComponent<Needle>();
    f.frames(1);
    EXPECT_TRUE(n.repaintInOverlay);
    EXPECT_FALSE(n.repaintInUpdate);
    EXPECT_EQ(n.after, GuiMatrix{});
    EXPECT_EQ(Overlay::currentEvent(), Overlay::EventType::None);

    const auto& quads = f.ui().overlayRecorder().quads();
    ASSERT_EQ(quads.size(), 2u); // one frame's worth: the list starts empty each frame
    // The corner (150, 90) is (50, -10) from the pivot. A quarter turn makes that (10, 50), so it
    // lands on (110, 150).
    expectNear(quads[0].corners[0], {110, 150}, "needle top-left");
    expectNear(quads[0].corners[2], {90, 250}, "needle bottom-right");
    EXPECT_EQ(quads[0].texture, n.texture);
    expectNear(quads[1].corners[2], {10, 10}, "square after the scope");
    f.frames(1);
    EXPECT_EQ(f.ui().overlayRecorder().quads().size(), 2u);
    // The plain square is drawn even without a GPU; the texture is not.
    EXPECT_GT(f.ui().lastFrameStats().vertices, 0);
}

// Hands out one fixed handle and notes each texture id it is asked for, so the test can tell which
// pictures reached the bridge.
class FakeBridge : public TextureBridge {
public:
    std::uint64_t uiHandle(const Texture& t) override {
        asked.push_back(t.id());
        return 42;
    }
    std::vector<std::uint64_t> asked;
};

TEST(UiHeadless, PicturesWaitForABridgeAndWidgetStateIsKept) {
    FakeBridge bridge; // outlives the engine that points at it
    testing_support::UiFixture f(1280, 720);
    Image& icon = createImage(f.root(), "Icon", {128, 128});
    icon.sprite = std::make_shared<Sprite>();
    icon.sprite->texture = Texture::solid(Color::green());
    TexturePtr mapTarget = Texture::renderTarget(256, 256);
    RawImage& map = createRawImage(f.root(), "Map", {256, 256}, mapTarget);
    // The map, the slider and the button go to different corners, so a tap or raycast at the
    // centre of one cannot land on another.
    map.getComponent<RectTransform>()->place({1, 1}, {-10, -10}, {256, 256});
    Slider& volume = createSlider(f.root(), "Volume", 0, 1, 0.25f);
    volume.getComponent<RectTransform>()->place({0, 0}, {10, 10}, {400, 80});
    Button& b = createButton(f.root(), "Ok", "OK");
    b.getComponent<RectTransform>()->place({0, 1}, {10, -10}, {200, 80});
    int clicks = 0;
    b.onClick.addListener([&] { ++clicks; });

    f.frames(2);
    EXPECT_FALSE(f.ui().hasTextureBridge());
    const int withoutGpu = f.ui().lastFrameStats().vertices;
    EXPECT_GT(withoutGpu, 0); // the slider and the button still draw
    f.tap(screenCenter(b));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(volume.value(), 0.25f);
    // A picture that is not drawn for want of a bridge still takes part in hit testing.
    EXPECT_EQ(f.ui().raycast(screenCenter(map)), &map);

    // Registered while the engine is already running; the next frame must pick it up without the
    // widgets being rebuilt.
    f.eng->registerService<TextureBridge>(bridge);
    f.frames(1);
    EXPECT_TRUE(f.ui().hasTextureBridge());
    EXPECT_GT(f.ui().lastFrameStats().vertices, withoutGpu);
    // Both kinds of picture must ask: the sprite's texture here and the render target below.
    EXPECT_NE(std::find(bridge.asked.begin(), bridge.asked.end(), icon.sprite->texture->id()),
              bridge.asked.end());
    EXPECT_NE(std::find(bridge.asked.begin(), bridge.asked.end(), mapTarget->id()),
              bridge.asked.end());
}

} // namespace
