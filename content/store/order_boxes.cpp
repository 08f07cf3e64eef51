// Order boxes: a cardboard box sized to its kind's units, one slot for each unit on
// its floor, two lid flaps that open when the box is picked up, and the kind's
// picture, colour and count on its sides.
#include <cmath>
#include <memory>
#include <string>

#include "content/store/catalogue_pictures.h"
#include "content/store/fitting_parts.h"
#include "content/store/mesh_builder.h"
#include "content/store/paint.h"
#include "content/store/product_models.h"
#include "content/store/store_parts.h"
#include "engine/animation/animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/store/order_box.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kWall = 0.012f;    ///< cardboard thickness
constexpr float kGap = 0.012f;     ///< between units in the box
constexpr float kHeadroom = 0.03f; ///< above the tallest unit, under the lid
const Color kCardboard = Color::rgb8(190, 146, 96);

/// Columns and rows of units on the box's floor: the layout closest to square.
struct Grid {
    int cols = 1, rows = 1;
};
Grid gridFor(int units, float pitchX, float pitchZ) {
    Grid best{units, 1};
    float bestScore = 1e9f;
    for (int cols = 1; cols <= units; ++cols) {
        if (units % cols != 0) continue;
        const int rows = units / cols;
        const float score = std::fabs(std::log((cols * pitchX) / (rows * pitchZ)));
        if (score < bestScore) {
            bestScore = score;
            best = {cols, rows};
        }
    }
    return best;
}

/// The box's walls and floor as one mesh (one per box size).
engine::MeshPtr cartonMesh(Vec3 size, const std::string& name) {
    MeshBuilder b;
    const UvRect flat = UvRect{}.point();
    const float w = size.x, h = size.y, d = size.z;
    b.box({0, kWall * 0.5f, 0}, {w, kWall, d}, flat);
    b.box({0, h * 0.5f, -d * 0.5f + kWall * 0.5f}, {w, h, kWall}, flat);
    b.box({0, h * 0.5f, d * 0.5f - kWall * 0.5f}, {w, h, kWall}, flat);
    b.box({-w * 0.5f + kWall * 0.5f, h * 0.5f, 0}, {kWall, h, d - 2 * kWall}, flat);
    b.box({w * 0.5f - kWall * 0.5f, h * 0.5f, 0}, {kWall, h, d - 2 * kWall}, flat);
    return b.build(name);
}

/// The lid opens: each flap swings up and out over its edge.
engine::AnimationClipPtr openClip() {
    static const engine::AnimationClipPtr clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("Open");
        c->eulerAngles("Lid L",
                       {{0.0f, {0, 0, 0}, engine::Interpolation::Ease}, {0.35f, {0, 0, 125}}});
        c->eulerAngles("Lid R",
                       {{0.0f, {0, 0, 0}, engine::Interpolation::Ease}, {0.35f, {0, 0, -125}}});
        return engine::AnimationClipPtr(c);
    }();
    return clip;
}

/// A lid flap hinged on the box's left (-1) or right (+1) top edge.
GameObject& addFlap(engine::Scene& scene, GameObject& box, const char* name, Vec3 size,
                    float side) {
    GameObject& hinge = point(scene, box.transform(), name, {side * size.x * 0.5f, size.y, 0});
    block(scene, hinge.transform(), "Flap", {-side * size.x * 0.25f, 0.003f, 0},
          {size.x * 0.5f, 0.006f, size.z},
          fittingMaterial(Finish::Matte, paint::lighter(kCardboard, 0.08f)));
    return hinge;
}

} // namespace

