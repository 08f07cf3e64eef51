// The GL renderer drawing offscreen (software GL, no display): what the player sees
// is really drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../support/engine_fixture.h"
#include "../support/render_scene.h"
#include "../support/ui_fixture.h"
#include "engine/platform/platform_module.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_actions.h"
#include "engine/ui/ui_module.h"

using namespace engine;
using testing_support::addMainCamera;
using testing_support::addShape;
using testing_support::addSun;

namespace {

struct Pixels {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Rows bottom to top, like the screen's pixel coordinates.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    }
};

Pixels grab(Engine& e) {
    Pixels p;
    Renderer* r = e.service<Renderer>();
    EXPECT_TRUE(r && r->readPixels(p.rgba, p.w, p.h));
    return p;
}

// Each engine starts with the default look and the highest quality level.
class RenderGlTest : public ::testing::Test {};

TEST_F(RenderGlTest, RedBoxInTheMiddleAppearsRedAndTheFrameIsNotBlank) {
    testing_support::EngineFixture f([](Scene& s) {
        addMainCamera(s, {0, 1.5f, -5}, {0, 0.5f, 0});
        addSun(s);
        addShape(s, "Ground", Mesh::plane(),
                 std::make_shared<Material>("Standard", Color::rgb8(120, 160, 90)), {0, 0, 0});
        addShape(s, "Red box", Mesh::box(), std::make_shared<Material>("Standard", Color::red()),
                 {0, 0.5f, 0});
    });
    // No silent skip: a missing offscreen context is a failure of this machine's setup.
    ASSERT_TRUE(installOffscreenRenderer(*f.eng, 320, 240))
        << "no offscreen GL context (Mesa's EGL surfaceless platform, libegl-mesa0 and "
           "libgl1-mesa-dri are needed)";
    f.frames(3);
    const std::string png = std::string(VELLMORA_BINARY_DIR) + "/render_red_box.png";
    ASSERT_TRUE(saveScreenshot(*f.eng, png));

    const Pixels p = grab(*f.eng);
    ASSERT_EQ(p.w, 320);
    ASSERT_EQ(p.h, 240);
    const std::uint8_t* c = p.at(160, 120);
    EXPECT_GT(c[0], 120) << "centre pixel " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    EXPECT_LT(c[1], c[0] / 3);
    EXPECT_LT(c[2], c[0] / 3);

    // Not blank: the sky at the top, ground at the bottom, and many different colours.
    const std::uint8_t* sky = p.at(160, 230);
    const std::uint8_t* ground = p.at(20, 10);
    EXPECT_GT(sky[2], sky[0]) << "sky should be blue";
    EXPECT_GT(ground[1], ground[2]) << "ground should be green";
    int distinct = 0;
    std::vector<bool> seen(4096, false);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        const int key = (p.rgba[i] >> 4) << 8 | (p.rgba[i + 1] >> 4) << 4 | (p.rgba[i + 2] >> 4);
        if (!seen[static_cast<std::size_t>(key)]) {
            seen[static_cast<std::size_t>(key)] = true;
            ++distinct;
        }
    }
    EXPECT_GT(distinct, 20);
    EXPECT_GT(f.eng->service<Renderer>()->lastFrameStats().drawCalls, 2);
}

