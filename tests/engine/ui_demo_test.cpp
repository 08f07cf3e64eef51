#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/ui_demo.h"
#include "../support/ui_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/style.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Snapshot {
    std::vector<std::uint8_t> px;
    int w, h;
    /// Screen pixel (origin bottom-left) as 0..1 colour.
    Color at(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(p.y), 0, h - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)) *
                              4;
        return Color::rgb8(px[i], px[i + 1], px[i + 2]);
    }
};

float brightness(Color c) {
    return (c.r + c.g + c.b) / 3;
}

// Renders the demo on the CPU (no GPU needed) and writes ui_demo_<w>x<h>.ppm into the
// build directory for a look by eye.
TEST(UiDemo, LookRendersWithoutAGpuAtPhoneAndDesktopSizes) {
    const Color backdrop{0.42f, 0.55f, 0.50f};
    struct Size {
        int w, h;
    };
    for (const Size sz : {Size{1280, 720}, Size{2400, 1080}, Size{1920, 1080}}) {
        std::string size = std::to_string(sz.w);
        size.append("x").append(std::to_string(sz.h));
        SCOPED_TRACE(size);
        testing_support::UiFixture f(sz.w, sz.h);
        testing_support::buildUiDemo(f.scene());
        f.frames(2);
        const Snapshot s{f.ui().snapshot(backdrop), sz.w, sz.h};
        ASSERT_EQ(s.px.size(), static_cast<std::size_t>(sz.w * sz.h * 4));
        std::string path(VELLMORA_BINARY_DIR);
        path.append("/ui_demo_").append(size).append(".ppm");
        EXPECT_TRUE(testing_support::writePpm(path.c_str(), s.px, sz.w, sz.h));

        // Inside the settings panel, away from its controls: the panel colour over the world.
        const Rect settings =
            f.scene().find("Demo/Settings")->getComponent<RectTransform>()->screenRect();
        const Color expected = lerp(backdrop, palette().panel.withAlpha(1), palette().panel.a);
        const Color inside = s.at({settings.x + 16 * f.canvas->scaleFactor(), settings.center().y});
        EXPECT_NEAR(inside.r, expected.r, 0.02f);
        EXPECT_NEAR(inside.g, expected.g, 0.02f);
        EXPECT_NEAR(inside.b, expected.b, 0.02f);
        // The shadow darkens the world just below the panel.
        const Color below = s.at({settings.center().x, settings.y - 4});
        EXPECT_LT(brightness(below), brightness(backdrop) - 0.03f);
        EXPECT_NEAR(brightness(s.at({10, static_cast<float>(sz.h) * 0.5f})), brightness(backdrop),
                    0.01f);

        // The panel title is drawn in the light text colour.
        const Rect title =
            f.scene().find("Demo/Settings/Title")->getComponent<RectTransform>()->screenRect();
        int lit = 0;
        for (float y = title.y; y < title.yMax(); y += 1)
            for (float x = title.x; x < title.x + title.width * 0.5f; x += 1)
                if (brightness(s.at({x, y})) > 0.85f) ++lit;
        EXPECT_GT(lit, 20);

        // The primary tab is drawn in the accent colour.
        const Rect tab =
            f.scene().find("Demo/Shop/Food")->getComponent<RectTransform>()->screenRect();
        const Color accent = s.at({tab.x + 6 * f.canvas->scaleFactor() + 2, tab.center().y});
        EXPECT_NEAR(accent.r, palette().accent.r, 0.03f);
        EXPECT_NEAR(accent.b, palette().accent.b, 0.03f);
    }
}

} // namespace
