// Pictures of the townspeople lined up on Main Street in front of the store, drawn
// offscreen (software GL) by day and at dusk, at desktop size and at the size a phone
// shows; close-ups of faces and hands, and walkers caught mid-stride from the side.
// The PNGs land in <build>/people_look (or $VELLMORA_PEOPLE_LOOK_DIR) for people to
// look at; the test checks that every person shows on the picture in colours of their
// own (no two people's heads and bodies read alike, also at phone size) and that
// faces at dusk stay above a floor of brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/town_scene.h"
#include "content/people/character_model.h"
#include "content/people/townspeople.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/screenshot.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "game/environment/day_night_manager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;
using namespace Vellmora::content;

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_PEOPLE_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "people_look";
}

struct Shot {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    /// Mean colour of the pixels within `r` of (x, y) (origin bottom left).
    Vec3 meanAround(Vec3 at, int r) const {
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = static_cast<int>(at.y) - r; y <= static_cast<int>(at.y) + r; ++y)
            for (int x = static_cast<int>(at.x) - r; x <= static_cast<int>(at.x) + r; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k)
                    sum[k] += p[k];
                ++n;
            }
        if (n == 0) return {};
        return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                static_cast<float>(sum[2] / n)};
    }
};

struct Person {
    CharacterModel model;
    std::string name;
};