TEST_F(RenderGlTest, WidgetsAndRenderTargetsAreDrawnOverTheScene) {
    // The widget layer (ImGui draw data) is drawn after the 3D scene, and a picture of
    // a camera's render target reaches it through the texture bridge.
    testing_support::UiFixture f(320, 240);
    ASSERT_TRUE(installOffscreenRenderer(*f.eng, 320, 240)) << "no offscreen GL context";
    TexturePtr target = Texture::renderTarget(64, 64);
    GameObject& mapGo = f.scene().createObject("Map camera");
    Camera& map = mapGo.addComponent<Camera>();
    map.clearFlags = Camera::ClearFlags::SolidColor;
    map.backgroundColor = Color(0.1f, 0.9f, 0.1f);
    map.targetTexture = target;
    addMainCamera(f.scene(), {0, 1, -5}, {0, 1, 0}).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color(0.2f, 0.2f, 0.2f);

    ui::Image& panel = ui::createImage(f.root(), "Panel", {60, 60}, Color(0.1f, 0.2f, 1.0f));
    panel.getComponent<ui::RectTransform>()->place({1, 0}, {-40, 40}, {60, 60});
    ui::RawImage& picture = ui::createRawImage(f.root(), "Map", {60, 60}, target);
    picture.getComponent<ui::RectTransform>()->place({0, 1}, {40, -40}, {60, 60});
    f.frames(3);

    EXPECT_NE(f.eng->service<TextureBridge>()->uiHandle(*target), 0u);
    const Pixels p = grab(*f.eng);
    auto probe = [&](const Component& widget) {
        const Vec2 c = ui::screenCenter(widget);
        return p.at(static_cast<int>(c.x), static_cast<int>(c.y));
    };
    const std::uint8_t* blue = probe(panel);
    EXPECT_GT(blue[2], 200) << int(blue[0]) << "," << int(blue[1]) << "," << int(blue[2]);
    EXPECT_LT(blue[0], 80);
    const std::uint8_t* green = probe(picture);
    EXPECT_GT(green[1], 180) << int(green[0]) << "," << int(green[1]) << "," << int(green[2]);
    EXPECT_LT(green[0], 80);
    const std::uint8_t* scene = p.at(160, 120);
    EXPECT_NEAR(scene[0], 51, 12) << "the main camera's background shows where no widget is";
    EXPECT_NEAR(scene[1], 51, 12);
}

TEST_F(RenderGlTest, AWidgetLayerOfMoreThan65536VerticesIsDrawnWhole) {
    // Widget indices are 16 bits: a larger layer is drawn in parts, each from its own
    // first vertex. A part pointed at the wrong vertices draws its panels elsewhere or
    // not at all: the last panels, far past the first 65536 vertices, must show.
    testing_support::UiFixture f(320, 240);
    ASSERT_TRUE(installOffscreenRenderer(*f.eng, 320, 240)) << "no offscreen GL context";
    addMainCamera(f.scene(), {0, 1, -5}, {0, 1, 0}).clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = Color(0.2f, 0.2f, 0.2f);
    // Rounded panels cost dozens of vertices each; all but the last row sit in the
    // bottom half, the last row (drawn last) is red across the top.
    constexpr int kPanels = 2400;
    std::vector<const ui::Image*> lastRow;
    for (int i = 0; i < kPanels; ++i) {
        const bool last = i >= kPanels - 16;
        const Vec2 size = last ? Vec2{18, 18} : Vec2{80, 80};
        ui::Image& panel = ui::createImage(f.root(), "Panel", size,
                                           last ? Color(1, 0, 0) : Color(0.1f, 0.2f, 1.0f));
        panel.cornerRadius = last ? 6.0f : 40.0f;
        const float x = last ? 10.0f + 20.0f * static_cast<float>(i % 16)
                             : 10.0f + 2.0f * static_cast<float>(i % 100);
        const float y = last ? 200.0f : 10.0f;
        panel.getComponent<ui::RectTransform>()->place({0, 0}, {x, y}, size);
        if (last) lastRow.push_back(&panel);
    }
    f.frames(3);
    const ui::UiFrameStats st = f.eng->service<ui::UiModule>()->lastFrameStats();
    ASSERT_GT(st.vertices, 70000) << "the layer must be larger than one part";

    const Pixels p = grab(*f.eng);
    for (std::size_t i = 0; i < lastRow.size(); ++i) {
        const Vec2 centre = ui::screenCenter(*lastRow[i]);
        const std::uint8_t* c = p.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
        EXPECT_GT(c[0], 200) << "panel " << i << " of the last row: " << int(c[0]) << ","
                             << int(c[1]) << "," << int(c[2]);
        EXPECT_LT(c[2], 60) << "panel " << i;
    }
}

} // namespace
