// Pictures of the game as a player sees it, from fixed views, drawn offscreen
// (software GL) into <build>/game_look (or $VELLMORA_GAME_LOOK_DIR) so that the next
// person sees what changed: the prompt on the for-rent board on both schemes, a panel
// on touch, the street and the shop by day and by night. Each picture is checked with
// simple measures: not blank, the prompt's letters stand out from its backing whatever
// the surface behind it, and a face reads by night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/environment/day_night_manager.h"
#include "game/world/shop_script.h"

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_GAME_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "game_look";
}

/// The last frame's pixels.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;

    /// Relative luminance (0 to 1) of a pixel, rows bottom to top.
    double luminance(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        auto lin = [](std::uint8_t c) {
            const double s = c / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
    }
    /// Luminances inside a rectangle (pixels, clipped to the picture).
    std::vector<double> luminances(const engine::ui::Rect& r) const {
        std::vector<double> out;
        const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        const int x1 = std::min(w, static_cast<int>(r.xMax())),
                  y1 = std::min(h, static_cast<int>(r.yMax()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                out.push_back(luminance(x, y));
        return out;
    }
    int distinctColours() const {
        std::vector<bool> seen(4096, false);
        int n = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
            if (!seen[static_cast<std::size_t>(key)])
                seen[static_cast<std::size_t>(key)] = true, ++n;
        }
        return n;
    }
};

/// Writes the picture as `name`.png and reads its pixels back.
Picture shoot(app::HeadlessGame& game, const std::string& name) {
    Picture p;
    std::filesystem::create_directories(lookDir());
    const std::string png = (lookDir() / (name + ".png")).string();
    EXPECT_TRUE(game.screenshot(png)) << png;
    std::printf("game look %-22s %s\n", name.c_str(), png.c_str());
    if (auto* r = game.engine().service<engine::Renderer>()) r->readPixels(p.rgba, p.w, p.h);
    EXPECT_GT(p.distinctColours(), 30) << name << " looks blank";
    return p;
}

/// Screen rectangle of the active widget of this name.
engine::ui::Rect screenRectOf(app::HeadlessGame& game, std::string_view name) {
    if (auto* ui = engine::ui::UiModule::find()) ui->refreshLayout();
    engine::GameObject* g = game.find(name);
    const auto* rt = g ? g->getComponent<engine::ui::RectTransform>() : nullptr;
    return rt ? rt->screenRect() : engine::ui::Rect{};
}

/// WCAG contrast of a prompt's letters against its card: the card's own colour is
/// the median luminance inside it, the letters the brightest of the text's pixels.
double promptContrast(const Picture& p, const engine::ui::Rect& card,
                      const engine::ui::Rect& text) {
    std::vector<double> cardL = p.luminances(card), textL = p.luminances(text);
    if (cardL.empty() || textL.empty()) return 0;
    std::nth_element(cardL.begin(), cardL.begin() + cardL.size() / 2, cardL.end());
    std::sort(textL.begin(), textL.end());
    const double back = cardL[cardL.size() / 2];
    const double letters = textL[textL.size() - 1 - textL.size() / 50];
    return (std::max(back, letters) + 0.05) / (std::min(back, letters) + 0.05);
}

app::HeadlessGameOptions rendered(Vellmora::ControllerType scheme) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    o.render = true;
    o.scheme = scheme;
    return o;
}

/// The prompt's card with its letters and glyph; the contrast of the letters on it.
void expectReadablePrompt(app::HeadlessGame& game, const Picture& p) {
    const engine::ui::Rect card = screenRectOf(game, "Backing");
    const engine::ui::Rect text = screenRectOf(game, "Text_Info");
    ASSERT_GT(card.width, text.width) << "the card holds the text";
    EXPECT_GT(promptContrast(p, card, text), 7.0);
}

/// Walks up to the for-rent board and aims at it, with drawing off on the way.
void aimAtTheRentBoard(app::HeadlessGame& game) {
    game.drawFrames(false);
    game.runSeconds(2.5);
    auto* shop = game.get<Vellmora::ShopScript>();
    ASSERT_NE(shop, nullptr);
    const std::string board = shop->gameObject().name();
    ASSERT_TRUE(game.walkTo(board, 1.6f));
    ASSERT_TRUE(game.face(board));
    game.drawFrames(true);
    game.step(4);
}

TEST(GameLook, ThePromptOnTheCreamBoardReadsOnItsDarkCard) {
    app::HeadlessGame game(rendered(Vellmora::ControllerType::PC));
    aimAtTheRentBoard(game);
    ASSERT_EQ(game.text("Text_Info"), "Store premises\n(E) Rent");
    const Picture p = shoot(game, "prompt_desktop");
    ASSERT_TRUE(game.find("Image_PromptKey")) << "the key cap stands before the prompt";
    EXPECT_EQ(game.text("Text_PromptKey"), "E");
    expectReadablePrompt(game, p);

    game.tapKey(engine::KeyCode::E);
    ASSERT_TRUE(game.pressButton("Button_Color_Red"));
    ASSERT_TRUE(game.typeInto("InputField_ShopName", "Corner Market"));
    game.step(4);
    shoot(game, "rent_panel_desktop");
}

