// Shelves: a frame with levels of product slots. Each level (FloorScript) holds its
// slots and its price tags, which show while the level carries a product kind. The
// shelf's front is -z; its tags stand proud of its volume so that the player's ray
// meets them before the shelf.
#include <string>

#include "content/store/catalogue_pictures.h"
#include "content/store/fitting_parts.h"
#include "content/store/paint.h"
#include "content/store/store_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/store/stock.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kPitch = 0.24f;      ///< slot to slot along a level
constexpr float kDepth = 0.45f;      ///< front to back
constexpr float kSide = 0.03f;       ///< side panels
constexpr float kFirstLevel = 0.12f; ///< the lowest board's top above the floor
constexpr float kLevelStep = 0.4f;   ///< board to board: room for the tallest goods
constexpr float kBoard = 0.025f;

/// A price tag on the level's rail: hidden until the level carries a kind; its button
/// opens the price panel for that kind.
void addPriceTag(engine::Scene& scene, GameObject& level, FloorScript& floor, float x, int index,
                 const ShelfDesign& d) {
    // Over the rail and hanging a little below it: big enough to read from a step back.
    GameObject& tag = point(scene, level.transform(), numbered("Price Tag", index),
                            {x, -0.04f, -kDepth * 0.5f - 0.004f});
    tag.setTag("Item");
    tag.addComponent<engine::BoxCollider>(Vec3{0.15f, 0.08f, 0.02f}, Vec3{0, 0, -0.006f})
        .setIsTrigger(true);
    auto& item = tag.addComponent<ItemScript>();
    item.itemType = ItemType::PriceTag;
    item.interactionType = InteractionType::Interact;
    item.Name = "Price";
    tag.addComponent<engine::ui::Button>().onClick.addListener(floor,
                                                               &FloorScript::Show_Panel_Price);
    block(scene, tag.transform(), "Card", {0, 0, -0.002f}, {0.14f, 0.072f, 0.006f},
          fittingMaterial(Finish::Satin, paint::lighter(d.rails, 0.75f)));
    GameObject& label = point(scene, tag.transform(), "Price", {0, 0, -0.0055f});
    auto& text = label.addComponent<engine::TextMesh>("", 0.05f);
    text.color = Color::rgb8(30, 30, 34);
    floor.Panel_Price.emplace_back(&tag);
    floor.Text_Price.emplace_back(&text);
    tag.setActive(false);
}

} // namespace

const std::vector<ShelfDesign>& shelfDesigns() {
    static const std::vector<ShelfDesign> designs = {
        {"Small Shelf", 100, 0, 3, 4, 1, Color::rgb8(170, 118, 72), Color::rgb8(222, 188, 138),
         Color::rgb8(228, 226, 218)},
        {"Long Shelf", 240, 3, 4, 7, 2, Color::rgb8(232, 232, 226), Color::rgb8(214, 218, 222),
         Color::rgb8(52, 110, 190)},
        {"Tall Shelf", 480, 6, 5, 9, 3, Color::rgb8(50, 92, 70), Color::rgb8(214, 186, 140),
         Color::rgb8(240, 192, 60)},
    };
    return designs;
}

engine::GameObject& buildShelfTemplate(engine::Scene& scene, const ShelfDesign& d) {
    const float width = static_cast<float>(d.slotsPerLevel) * kPitch + 2 * kSide;
    const float top = kFirstLevel + static_cast<float>(d.levels - 1) * kLevelStep + 0.38f;
    const float inner = width - 2 * kSide;
    GameObject& root = fittingRoot(scene, d.name, EquipmentType::Decoration, d.price, d.experience,
                                   shelfPicture(d));
    engine::Transform& t = root.transform();
    const auto frame = fittingMaterial(Finish::Satin, d.frame);
    const auto boards = fittingMaterial(Finish::Satin, d.boards);
    const auto rails = fittingMaterial(Finish::Satin, d.rails);

    for (float side : {-1.0f, 1.0f})
        block(scene, t, side < 0 ? "Side L" : "Side R",
              {side * (width - kSide) * 0.5f, top * 0.5f, 0}, {kSide, top, kDepth}, frame);
    // The back hides whatever stands behind the shelf.
    block(scene, t, "Back", {0, top * 0.5f, kDepth * 0.5f - 0.01f}, {inner, top, 0.02f},
          fittingMaterial(Finish::Satin, paint::darker(d.frame, 0.12f)))
        .getComponent<engine::MeshRenderer>()
        ->occluder = true;
    block(scene, t, "Top", {0, top - 0.015f, 0}, {width, 0.03f, kDepth}, frame);
    block(scene, t, "Plinth", {0, (kFirstLevel - kBoard) * 0.5f, 0.02f},
          {inner, kFirstLevel - kBoard, kDepth - 0.06f},
          fittingMaterial(Finish::Satin, paint::darker(d.frame, 0.3f)));

    auto& area = root.addComponent<ArrayableArea>();
    for (int l = 0; l < d.levels; ++l) {
        GameObject& level = point(scene, t, numbered("Level", l),
                                  {0, kFirstLevel + static_cast<float>(l) * kLevelStep, 0});
        auto& floor = level.addComponent<FloorScript>();
        block(scene, level.transform(), "Board", {0, -kBoard * 0.5f, 0},
              {inner, kBoard, kDepth - 0.02f}, boards);
        block(scene, level.transform(), "Rail", {0, -0.03f, -kDepth * 0.5f + 0.006f},
              {inner, 0.05f, 0.012f}, rails);
        for (int s = 0; s < d.slotsPerLevel; ++s) {
            const float x = -inner * 0.5f + (static_cast<float>(s) + 0.5f) * kPitch;
            GameObject& slot = point(scene, level.transform(),
                                     numbered("Slot", l * d.slotsPerLevel + s), {x, 0, -0.02f});
            slot.setTag("Point");
            slot.setLayer(kHologramLayer);
            // Inside the board, under the product: the slot finder meets it, the
            // product standing on it does not.
            slot.addComponent<engine::BoxCollider>(Vec3{0.16f, 0.02f, 0.16f}, Vec3{0, -0.014f, 0})
                .setIsTrigger(true);
            auto& p = slot.addComponent<PlacablePoint>();
            p.MainContainer = &root;
            p.Floor = &floor;
            area.PlacablePoints.emplace_back(&p);
        }
        for (int k = 0; k < d.tagsPerLevel; ++k)
            addPriceTag(scene, level, floor,
                        -inner * 0.5f + (static_cast<float>(k) + 0.5f) * inner /
                                            static_cast<float>(d.tagsPerLevel),
                        k, d);
    }
    addPlacement(root, {0, top * 0.5f, 0}, {width, top, kDepth});
    return root;
}

} // namespace Vellmora::content
