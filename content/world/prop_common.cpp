/*
 * Places props in the scene and makes the visual pieces they share. Coloured blocks take their
 * material from a cache keyed by colour, so equal colours end up on one material. Decal pictures
 * are computed pixel by pixel into an RGBA buffer, which is then wrapped in a texture and a
 * sprite. The ring and crack pictures are kept after their first use, while a stain is drawn anew
 * on each call. The ring picture feeds the job's progress image, which is handed to the item
 * script.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "content/world/prop_parts.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/world/item_script.h"

namespace Vellmora::content::props {

namespace {

/// One material per colour, shared by every prop of that colour (one draw batch).
engine::MaterialPtr materialFor(engine::Color c) {
    // Lives until the program ends. Changing a material taken from here recolours every block that
    // shares it, so clone it first.
    static std::map<std::uint32_t, engine::MaterialPtr> cache;
    // Clamping keeps a channel within its eight bits, so it cannot spill into its neighbour in the
    // key. Colours that round to the same bytes share a material.
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // For example 176, 134, 88 at full alpha gives 0xB08658FF.
    const std::uint32_t key = byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    // A new colour inserts a null pointer here, which the next line fills through the reference.
    engine::MaterialPtr& m = cache[key];
    if (!m) m = std::make_shared<engine::Material>("Standard", c);
    return m;
}

/// A cheap, repeatable noise in [0, 1) for the decal pictures.
float hash01(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition; the same products in int would be
    // undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits reach at most 65535, and 65535 / 65536 stays below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65536.0f;
}

// The buffer must hold size * size * 4 bytes, row by row.
engine::SpritePtr spriteOf(int size, std::vector<std::uint8_t> rgba, const char* name) {
    auto tex = std::make_shared<engine::Texture>(size, size, std::move(rgba));
    tex->repeat = false;
    tex->name = name;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::move(tex);
    sprite->name = name;
    return sprite;
}

// Does no bounds check: callers keep x and y within 0 to size - 1. With size 64, pixel (1, 2)
// starts at byte (2 * 64 + 1) * 4 = 516.
void put(std::vector<std::uint8_t>& px, int size, int x, int y, engine::Color c) {
    const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
    px[i + 0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
    px[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
    px[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
    px[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
}

} // namespace

std::string indexed(const char* base, int i) {
    std::string s(base);
    s.append(std::to_string(i));
    return s;
}

engine::GameObject& addBlock(engine::Scene& scene, engine::Transform& parent, std::string name,
                             engine::Vec3 center, engine::Vec3 size, engine::Color color) {
    engine::GameObject& g = scene.createObject(std::move(name), &parent);
    g.transform().setLocalPosition(center);
    // Size is applied as scale, so anything parented to a block is stretched with it. Hang further
    // pieces under the prop's unscaled root instead.
    g.transform().setLocalScale(size);
    g.addComponent<engine::MeshRenderer>(engine::Mesh::box(), materialFor(color));
    return g;
}

engine::GameObject& createAt(engine::Scene& scene, std::string name,
                             const engine::GameObject& anchor, engine::Vec3 offset) {
    engine::GameObject& g = scene.createObject(std::move(name));
    const engine::Quat rot = anchor.transform().rotation();
    // The offset turns with the anchor, so "in front" follows its facing. The new object is not
    // parented and stays put if the anchor moves later.
    g.transform().setPositionAndRotation(anchor.transform().position() + rot * offset, rot);
    return g;
}

engine::SpritePtr ringSprite() {
    static const engine::SpritePtr sprite = [] {
        constexpr int n = 128;
        std::vector<std::uint8_t> px(n * n * 4, 0);
        const float c = (n - 1) * 0.5f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Corners exceed 1 and come out transparent. Each soft edge takes 1/40 of the
                // radius, about 1.6 pixels, leaving the band solid from 0.745 to 0.935.
                const float r = std::hypot(x - c, y - c) / c; // 0 centre, 1 edge
                // A band between 0.72 and 0.96 of the radius with soft edges.
                const float a = std::clamp((r - 0.72f) * 40.0f, 0.0f, 1.0f) *
                                std::clamp((0.96f - r) * 40.0f, 0.0f, 1.0f);
                // White, so that the image's own colour tints the ring.
                put(px, n, x, y, {1, 1, 1, a});
            }
        return spriteOf(n, std::move(px), "JobRing");
    }();
    return sprite;
}

engine::SpritePtr crackSprite() {
    static const engine::SpritePtr sprite = [] {
        constexpr int n = 64;
        std::vector<std::uint8_t> px(n * n * 4, 0);
        // Three jagged cracks from the centre outwards.
        const engine::Color dark{0.12f, 0.09f, 0.07f, 0.95f};
        for (int k = 0; k < 3; ++k) {
            float x = n * 0.5f, y = n * 0.5f;
            // Starts at 0.4, 2.5 and 4.6 radians, roughly a third of a turn apart.
            float angle = 2.1f * static_cast<float>(k) + 0.4f;
            for (int s = 0; s < 40; ++s) {
                // Bends by at most 0.45 radians a step. Hashing step and crack number gives the
                // same picture on every run.
                angle += (hash01(s, k, 7) - 0.5f) * 0.9f;
                x += std::cos(angle) * 0.8f;
                y += std::sin(angle) * 0.8f;
                const int ix = static_cast<int>(x), iy = static_cast<int>(y);
                // The one-pixel margin keeps ix + 1 inside the buffer, as put does not check. Only
                // this crack ends; the next still runs.
                if (ix < 1 || iy < 1 || ix >= n - 1 || iy >= n - 1) break;
                put(px, n, ix, iy, dark);
                put(px, n, ix + 1, iy, dark);
            }
        }
        return spriteOf(n, std::move(px), "Crack");
    }();
    return sprite;
}

engine::SpritePtr stainSprite(engine::Color tint, int seed) {
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4, 0);
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A blot with a ragged rim and a speckled inside.
            const float r = std::hypot(x - c, y - c) / c;
            // Integer division gives each 6 by 6 pixel cell one rim radius from 0.7 to just under
            // 0.95, which makes the outline ragged yet fades it out before the picture's edge.
            const float rim = 0.7f + 0.25f * hash01(x / 6, y / 6, seed);
            const float a =
                std::clamp((rim - r) * 6.0f, 0.0f, 1.0f) * (0.75f + 0.25f * hash01(x, y, seed + 1));
            // The seed offsets keep rim, speckle and shade from repeating one pattern.
            const float shade = 0.85f + 0.15f * hash01(x / 3, y / 3, seed + 2);
            put(px, n, x, y, {tint.r * shade, tint.g * shade, tint.b * shade, a * tint.a});
        }
    return spriteOf(n, std::move(px), "Stain");
}

engine::ui::Image& addJobRing(engine::Scene& scene, engine::GameObject& job, ItemScript& item) {
    engine::GameObject& canvasObject = scene.createObject("FillCanvas", &job.transform());
    // Above the HUD, so that the ring frames the crosshair.
    canvasObject.addComponent<engine::ui::Canvas>().sortOrder = 30;
    engine::ui::Image& ring = engine::ui::createImage(canvasObject.transform(), "Fill", {96, 96},
                                                      engine::Color::rgb8(242, 179, 61, 230));
    ring.sprite = ringSprite();
    ring.type = engine::ui::Image::Type::Filled;
    ring.fillMethod = engine::ui::Image::FillMethod::Radial360;
    ring.fillAmount = 1;
    // Keeps the ring, which sits over the crosshair, from catching pointer hits.
    ring.raycastTarget = false;
    // Only the image is switched off; its canvas stays active, so activating the image is enough
    // to show it.
    ring.gameObject().setActive(false);
    item.imageToFill = &ring;
    return ring;
}

} // namespace Vellmora::content::props
