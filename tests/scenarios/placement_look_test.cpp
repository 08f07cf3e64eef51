// Pictures of a placement as the player sees it, drawn offscreen (software GL) at the
// size a phone shows on the touch scheme and at desktop size on the keyboard scheme: a
// shelf's hologram on the shop floor where it fits, and one where it does not (over a
// shelf already put down). The PNGs land in <build>/placement_look (or
// $VELLMORA_PLACEMENT_LOOK_DIR) for people to look at; the test checks that the
// hologram and the sign over it read green and red, and that the bar says it in words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/town_play.h"
#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/store/inventory_manager.h"
#include "game/store/placement_fit_view.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Vellmora;
using engine::Vec3;

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_PLACEMENT_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "placement_look";
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Mean colour of a square of `half` pixels round (x, y) (origin bottom left).
    Vec3 meanAround(float x, float y, int half) const {
        Vec3 sum{};
        int n = 0;
        for (int py = static_cast<int>(y) - half; py <= static_cast<int>(y) + half; ++py)
            for (int px = static_cast<int>(x) - half; px <= static_cast<int>(x) + half; ++px) {
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const std::size_t i = static_cast<std::size_t>((py * w + px) * 4);
                sum = sum + Vec3{static_cast<float>(rgba[i]), static_cast<float>(rgba[i + 1]),
                                 static_cast<float>(rgba[i + 2])};
                ++n;
            }
        return n ? sum * (1.0f / static_cast<float>(n)) : sum;
    }
};

void lookAtAPlacement(ControllerType scheme, int width, int height, int quality,
                      const char* suffix) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    save->setInt("Small Shelf", 2);
    save->setInt("IsRented1", 1);
    save->setString("ShopName1", "Corner Market");
    // The graphics quality the player chose (the settings' own key): the picture is about
    // the placement, and shadows cost most of the software renderer's time.
    save->setInt("QualitySetting", quality);
    app::HeadlessGameOptions o;
    o.store = save;
    o.scheme = scheme;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    o.width = width;
    o.height = height;
    std::unique_ptr<app::HeadlessGame> made;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        made = std::make_unique<app::HeadlessGame>(o);
        made->runSeconds(2.0);
    }
    app::HeadlessGame& game = *made;
    auto* renderer = game.engine().service<engine::Renderer>();
    ASSERT_NE(renderer, nullptr) << "no offscreen GL context";

    Vec3 middle;
    ASSERT_TRUE(testing_support::stepIntoTheStore(game, &middle));
    const bool touch = scheme == ControllerType::Mobile;
    const auto takeOut = [&] {
        ASSERT_TRUE(testing_support::takeOutOfStorage(game, "Small Shelf", touch));
        ASSERT_TRUE(game.face(Vec3{middle.x, 0.1f, middle.z + 0.5f}));
        game.runSeconds(0.5);
    };
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    const auto picture = [&](const char* name, Picture& p) {
        ASSERT_TRUE(game.screenshot((dir / (std::string(name) + suffix + ".png")).string()));
        ASSERT_TRUE(renderer->readPixels(p.rgba, p.w, p.h));
    };
    // A point on the sign's disc, clear of the white tick or cross in its middle.
    const auto signAt = [&] {
        const PlacementFitView* view = game.get<PlacementFitView>();
        const engine::Camera& camera = *engine::Camera::main();
        const Vec3 centre = view->Marker->transform().position();
        const Vec3 c = camera.worldToScreenPoint(centre);
        const Vec3 rim = camera.worldToScreenPoint(centre + camera.transform().up() * 0.2f);
        return c + (rim - c) * 0.72f;
    };

    takeOut();
    ASSERT_EQ(game.text("Text_Fit"), "Fits here");
    Picture fits;
    picture("fits", fits);
    const Vec3 sign = signAt();
    const Vec3 green = fits.meanAround(sign.x, sign.y, 3);
    EXPECT_GT(green.y, green.x + 40) << "the sign over a fitting that fits reads green";

    if (touch) {
        ASSERT_TRUE(game.pressButton("Button_Locate"));
    } else {
        game.tapKey(engine::KeyCode::Mouse0);
    }
    game.runSeconds(0.5);
    takeOut();
    ASSERT_EQ(game.text("Text_Fit"), "Does not fit here");
    Picture blocked;
    picture("does_not_fit", blocked);
    const Vec3 cross = signAt();
    const Vec3 red = blocked.meanAround(cross.x, cross.y, 3);
    EXPECT_GT(red.x, red.y + 40) << "the sign over a fitting that does not fit reads red";
    // Beside the sign, the hologram itself glows in the same colours.
    const float side = static_cast<float>(width) * 0.08f;
    const Vec3 glowFits = fits.meanAround(sign.x + side, sign.y, 2);
    const Vec3 glowRed = blocked.meanAround(cross.x + side, cross.y, 2);
    EXPECT_GT(glowFits.y - glowFits.x, glowRed.y - glowRed.x + 40);
}

TEST(PlacementLook, AtPhoneSizeOnTheTouchScheme) {
    lookAtAPlacement(ControllerType::Mobile, 640, 296, 0, "_phone"); // "Low"
}

TEST(PlacementLook, AtDesktopSizeWithKeysAndMouse) {
    lookAtAPlacement(ControllerType::PC, 1280, 720, 0, "_desktop"); // "Low"
}

} // namespace