engine::GameObject& buildOrderBoxTemplate(engine::Scene& scene, const ProductKind& kind,
                                          engine::GameObject& productTemplate) {
    const ProductModel& model = productModel(kind);
    const Vec3 unit = model.bounds.size();
    const float pitchX = unit.x + kGap, pitchZ = unit.z + kGap;
    const Grid grid = gridFor(kind.perBox, pitchX, pitchZ);
    const Vec3 size{grid.cols * pitchX + 2 * kWall + kGap, unit.y + kHeadroom + kWall,
                    grid.rows * pitchZ + 2 * kWall + kGap};

    const std::string name = orderBoxName(kind);
    GameObject& box = scene.createTemplate(name);
    box.setTag("Item");
    auto& details = box.addComponent<PhysicalEquipmentDetails>();
    details.Name = name;
    details.equipmentType = EquipmentType::Sellable;
    details.Price = kind.boxPrice;
    details.Experience = kind.experience;
    details.ImageSprite = orderBoxPicture(kind);

    auto& collider = box.addComponent<engine::BoxCollider>(size, Vec3{0, size.y * 0.5f, 0});
    box.addComponent<engine::Rigidbody>().setMass(1.0f + 0.15f * static_cast<float>(kind.perBox));
    auto& animation = box.addComponent<engine::Animation>();
    animation.playAutomatically = false;
    animation.addClip(openClip());
    auto& item = box.addComponent<ItemScript>();
    item.itemType = ItemType::OrderBox;
    item.interactionType = InteractionType::Carry;
    item.Name = name;

    piece(scene, box.transform(), "Carton", cartonMesh(size, name), {}, {1, 1, 1},
          fittingMaterial(Finish::Matte, kCardboard));
    // A band of the product's colour round the box, under the lid.
    const auto band = fittingMaterial(Finish::Satin, kind.look.body);
    const float bandY = size.y * 0.82f, bandH = size.y * 0.12f, skin = 0.003f;
    for (float side : {-1.0f, 1.0f}) {
        block(scene, box.transform(), "Band", {0, bandY, side * (size.z + skin) * 0.5f},
              {size.x + 2 * skin, bandH, skin}, band);
        block(scene, box.transform(), "Band", {side * (size.x + skin) * 0.5f, bandY, 0},
              {skin, bandH, size.z}, band);
    }
    addFlap(scene, box, "Lid L", size, -1);
    GameObject& lidR = addFlap(scene, box, "Lid R", size, 1);
    // The picture on the lid too: boxes are mostly seen from above.
    const float lidPic = std::min(size.x * 0.5f, size.z) * 0.8f;
    GameObject& top = point(scene, lidR.transform(), "Lid label", {-size.x * 0.25f, 0.0065f, 0});
    top.transform().setLocalEulerAngles({90, 0, 0});
    top.addComponent<engine::SpriteRenderer>(model.picture, engine::Vec2{lidPic, lidPic})
        .billboard = false;

    // The product's picture front and back, its count on a white card beside it.
    const float pic = std::min(size.y * 0.62f, size.x * 0.5f);
    GameObject* labels[2] = {};
    for (int face = 0; face < 2; ++face) {
        const float z = (face == 0 ? -1.0f : 1.0f) * (size.z * 0.5f + 0.003f);
        GameObject& label = point(scene, box.transform(), face == 0 ? "Label" : "Label back",
                                  {-size.x * 0.18f * (face == 0 ? 1.0f : -1.0f), size.y * 0.4f, z});
        if (face == 1) label.transform().setLocalEulerAngles({0, 180, 0});
        auto& sprite =
            label.addComponent<engine::SpriteRenderer>(model.picture, engine::Vec2{pic, pic});
        sprite.billboard = false;
        labels[face] = &label;
    }
    const float card = std::min(size.y * 0.34f, size.x * 0.24f);
    const Vec3 countAt{size.x * 0.3f, size.y * 0.36f, -size.z * 0.5f - 0.002f};
    block(scene, box.transform(), "Count card", countAt + Vec3{0, 0, 0.001f},
          {card * 1.3f, card, 0.002f}, fittingMaterial(Finish::Matte, Color::rgb8(246, 242, 232)));
    GameObject& count = point(scene, box.transform(), "Count", countAt + Vec3{0, 0, -0.002f});
    auto& text = count.addComponent<engine::TextMesh>(std::to_string(kind.perBox), card * 0.8f);
    text.color = Color::rgb8(40, 34, 30);

    // One slot per unit on the floor, front row first, left to right. The slots carry
    // no collider: the slot finder in front of the player must never offer the
    // carried box's own slots as places to stock.
    auto& area = box.addComponent<ArrayableArea>();
    const float x0 = -grid.cols * pitchX * 0.5f, z0 = -grid.rows * pitchZ * 0.5f;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            GameObject& slot = point(scene, box.transform(), numbered("Slot", r * grid.cols + c),
                                     {x0 + (c + 0.5f) * pitchX, kWall, z0 + (r + 0.5f) * pitchZ});
            auto& p = slot.addComponent<PlacablePoint>();
            p.MainContainer = &box;
            area.PlacablePoints.emplace_back(&p);
        }

    auto& order = box.addComponent<OrderBox>();
    order.sellableObjectTemplate = &productTemplate;
    order.arrayableArea = &area;
    order.animation = &animation;
    order.collider = &collider;
    order.spriteProduct = labels[0]->getComponent<engine::SpriteRenderer>();
    order.textCount = &text;
    return box;
}

} // namespace Vellmora::content
