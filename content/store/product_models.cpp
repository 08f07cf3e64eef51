// Meshes and textures of the product kinds. Each kind's texture holds four flat
// colours (body, accent, label ground, ink) in its lower half and its label in its
// upper half; every part of the mesh takes one of them.
#include "content/store/product_models.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/store/mesh_builder.h"
#include "content/store/product_shapes.h"
#include "content/store/store_parts.h"

namespace Vellmora::content {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kTextureSize = 128;
// The far mesh cuts a round outline into this many facets at most (shapes that are
// faceted by design, a square bottle or a six-sided jar, keep theirs), a fruit into
// this many rings.
constexpr int kFarRoundSides = 6, kFarFruitRings = 4, kFarEggRings = 3, kFarLoafSteps = 4;
// The far mesh takes over where its coarser outline lies within a pixel of the fine one
// on a view 720 pixels tall with a 60 degree field of view (one pixel spans this many
// radians), and never nearer than 3 m.
constexpr float kPixelAngle = 2.0f * 0.57735f / 720.0f;
constexpr float kNearestFar = 3.0f;
// Regions of the kind's texture; the label keeps clear of the colours below it so
// that smaller mipmaps do not mix them in.
constexpr float kInset = 2.0f / kTextureSize;
const UvRect kLabel{{0, 0.5f + kInset}, {1, 1 - kInset}};
const UvRect kBody = UvRect{{0, 0}, {0.5f, 0.25f}}.point();
const UvRect kAccent = UvRect{{0.5f, 0}, {1, 0.25f}}.point();
const UvRect kLabelGround = UvRect{{0, 0.25f}, {0.5f, 0.5f}}.point();

UvRect regionOf(Paint p) {
    switch (p) {
    case Paint::Body:
        return kBody;
    case Paint::Accent:
        return kAccent;
    case Paint::LabelGround:
        return kLabelGround;
    case Paint::Ink:
        return UvRect{{0.5f, 0.25f}, {1, 0.5f}}.point();
    case Paint::Label:
        return kLabel;
    }
    return kBody;
}

/// The label's true width over its height, as it is laid on the mesh.
float labelProportion(const ProductLook& look) {
    const Vec3 s = look.size;
    if (const auto t = turnedShape(look))
        return girth(t->labelRadius, t->sides) / std::max(t->labelTop - t->labelBottom, 0.01f);
    switch (look.shape) {
    case ProductShape::Carton:
        return s.x / ((s.y - 0.38f * s.x) * 0.78f);
    case ProductShape::Packet:
        return s.x / s.y;
    case ProductShape::EggBox:
        return s.x / s.y;
    case ProductShape::Loaf:
        return (s.x + 2.0f * s.y) / s.z;
    case ProductShape::Wedge:
        return s.x / s.y;
    default:
        return 1.0f;
    }
}

engine::TexturePtr makeTexture(const ProductKind& kind) {
    const ProductLook& look = kind.look;
    paint::Canvas c(kTextureSize, kTextureSize);
    c.rect({0, 0, 0.5f, 0.25f}, look.body);
    c.rect({0.5f, 0, 1, 0.25f}, look.accent);
    c.rect({0, 0.25f, 0.5f, 0.5f}, look.label);
    c.rect({0.5f, 0.25f, 1, 0.5f}, look.ink);
    paintLabel(c, look, {0, 0.5f, 1, 1}, labelProportion(look));
    auto tex = c.texture(kind.name + " label");
    tex->repeat = false;
    return tex;
}

/// How finely a mesh cuts its curves: the near mesh as designed, the far one coarser.
/// Keeps the largest gap a coarser cut leaves against the fine outline (metres).
struct Cut {
    bool far = false;
    float gap = 0;
    /// Facets for a curve of radius `r` cut into `fine` round a full turn; `coarse`
    /// when far (never more than `fine`).
    int facets(float r, int fine, int coarse) {
        if (!far || coarse >= fine) return fine;
        gap = std::max(gap, r * (1.0f - std::cos(engine::kPi / static_cast<float>(coarse))));
        return coarse;
    }
};

void buildTurned(MeshBuilder& b, const TurnedShape& t, Cut& cut) {
    std::vector<UvRect> regions;
    for (Paint p : t.paints)
        regions.push_back(regionOf(p));
    // Fewer than seven facets are a shape of their own, not a cut circle.
    const int sides =
        t.sides > kFarRoundSides ? cut.facets(t.labelRadius, t.sides, kFarRoundSides) : t.sides;
    b.lathe({}, t.points, regions, sides, t.twistDegrees);
}

void buildCarton(MeshBuilder& b, Vec3 s) {
    const float gable = s.x * 0.38f, body = s.y - gable, printed = body * 0.78f;
    b.box({0, printed * 0.5f, 0}, {s.x, printed, s.z}, kBody, kLabel, kLabel);
    b.box({0, (printed + body) * 0.5f, 0}, {s.x, body - printed, s.z}, kBody);
    b.prism({{-s.x * 0.5f, body}, {s.x * 0.5f, body}, {0, s.y - 0.012f}}, -s.z * 0.5f, s.z * 0.5f,
            kAccent, kAccent);
    b.box({0, s.y - 0.008f, 0}, {0.012f, 0.016f, s.z * 0.9f}, kBody);
}

void buildEggBox(MeshBuilder& b, Vec3 s, Cut& cut) {
    b.box({0, s.y * 0.5f, 0}, s, kBody, kLabel, kLabel);
    const Vec3 egg{s.x * 0.15f, s.x * 0.1f, s.z * 0.38f};
    const float r = std::max({egg.x, egg.y, egg.z});
    // Rings run from pole to pole: half a turn each.
    const int rings = cut.facets(r, 8, kFarEggRings * 2) / 2, sides = cut.facets(r, 8, 6);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * s.x / 3.0f;
        b.ellipsoid({x, s.y, 0}, egg, rings, sides, kAccent);
    }
}

