// Pictures of the seller's catalogue set out in the store, drawn offscreen (software
// GL) at desktop size and at the size a phone shows: the shelves stocked with every
// product kind, the register seen by the cashier and by a customer, delivered boxes,
// the decorations and the posters; and a sheet of every catalogue picture. The PNGs
// land in <build>/catalogue_look (or $VELLMORA_CATALOGUE_LOOK_DIR) for people to look
// at; the test checks that each view shows a lit, varied scene and that the pictures
// are drawn and differ from each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../support/town_scene.h"
#include "content/store/store_parts.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform_module.h"
#include "engine/platform/screenshot.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/checkout/cash_register.h"
#include "game/store/object_placing.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;
using Vellmora::content::Catalogue;

namespace {

std::filesystem::path lookDir() {
    if (const char* dir = std::getenv("VELLMORA_CATALOGUE_LOOK_DIR")) return dir;
    return std::filesystem::path(VELLMORA_BINARY_DIR) / "catalogue_look";
}

GameObject* byName(const std::vector<GameObject*>& list, const std::string& name) {
    for (GameObject* g : list)
        if (g->name() == name) return g;
    return nullptr;
}

/// A copy of a fitting standing where a loaded one would: solid, without its hologram.
GameObject& place(const GameObject& tmpl, Vec3 at, float yaw) {
    GameObject& g = instantiate(tmpl, at, Quat::euler(0, yaw, 0));
    g.setLayer(0);
    if (auto* placing = g.getComponent<Vellmora::ObjectPlacing>()) {
        if (Rigidbody* body = placing->Rigidbody_Placing.get()) destroy(*body);
        destroy(*placing);
    }
    for (Collider* c : g.getComponents<Collider>())
        c->setIsTrigger(false);
    return g;
}

/// Fills every slot of a placed shelf, one kind per level, cycling through the kinds.
void stock(const GameObject& shelf, const Catalogue& cat, std::size_t& next) {
    const auto* area = shelf.getComponent<Vellmora::ArrayableArea>();
    ASSERT_NE(area, nullptr);
    const Vellmora::FloorScript* level = nullptr;
    std::size_t kind = next;
    for (const auto& slotRef : area->PlacablePoints) {
        Vellmora::PlacablePoint* slot = slotRef.get();
        ASSERT_NE(slot, nullptr);
        if (slot->Floor.get() != level) {
            level = slot->Floor.get();
            kind = next++ % cat.products.size();
        }
        const Transform& t = slot->transform();
        instantiate(*cat.products[kind], t.position(), t.rotation());
    }
}

/// A delivered box lying still, filled as its first run fills it; `open` lifts its lid.
void deliver(const GameObject& tmpl, const GameObject& product, Vec3 at, float yaw, bool open) {
    GameObject& box = instantiate(tmpl, at, Quat::euler(0, yaw, 0));
    if (auto* body = box.getComponent<Rigidbody>()) body->setIsKinematic(true);
    for (const auto& slot : box.getComponent<Vellmora::ArrayableArea>()->PlacablePoints)
        instantiate(product, &box.transform())
            .transform()
            .setLocalPosition(slot->transform().localPosition());
    if (open) {
        box.transform().find("Lid L")->setLocalEulerAngles({0, 0, 125});
        box.transform().find("Lid R")->setLocalEulerAngles({0, 0, -125});
    }
}

struct View {
    const char* name;
    Vec3 eye, target;
};

void lookAtTheCatalogue(int width, int height, const char* suffix, bool sheet) {
    Camera* camera = nullptr;
    Catalogue cat;
    testing_support::TownScene town([&](Scene& s) {
        GameObject& go = s.createObject("Main Camera");
        go.setTag("MainCamera");
        camera = &go.addComponent<Camera>();
        camera->fieldOfView = 60;
        camera->farClipPlane = 200;
        cat = Vellmora::content::buildCatalogue(s);
    });
    ASSERT_NE(camera, nullptr);
    {
#if defined(__SANITIZE_ADDRESS__)
        // The software GL driver keeps a few small blocks of its own for the process's life.
        __lsan::ScopedDisabler driverAllocations;
#endif
        ASSERT_TRUE(installOffscreenRenderer(*town.eng, width, height))
            << "no offscreen GL context (Mesa's EGL surfaceless platform is needed)";
        town.frames(1);
    }

    // The store: x 6 to 18, z 9 (the street) to 19.5, its floor 0.18 up.
    const float floor = 0.18f;
    const auto& e = cat.equipments;
    std::size_t next = 0;
    stock(place(*byName(e, "Tall Shelf"), {8.8f, floor, 18.9f}, 0), cat, next);
    stock(place(*byName(e, "Long Shelf"), {11.9f, floor, 18.9f}, 0), cat, next);
    stock(place(*byName(e, "Small Shelf"), {14.3f, floor, 18.9f}, 0), cat, next);
    stock(place(*byName(e, "Small Shelf"), {15.6f, floor, 18.9f}, 0), cat, next);
    place(*byName(e, "Drinks Fridge"), {6.8f, floor, 16.8f}, 270);
    place(*byName(e, "Newspaper Rack"), {6.6f, floor, 15.2f}, 270);
    place(*byName(e, "Tall Plant"), {6.7f, floor, 13.8f}, 270);
    place(*byName(e, "Potted Plant"), {6.7f, floor, 10.0f}, 270);
    place(*byName(e, "Bench"), {17.4f, floor, 13.4f}, 90);
    const float posterZ[] = {15.6f, 16.8f, 18.0f};
    int p = 0;
    for (const char* name : {"Welcome Poster", "Fresh Fruit Poster", "Big Sale Poster"})
        place(*byName(e, name), {17.72f, 1.75f, posterZ[p++]}, 90);

    // The register turned so that customers come from the door; a sale under way.
    GameObject& reg = place(*byName(e, "Cash Register"), {15.0f, floor, 11.6f}, 180);
    auto* cash = reg.getComponent<Vellmora::CashRegister>();
    ASSERT_NE(cash, nullptr);
    cash->Keyboard->setActive(true);
    cash->Bag->setActive(true);
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& product = *cat.products[(i * 3 + 1) % cat.products.size()];
        instantiate(product, &reg.transform())
            .transform()
            .setLocalPosition(cash->pointsToPutProducts[i]->transform().localPosition());
    }

