// Pictures of the town from the views a player sees first, drawn offscreen (software
// GL): the spawn looking at the store, the store's interior from its door, the square
// from above and Main Street at eye height. The PNGs land in <build>/town_look (or
// $VELLMORA_TOWN_LOOK_DIR) for people to look at; the test checks that each one shows
// a scene (many colours) with the sky above the ground, and prints the renderer's
// figures for each view.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/town_scene.h"
#include "engine/platform/platform_module.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {

struct View {
    const char* name;
    Vec3 eye;
    Vec3 target;
    bool skyAtTop; ///< the sky fills the top of the picture
};

struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Mean colour of rows [y0, y1) (rows bottom to top).
    Vec3 meanOfRows(int y0, int y1) const {
        double r = 0, g = 0, b = 0;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; x += 4) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                r += p[0];
                g += p[1];
                b += p[2];
                ++n;
            }
        return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
    }
    int distinctColours() const {
        std::vector<bool> seen(4096, false);
        int distinct = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
            if (!seen[static_cast<std::size_t>(key)]) {
                seen[static_cast<std::size_t>(key)] = true;
                ++distinct;
            }
        }
        return distinct;
    }
};

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_TOWN_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "town_look";
}

TEST(TownLook, FourViewsShowTheTownUnderTheSky) {
    Camera* camera = nullptr;
    testing_support::TownScene town([&camera](Scene& s) {
        GameObject& go = s.createObject("Main Camera");
        go.setTag("MainCamera");
        camera = &go.addComponent<Camera>();
        camera->fieldOfView = 60;
        camera->farClipPlane = 400;
    });
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few small blocks of its own for the process's
        // life (made with its context and on its first frame); they are not ours to free.
        __lsan::ScopedDisabler driverAllocations;
#endif
        ASSERT_TRUE(installOffscreenRenderer(*town.eng, 1280, 720))
            << "no offscreen GL context (Mesa's EGL surfaceless platform is needed)";
        town.frames(1); // the driver sets itself up on the first frame drawn
    }
    ASSERT_NE(camera, nullptr);

    const Vec3 spawn = town.town.playerSpawn->transform().position();
    const Vec3 door = town.town.storeDoorway->transform().position();
    const Vec3 inside = town.town.storeInterior->transform().position();
    const std::vector<View> views = {
        {"spawn_to_store", spawn + Vec3{0, 1.6f, 0}, {inside.x, 2.0f, door.z}, false},
        {"store_interior", {inside.x, 1.7f, door.z + 0.2f}, {inside.x, 1.1f, inside.z + 6}, false},
        {"square_from_above", {-15.0f, 18.0f, -16.0f}, {-15.0f, 0.0f, 22.0f}, true},
        {"main_street_east", {-44.0f, 1.7f, -1.6f}, {60.0f, 3.0f, 0.8f}, true},
        // Two more for the team: the square at eye height, the seller's shed across the road.
        {"square_fountain", {-15.0f, 1.8f, 11.0f}, {-15.0f, 1.4f, 19.0f}, true},
        {"wholesale_from_store", {13.0f, 1.7f, 3.0f}, {13.0f, 2.0f, -10.0f}, false},
    };
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    Renderer* renderer = town.eng->service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    for (const View& v : views) {
        camera->transform().setPosition(v.eye);
        camera->transform().lookAt(v.target);
        // A few frames first: uploads and shader warm-up are not the frame's cost.
        town.frames(8);
        const std::string png = (dir / (std::string(v.name) + ".png")).string();
        ASSERT_TRUE(saveScreenshot(*town.eng, png)) << png;
        const RenderStats& st = renderer->lastFrameStats();
        std::printf(
            "town view %-18s %s: %d draw calls, %d batches, %d visible renderers, %d triangles, "
            "prepare+submit %.2f ms\n",
            v.name, png.c_str(), st.drawCalls, st.batches, st.visibleRenderers, st.triangles,
            st.cpuMilliseconds);

        Picture p;
        ASSERT_TRUE(renderer->readPixels(p.rgba, p.w, p.h));
        ASSERT_EQ(p.w, 1280);
        ASSERT_EQ(p.h, 720);
        EXPECT_GT(p.distinctColours(), 30) << v.name << " looks blank";
        const Vec3 top = p.meanOfRows(p.h - 40, p.h), bottom = p.meanOfRows(0, 40);
        if (v.skyAtTop) {
            // Sky: bright and bluer than the ground below it.
            EXPECT_GT(top.z, top.x) << v.name << ": the top of the picture should be sky";
            EXPECT_GT(top.x + top.y + top.z, bottom.x + bottom.y + bottom.z) << v.name;
            EXPECT_GT(top.z - top.x, bottom.z - bottom.x)
                << v.name << ": the bottom should be ground";
        } else {
            // Close to a building or inside one: lit enough to see it.
            const Vec3 middle = p.meanOfRows(p.h / 2 - 40, p.h / 2 + 40);
            EXPECT_GT(middle.x + middle.y + middle.z, 240.0f) << v.name << " is too dark";
        }
    }
}

} // namespace