TEST(GameLook, TheTouchHudWithItsPromptAndAPanelOverPlay) {
    app::HeadlessGame game(rendered(Vellmora::ControllerType::Mobile));
    aimAtTheRentBoard(game);
    ASSERT_EQ(game.text("Text_Info"), "Store premises\nRent");
    const Picture p = shoot(game, "prompt_touch");
    EXPECT_TRUE(game.find("Image_PromptTouch")) << "the interact button's picture stands before it";
    EXPECT_FALSE(game.find("Image_PromptKey"));
    expectReadablePrompt(game, p);

    ASSERT_TRUE(game.pressButton("Button_Tools"));
    game.step(4);
    shoot(game, "tool_panel_touch");
}

engine::MeshRenderer* findFace(engine::Transform& t) {
    if (t.gameObject().name() == "Face")
        if (auto* r = t.gameObject().getComponent<engine::MeshRenderer>()) return r;
    for (engine::Transform* c : t.children())
        if (engine::MeshRenderer* r = findFace(*c)) return r;
    return nullptr;
}

/// Mean luminance of the middle of a person's face as the main camera sees it (-1 when
/// the face is not in view).
double faceLuminance(app::HeadlessGame& game, const Picture& p, std::string_view person) {
    engine::GameObject* who = game.find(person);
    engine::MeshRenderer* face = who ? findFace(who->transform()) : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!face || !cam || p.w == 0) return -1;
    const engine::Bounds b = face->worldBounds();
    const engine::Vec3 c = cam->worldToScreenPoint(b.center);
    const engine::Vec3 edge = cam->worldToScreenPoint(b.center + engine::Vec3{0, b.extents.y, 0});
    const float half = std::max(2.0f, std::fabs(edge.y - c.y) * 0.4f);
    if (c.z <= 0) return -1;
    const std::vector<double> l = p.luminances({c.x - half, c.y - half, 2 * half, 2 * half});
    double sum = 0;
    for (double v : l)
        sum += v;
    return l.empty() ? -1 : sum / static_cast<double>(l.size());
}

/// Runs the clock on to `hour` and lets the sky, the ambient light and the lamps
/// settle (the fades take about four seconds), drawing nothing meanwhile.
void setTheClock(app::HeadlessGame& game, float hour) {
    auto* clock = Vellmora::DayNightManager::Instance.get();
    ASSERT_NE(clock, nullptr);
    clock->time = hour * 3600.0f;
    game.runSeconds(6);
}

struct StreetView {
    const char* name;
    engine::Vec3 stand;
    engine::Vec3 look;
};

const StreetView kStreetViews[] = {
    {"store_front", {12, 0, -5.6f}, {12, 2.4f, 9}},
    {"main_street", {-20, 0, 6.2f}, {40, 2.2f, 3}},
    {"shop_inside", {12, 0, 12.5f}, {12, 1.3f, 19.5f}},
};

TEST(GameLook, TheStreetAndTheShopByDayAndByNight) {
    for (const float hour : {10.0f, 22.0f}) {
        app::HeadlessGame game(rendered(Vellmora::ControllerType::PC));
        game.drawFrames(false);
        game.runSeconds(2.5);
        setTheClock(game, hour);
        const char* when = hour < 20 ? "day" : "night";
        for (const StreetView& v : kStreetViews) {
            SCOPED_TRACE(v.name);
            game.drawFrames(false);
            if (std::string(v.name) == "shop_inside") {
                // The door is shut until someone opens it.
                ASSERT_TRUE(game.walkTo("StoreDoor", 1.2f));
                ASSERT_TRUE(game.interact("StoreDoor"));
                game.runSeconds(1.5);
            }
            EXPECT_TRUE(game.walkTo(v.stand, 0.6f));
            EXPECT_TRUE(game.face(v.look));
            game.drawFrames(true);
            game.step(3);
            shoot(game, std::string(v.name) + "_" + when);
        }
        game.drawFrames(false);
        EXPECT_TRUE(game.walkTo("Seller", 2.0f));
        EXPECT_TRUE(game.face("Seller"));
        game.drawFrames(true);
        game.step(3);
        const Picture p = shoot(game, std::string("seller_") + when);
        // The face reads by night as well: lamps and the fill light reach it.
        const double face = faceLuminance(game, p, "Seller");
        std::printf("game look seller's face by %s: luminance %.3f\n", when, face);
        EXPECT_GT(face, hour < 20 ? 0.12 : 0.1) << "the seller's face is too dark by " << when;
    }
}

} // namespace