float colourDistance(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

constexpr float kLineStart = 4.5f, kSpacing = 0.85f;

struct Lineup {
    std::unique_ptr<testing_support::TownScene> town;
    Camera* camera = nullptr;
    std::vector<Person> people;

    Lineup(int width, int height, bool dusk) {
        this->width = width;
        height_ = height;
        town = std::make_unique<testing_support::TownScene>();
        // The quality level belongs to the engine, so it is set once the town's exists.
        QualitySettings::setQualityLevel(2);
        installAnimation(*town->eng);
        {
#if defined(__SANITIZE_ADDRESS__)
            // The software GL driver keeps a few small blocks of its own for the
            // process's life.
            __lsan::ScopedDisabler driverAllocations;
#endif
            EXPECT_TRUE(installOffscreenRenderer(*town->eng, width, height))
                << "no offscreen GL context (Mesa's EGL surfaceless platform is needed)";
            town->frames(1);
        }
        // Made after the town has loaded, so that they join the animation module.
        Scene& s = town->scene();
        GameObject& go = s.createObject("Main Camera");
        go.setTag("MainCamera");
        camera = &go.addComponent<Camera>();
        camera->fieldOfView = 50;
        camera->farClipPlane = 200;
        // One row on the road before the store, facing the camera.
        Wardrobe wardrobe;
        const std::vector<Townsperson> roster = townspeople();
        for (std::size_t i = 0; i < roster.size(); ++i) {
            const float x = kLineStart + static_cast<float>(i) * kSpacing;
            CharacterModel m =
                buildCharacterModel(s, roster[i].name, roster[i].look, nullptr, &wardrobe);
            m.root->transform().setPosition({x, 0.0f, 2.0f});
            m.root->transform().setEulerAngles({0, 180, 0});
            people.push_back({m, roster[i].name});
        }
        if (dusk) {
            HudRefs noHud;
            buildEnvironment(s, town->town, noHud);
            town->frames(1);
            // Half past eight: the sun is down to a glow, the lamps are on and the
            // ambient light has faded to the night's.
            Vellmora::DayNightManager* clock = Vellmora::DayNightManager::Instance.get();
            EXPECT_NE(clock, nullptr);
            if (clock) clock->time = 20.5f * 3600.0f;
            town->frames(150);
        }
    }

    Shot shoot(const std::string& name, Vec3 eye, Vec3 target) {
        camera->transform().setPosition(eye);
        camera->transform().lookAt(target);
        town->frames(3);
        const std::filesystem::path dir = lookDir();
        std::filesystem::create_directories(dir);
        const std::string png = (dir / (name + ".png")).string();
        EXPECT_TRUE(saveScreenshot(*town->eng, png)) << png;
        Renderer* renderer = town->eng->service<Renderer>();
        Shot s;
        EXPECT_TRUE(renderer->readPixels(s.rgba, s.w, s.h));
        const RenderStats& st = renderer->lastFrameStats();
        std::printf("people view %-22s %s: %d draw calls, %d batches, %d triangles\n", name.c_str(),
                    png.c_str(), st.drawCalls, st.batches, st.triangles);
        return s;
    }

    /// Where a point of the person at `height` shows on a picture of `w` x `h` pixels.
    Vec3 onScreen(const Person& p, float height) const {
        const float s = p.model.root->transform().lossyScale().y;
        const Vec3 v = camera->worldToViewportPoint(p.model.root->transform().position() +
                                                    Vec3{0, height * s, 0});
        return {v.x * static_cast<float>(width), v.y * static_cast<float>(height_), v.z};
    }
    int width = 0, height_ = 0;
};

/// Every person's hair, top and legs, sampled where they stand, differ from everyone
/// else's by a clear margin in at least one of the three.
void expectEveryoneLooksTheirOwn(const Lineup& line, const Shot& shot, int radius, float margin,
                                 const std::string& view) {
    std::vector<std::array<Vec3, 3>> samples;
    for (const Person& p : line.people) {
        const Vec3 head = line.onScreen(p, 1.75f);
        ASSERT_GT(head.z, 0) << p.name << " is behind the camera";
        ASSERT_TRUE(head.x >= 0 && head.x < shot.w && head.y >= 0 && head.y < shot.h)
            << p.name << " is out of the picture of " << view;
        samples.push_back({shot.meanAround(head, radius),
                           shot.meanAround(line.onScreen(p, 1.3f), radius),
                           shot.meanAround(line.onScreen(p, 0.55f), radius)});
    }
    for (std::size_t i = 0; i < samples.size(); ++i)
        for (std::size_t j = i + 1; j < samples.size(); ++j) {
            float apart = 0;
            for (std::size_t k = 0; k < 3; ++k)
                apart = std::max(apart, colourDistance(samples[i][k], samples[j][k]));
            EXPECT_GT(apart, margin) << line.people[i].name << " and " << line.people[j].name
                                     << " read alike in " << view;
        }
}

void lookAtTheLineup(int width, int height, const char* suffix, bool dusk, bool closeUps) {
    Lineup line(width, height, dusk);
    ASSERT_EQ(line.people.size(), townspeople().size());
    const std::string tag = std::string(dusk ? "_dusk" : "_day") + suffix;
    const float rowLength = kSpacing * static_cast<float>(line.people.size() - 1);
    const Vec3 middle{kLineStart + rowLength * 0.5f, 0, 2.0f};

    // Eye height, far enough back for the whole line. At dusk every colour is darker,
    // and so are the differences between them.
    const Shot all =
        line.shoot("lineup" + tag, middle + Vec3{0, 1.8f, -14.5f}, middle + Vec3{0, 1.0f, 0});
    expectEveryoneLooksTheirOwn(line, all, std::max(1, width / 640), dusk ? 12.0f : 30.0f,
                                "lineup" + tag);

    if (dusk) {
        // Faces stay visible under the lamps and the night's fill light.
        double brightness = 0;
        for (const Person& p : line.people) {
            const Vec3 c = all.meanAround(line.onScreen(p, 1.66f), std::max(1, width / 640));
            brightness += (c.x + c.y + c.z) / 3.0;
        }
        brightness /= static_cast<double>(line.people.size());
        std::printf("people at dusk: mean face brightness %.1f of 255\n", brightness);
        EXPECT_GT(brightness, 12.0) << "faces at dusk are black";
    }
    if (!closeUps) return;

    // Faces and hands of the first few, close up.
    for (std::size_t i = 0; i + 3 <= line.people.size(); i += dusk ? 12 : 6) {
        const Vec3 at = line.people[i + 1].model.root->transform().position();
        line.shoot("faces_" + std::to_string(i) + tag, at + Vec3{0, 1.55f, -2.6f},
                   at + Vec3{0, 1.35f, 0.6f});
    }
    // Walkers from the side, mid-stride: knees and elbows bent.
    for (std::size_t i = 0; i < line.people.size(); ++i) {
        Person& p = line.people[i];
        p.model.root->transform().setPosition(
            {3.0f + static_cast<float>(i % 6) * 1.3f, 0.0f, i < 6 ? 1.0f : (i < 12 ? 2.4f : 3.8f)});
        p.model.root->transform().setEulerAngles({0, 90, 0});
        p.model.animator->setFloat("Speed", 1.3f + 0.1f * static_cast<float>(i % 3));
    }
    line.town->frames(30);
    line.shoot("walkers" + tag, {6.5f, 1.3f, -4.5f}, {6.5f, 0.9f, 2.0f});
}

TEST(PeopleLook, TheTownspeopleByDayAtDesktopSize) {
    lookAtTheLineup(1280, 720, "", false, true);
}

TEST(PeopleLook, TheTownspeopleByDayAtPhoneSize) {
    // A phone held sideways shows about this many pixels at the size a monitor shows them.
    lookAtTheLineup(640, 296, "_phone", false, false);
}

TEST(PeopleLook, TheTownspeopleAtDusk) {
    lookAtTheLineup(1280, 720, "", true, true);
}

} // namespace