    // Delivered boxes of every kind in two rows, some opened.
    const auto& kinds = Vellmora::content::productKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const float x = 8.6f + static_cast<float>(i % 8) * 0.75f;
        const float z = i < 8 ? 13.4f : 14.5f;
        deliver(*byName(e, Vellmora::content::orderBoxName(kinds[i])), *cat.products[i],
                {x, floor, z}, 0, i % 3 == 0);
    }
    // Two holograms as placement tints them: one that fits, one that does not.
    for (const auto& [x, tint] :
         {std::pair{9.6f, Color(0, 1, 0, 1)}, std::pair{11.4f, Color(1, 0, 0, 1)}}) {
        GameObject& holo = instantiate(*byName(e, "Small Shelf"), {x, floor, 11.0f}, Quat{});
        for (MeshRenderer* r : holo.getComponentsInChildren<MeshRenderer>())
            for (const MaterialPtr& m : r->materials())
                m->setColor("_EmissionColor", tint);
    }
    town.frames(2);

    const std::vector<View> views = {
        {"holograms", {10.5f, 1.7f, 9.3f}, {10.5f, 0.7f, 11.0f}},
        {"overview", {12.0f, 1.7f, 9.6f}, {12.0f, 1.0f, 16.0f}},
        {"shelves", {12.0f, 1.65f, 16.9f}, {11.9f, 1.0f, 18.9f}},
        {"small_shelves", {15.0f, 1.65f, 17.5f}, {15.0f, 0.8f, 18.9f}},
        {"register_cashier", {15.0f, 1.7f, 12.55f}, {15.0f, 0.95f, 11.35f}},
        {"register_customer", {14.7f, 1.6f, 9.8f}, {15.0f, 1.1f, 11.6f}},
        {"boxes", {11.2f, 1.9f, 12.0f}, {11.2f, 0.2f, 14.2f}},
        {"box_top", {11.6f, 1.2f, 13.0f}, {11.6f, 0.2f, 13.45f}},
        {"posters_bench", {13.5f, 1.7f, 13.0f}, {17.7f, 1.4f, 16.2f}},
        {"decorations", {10.5f, 1.7f, 12.5f}, {6.8f, 1.0f, 14.6f}},
    };
    const std::filesystem::path dir = lookDir();
    std::filesystem::create_directories(dir);
    Renderer* renderer = town.eng->service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    for (const View& v : views) {
        camera->transform().setPosition(v.eye);
        camera->transform().lookAt(v.target);
        town.frames(4);
        const std::string png = (dir / (std::string(v.name) + suffix + ".png")).string();
        ASSERT_TRUE(saveScreenshot(*town.eng, png)) << png;
        const RenderStats& st = renderer->lastFrameStats();
        std::printf("catalogue view %-18s %s: %d draw calls, %d visible renderers, %d triangles\n",
                    v.name, png.c_str(), st.drawCalls, st.visibleRenderers, st.triangles);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
        std::set<int> colours;
        double light = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
            light += rgba[i] + rgba[i + 1] + rgba[i + 2];
        }
        EXPECT_GT(colours.size(), 60u) << v.name << " looks flat";
        EXPECT_GT(light / (rgba.size() / 4), 150.0) << v.name << " is too dark";
    }

    if (!sheet) return;
    // Every catalogue picture, the products' own pictures and the poster art on one sheet.
    std::vector<SpritePtr> pictures;
    for (GameObject* g : cat.equipments)
        pictures.push_back(g->getComponent<Vellmora::PhysicalEquipmentDetails>()->ImageSprite);
    for (GameObject* g : cat.products)
        pictures.push_back(g->getComponent<Vellmora::SellableObject>()->sprite);
    constexpr int kCell = 136, kCols = 10;
    const int rows = static_cast<int>((pictures.size() + kCols - 1) / kCols);
    const int sw = kCols * kCell, sh = rows * kCell;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(sw) * sh * 4, 0);
    for (std::size_t i = 0; i < out.size(); i += 4)
        out[i] = 226, out[i + 1] = 220, out[i + 2] = 206, out[i + 3] = 255;
    std::set<std::vector<std::uint8_t>> distinct;
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        ASSERT_TRUE(pictures[n] && pictures[n]->texture) << n;
        const Texture& tex = *pictures[n]->texture;
        distinct.insert(tex.pixels());
        int covered = 0;
        const int cx = static_cast<int>(n % kCols) * kCell + 4;
        const int cy = (rows - 1 - static_cast<int>(n / kCols)) * kCell + 4;
        for (int y = 0; y < std::min(tex.height(), 128); ++y)
            for (int x = 0; x < std::min(tex.width(), 128); ++x) {
                const std::uint8_t* s =
                    &tex.pixels()[(static_cast<std::size_t>(y) * tex.width() + x) * 4];
                std::uint8_t* d = &out[(static_cast<std::size_t>(cy + y) * sw + (cx + x)) * 4];
                const int a = s[3];
                if (a > 128) ++covered;
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a)) / 255);
            }
        const double share = covered / (128.0 * 128.0);
        EXPECT_GT(share, 0.08) << pictures[n]->name << " is nearly empty";
        EXPECT_LT(share, 0.98) << pictures[n]->name << " has no outline";
    }
    EXPECT_EQ(distinct.size(), pictures.size()) << "two items share a picture";
    ASSERT_TRUE(writePng((dir / "pictures.png").string(), sw, sh, out));
}

TEST(CatalogueLook, TheCatalogueSetOutInTheStoreAtDesktopSize) {
    lookAtTheCatalogue(1280, 720, "", true);
}

TEST(CatalogueLook, TheCatalogueSetOutInTheStoreAtPhoneSize) {
    // A phone held sideways shows about this many pixels at the size a monitor shows them.
    lookAtTheCatalogue(640, 296, "_phone", false);
}

} // namespace
