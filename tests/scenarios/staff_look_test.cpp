// Pictures of the hired staff, drawn offscreen: the tool panel's staff section once
// both are hired, and the cashier and the cleaner in the store with the words above
// their heads. The PNGs land in <build>/staff_look (or $VELLMORA_STAFF_LOOK_DIR); the
// test checks that each label shows on the picture, in the colour of an idle reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_STAFF_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "staff_look";
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Pixels within `r` of (x, y) (origin bottom left) close to `c`.
    int near(engine::Vec2 at, int r, engine::Color c) const {
        int n = 0;
        for (int y = static_cast<int>(at.y) - r; y <= static_cast<int>(at.y) + r; ++y)
            for (int x = static_cast<int>(at.x) - r; x <= static_cast<int>(at.x) + r; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                const float d = std::abs(p[0] / 255.0f - c.r) + std::abs(p[1] / 255.0f - c.g) +
                                std::abs(p[2] / 255.0f - c.b);
                n += d < 0.25f;
            }
        return n;
    }
};

Picture read(app::HeadlessGame& game) {
    Picture p;
    engine::Renderer* r = game.engine().service<engine::Renderer>();
    if (r) r->readPixels(p.rgba, p.w, p.h);
    return p;
}

TEST(StaffLook, TheStaffSectionAndTheWordsAboveTheirHeads) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    // The graphics quality the player chose (the settings' own key): the pictures are
    // about the labels, and shadows cost most of the software renderer's time.
    o.store = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    o.store->setInt("QualitySetting", 0); // "Low"
    std::unique_ptr<app::HeadlessGame> game;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few small blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        game = std::make_unique<app::HeadlessGame>(o);
        game->runSeconds(2.5);
    }
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    const auto shot = [&](const char* name) {
        const std::string png = (dir / name).string();
        EXPECT_TRUE(game->screenshot(png)) << png;
        std::printf("staff look: %s\n", png.c_str());
    };

    game->tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(game->pressButton("Button_Hire_Cashier"));
    ASSERT_TRUE(game->pressButton("Button_Hire_Cleaner"));
    game->runSeconds(1);
    EXPECT_EQ(game->text("Text_Cashier_Status"), "Noor: no register placed");
    EXPECT_EQ(game->text("Text_Cleaner_Status"), "Bram: no dirt to sweep");
    shot("tool_panel_staff.png");
    game->tapKey(engine::KeyCode::Tab);

    // In through the store's door.
    ASSERT_TRUE(game->walkTo("StoreDoor"));
    ASSERT_TRUE(game->interact("StoreDoor"));
    game->runSeconds(1.5);
    ASSERT_TRUE(game->walkTo("Cashier", 4.5f));
    // Both of them in view, heads and all.
    const engine::Vec3 between = (game->find("Cashier")->transform().position() +
                                  game->find("Cleaner")->transform().position()) *
                                     0.5f +
                                 engine::Vec3{0, 1.3f, 0};
    ASSERT_TRUE(game->face(between));
    game->runSeconds(0.5);
    shot("staff_in_store.png");

    const Picture pic = read(*game);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const char* who : {"Cashier", "Cleaner"}) {
        SCOPED_TRACE(who);
        engine::GameObject* character = game->find(who);
        ASSERT_NE(character, nullptr);
        const engine::Transform* label = character->transform().find("StatusLabel");
        ASSERT_NE(label, nullptr);
        const engine::Vec3 screen = camera->worldToScreenPoint(label->position());
        ASSERT_GT(screen.z, 0) << "in front of the camera";
        // The idle reason's line sits below the name, in the accent colour.
        const int accent = pic.near({screen.x, screen.y}, 40, engine::Color::rgb8(242, 179, 61));
        std::printf("%s's label at (%.0f, %.0f): %d accent pixels\n", who, screen.x, screen.y,
                    accent);
        EXPECT_GT(accent, 20) << "the idle reason does not show above the head";
    }
}

} // namespace
