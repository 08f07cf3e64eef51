// Pictures of the first-person hands in the game, drawn offscreen: the empty hands,
// the broom taken from the tool panel with Tab, and the hammer at rest and in the
// middle of a blow. The PNGs land in <build>/hands_look (or $VELLMORA_HANDS_LOOK_DIR);
// the test checks that the hands show in the lower part of the view in skin colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/input/key_code.h"
#include "engine/render/renderer.h"
#include "game/player/fps_hand_rotator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_HANDS_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "hands_look";
}

/// Share of the lower half of the picture in the hands' skin colour.
double skinShare(app::HeadlessGame& game) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    engine::Renderer* r = game.engine().service<engine::Renderer>();
    if (!r || !r->readPixels(rgba, w, h)) return 0;
    long skin = 0, all = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            ++all;
            // Warm and bright: red above green above blue, as the skin is lit.
            skin += p[0] > 120 && p[0] > p[1] + 15 && p[1] > p[2] + 10;
        }
    return all ? static_cast<double>(skin) / static_cast<double>(all) : 0;
}

TEST(HandsLook, TheHandsEmptyWithTheBroomAndWithTheHammer) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    o.width = 640;
    o.height = 360;
    std::unique_ptr<app::HeadlessGame> game;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few small blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        game = std::make_unique<app::HeadlessGame>(o);
        game->runSeconds(1.5);
    }
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    const auto shot = [&](const std::string& name) {
        const std::string png = (dir / (name + ".png")).string();
        EXPECT_TRUE(game->screenshot(png)) << png;
        const double share = skinShare(*game);
        std::printf("hands view %-14s %s: %.1f%% of the lower half in skin colour\n", name.c_str(),
                    png.c_str(), share * 100);
        return share;
    };
    // A little downwards, as a player looks at what is in front of the feet.
    game->moveMouse({0, -60});
    game->step(10);
    EXPECT_GT(shot("empty"), 0.01) << "the empty hands do not show";

    game->tapKey(engine::KeyCode::Tab);
    game->step(5);
    ASSERT_TRUE(game->pressButton("Button_Clean"));
    game->runSeconds(0.5);
    EXPECT_EQ(Vellmora::FPSHandRotator::CurrentHand(), Vellmora::Hand_Type::Clean);
    EXPECT_GT(shot("broom"), 0.005) << "no hand holds the broom";

    // The hammer is staged without a fitting to place: the picture is of the hand.
    Vellmora::FPSHandRotator* hands = Vellmora::FPSHandRotator::Instance.get();
    ASSERT_NE(hands, nullptr);
    hands->Switch_Hand(Vellmora::Hand_Type::Build);
    game->step(5);
    EXPECT_GT(shot("hammer"), 0.003) << "no hand holds the hammer";
    hands->AnimateHand(Vellmora::InteractionType::Build);
    game->step(9);
    shot("hammer_swing");
}

} // namespace