void buildLoaf(MeshBuilder& b, Vec3 s, Cut& cut) {
    std::vector<Vec2> arch = {{-s.x * 0.5f, 0}};
    // The arch is half a turn.
    const int steps = cut.facets(std::max(s.x * 0.5f, s.y * 0.5f), 12, kFarLoafSteps * 2) / 2;
    for (int i = 0; i <= steps; ++i) {
        const float a = engine::kPi * (1.0f - static_cast<float>(i) / static_cast<float>(steps));
        arch.push_back({s.x * 0.5f * std::cos(a), s.y * (0.5f + 0.5f * std::sin(a))});
    }
    arch.push_back({s.x * 0.5f, 0});
    b.prism(arch, -s.z * 0.5f, s.z * 0.5f, kBody, kLabel);
}

void buildFruit(MeshBuilder& b, const ProductLook& look, Cut& cut) {
    const Vec3 s = look.size;
    const float r = std::max(s.x, s.y) * 0.5f;
    const int rings = cut.facets(r, 12, kFarFruitRings * 2) / 2;
    const int sides = cut.facets(r, 10, kFarRoundSides);
    b.ellipsoid({0, s.y * 0.5f, 0}, {s.x * 0.5f, s.y * 0.5f, s.x * 0.5f}, rings, sides, kBody);
    b.box({0.004f, s.y + 0.008f, 0}, {0.008f, 0.026f, 0.008f}, kAccent);
    if (look.label != look.body)
        b.ellipsoid({s.x * 0.16f, s.y + 0.012f, 0}, {s.x * 0.16f, 0.006f, s.x * 0.08f}, 2,
                    cut.facets(s.x * 0.16f, 6, 4), kLabelGround);
}

void buildWedge(MeshBuilder& b, Vec3 s) {
    b.prism({{-s.x * 0.5f, 0}, {s.x * 0.5f, 0}, {-s.x * 0.5f, s.y}}, -s.z * 0.5f, s.z * 0.5f,
            kLabel, kAccent);
}

engine::MeshPtr makeMesh(const ProductKind& kind, Cut& cut) {
    const ProductLook& look = kind.look;
    MeshBuilder b;
    if (const auto t = turnedShape(look)) {
        buildTurned(b, *t, cut);
    } else {
        switch (look.shape) {
        case ProductShape::Carton:
            buildCarton(b, look.size);
            break;
        case ProductShape::Packet:
            b.box({0, look.size.y * 0.5f, 0}, look.size, kBody, kLabel, kLabel);
            break;
        case ProductShape::EggBox:
            buildEggBox(b, look.size, cut);
            break;
        case ProductShape::Loaf:
            buildLoaf(b, look.size, cut);
            break;
        case ProductShape::Fruit:
            buildFruit(b, look, cut);
            break;
        case ProductShape::Wedge:
            buildWedge(b, look.size);
            break;
        default:
            break;
        }
    }
    return b.build(cut.far ? kind.name + " (far)" : kind.name);
}

ProductModel makeModel(const ProductKind& kind) {
    ProductModel m;
    Cut fine;
    m.mesh = makeMesh(kind, fine);
    m.bounds = m.mesh->bounds();
    Cut coarse{true};
    engine::MeshPtr far = makeMesh(kind, coarse);
    if (far->triangleCount() < m.mesh->triangleCount()) {
        m.farMesh = std::move(far);
        m.farDistance = std::max(kNearestFar, coarse.gap / kPixelAngle);
    }
    auto material = std::make_shared<engine::Material>("Standard", engine::Color::white());
    material->name = kind.name;
    material->setTexture("_MainTex", makeTexture(kind));
    material->setFloat("_Glossiness", kind.look.glossiness);
    m.material = std::move(material);
    paint::Canvas picture(128, 128);
    paintProduct(picture, kind.look, {0, 0, 1, 1});
    m.picture = picture.sprite(kind.name);
    return m;
}

} // namespace

const ProductModel& productModel(const ProductKind& kind) {
    static std::map<std::string, ProductModel> models;
    auto it = models.find(kind.name);
    if (it == models.end()) it = models.emplace(kind.name, makeModel(kind)).first;
    return it->second;
}

} // namespace Vellmora::content
