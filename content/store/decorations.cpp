// Decorations: fittings that stand on the floor and hold nothing (plants, a bench, a
// newspaper rack, a drinks fridge). Each front is -z.
#include <string>

#include "content/store/catalogue_pictures.h"
#include "content/store/fitting_parts.h"
#include "content/store/paint.h"
#include "content/store/product_models.h"
#include "content/store/store_parts.h"
#include "engine/render/text_mesh.h"

namespace Vellmora::content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

/// A crown of leaves: overlapping balls in three shades.
void crown(engine::Scene& scene, engine::Transform& t, Vec3 centre, float size, Color leaf) {
    // Offsets from the centre in multiples of size. They spread in depth as well, so the crown
    // looks full from all sides.
    const Vec3 blobs[] = {{-0.5f, -0.1f, 0.1f}, {0.5f, -0.05f, -0.1f}, {0, 0.4f, 0},
                          {0.1f, 0.05f, -0.5f}, {-0.1f, 0.1f, 0.5f},   {0, -0.25f, 0}};
    int i = 0;
    for (Vec3 b : blobs) {
        // Blobs 0 and 3 are darker, 1 and 4 plain, 2 and 5 lighter. That makes three shared
        // materials for a crown of six balls.
        const Color c = i % 3 == 0   ? paint::darker(leaf, 0.2f)
                        : i % 3 == 1 ? leaf
                                     : paint::lighter(leaf, 0.15f);
        ball(scene, t, numbered("Leaves", i), centre + b * size, Vec3{1.1f, 0.9f, 1.1f} * size,
             fittingMaterial(Finish::Matte, c));
        ++i;
    }
}

// Shows the pattern of the builders below: make the root with its price, experience and picture,
// hang the pieces under its transform, then add the placement. Heights are measured from the floor
// at y 0.
GameObject& pottedPlant(engine::Scene& scene) {
    GameObject& root = fittingRoot(scene, "Potted Plant", EquipmentType::Decoration, 40, 0,
                                   decorationPicture(DecorationPicture::PottedPlant));
    engine::Transform& t = root.transform();
    const auto clay = fittingMaterial(Finish::Satin, Color::rgb8(196, 104, 64));
    column(scene, t, "Pot", {}, 0.36f, 0.34f, clay);
    // The rim runs from 0.31 to 0.37, over the pot's top at 0.34, and is 0.05 wider, so it covers
    // the pot's upper edge.
    column(scene, t, "Rim", {0, 0.31f, 0}, 0.41f, 0.06f,
           fittingMaterial(Finish::Satin, Color::rgb8(176, 90, 54)));
    column(scene, t, "Soil", {0, 0.33f, 0}, 0.34f, 0.03f,
           fittingMaterial(Finish::Matte, Color::rgb8(70, 50, 36)));
    crown(scene, t, {0, 0.66f, 0}, 0.3f, Color::rgb8(70, 150, 64));
    // The centre is half the height, so the volume starts at the floor and ends at 1.0. The other
    // fittings follow the same rule; adjust both numbers when a fitting grows.
    addPlacement(root, {0, 0.5f, 0}, {0.55f, 1.0f, 0.55f});
    return root;
}

GameObject& tallPlant(engine::Scene& scene) {
    GameObject& root = fittingRoot(scene, "Tall Plant", EquipmentType::Decoration, 70, 1,
                                   decorationPicture(DecorationPicture::TallPlant));
    engine::Transform& t = root.transform();
    // A block is placed by its centre: 0.22 with a height of 0.44 stands on the floor and ends at
    // 0.44, where the trunk begins.
    block(scene, t, "Planter", {0, 0.22f, 0}, {0.42f, 0.44f, 0.42f},
          fittingMaterial(Finish::Gloss, Color::rgb8(238, 236, 230)));
    // The soil spans 0.435 to 0.455, so its surface is 0.015 above the planter's and the two tops
    // do not share a plane.
    block(scene, t, "Soil", {0, 0.445f, 0}, {0.38f, 0.02f, 0.38f},
          fittingMaterial(Finish::Matte, Color::rgb8(70, 50, 36)));
    // A column is placed by its foot, so this one reaches from 0.44 to 1.39, just under the centre
    // of the crown's lowest ball at 1.43.
    column(scene, t, "Trunk", {0, 0.44f, 0}, 0.05f, 0.95f,
           fittingMaterial(Finish::Matte, Color::rgb8(110, 80, 52)));
    crown(scene, t, {0, 1.5f, 0}, 0.28f, Color::rgb8(50, 130, 70));
    addPlacement(root, {0, 0.9f, 0}, {0.6f, 1.8f, 0.6f});
    return root;
}

GameObject& bench(engine::Scene& scene) {
    GameObject& root = fittingRoot(scene, "Bench", EquipmentType::Decoration, 80, 2,
                                   decorationPicture(DecorationPicture::Bench));
    engine::Transform& t = root.transform();
    const auto wood = fittingMaterial(Finish::Satin, Color::rgb8(170, 112, 66));
    const auto iron = fittingMaterial(Finish::Metal, Color::rgb8(50, 54, 60));
    // One pass for each end of the bench. The front is -z, so the legs at -0.12 are the front pair
    // and the back post stands behind the rear leg.
    for (float x : {-0.6f, 0.6f}) {
        block(scene, t, "Leg", {x, 0.22f, -0.12f}, {0.05f, 0.44f, 0.05f}, iron);
        block(scene, t, "Leg", {x, 0.22f, 0.14f}, {0.05f, 0.44f, 0.05f}, iron);
        block(scene, t, "Arm", {x, 0.45f, 0.01f}, {0.05f, 0.04f, 0.42f}, iron);
        block(scene, t, "Back post", {x, 0.66f, 0.17f}, {0.05f, 0.44f, 0.04f}, iron, {-8, 0, 0});
    }
    // Slats 0.11 deep at steps of 0.13 lie at z -0.12, 0.01 and 0.14, leaving gaps of 0.02. Their
    // undersides are at 0.4425, just over the legs' tops at 0.44.
    for (int i = 0; i < 3; ++i)
        block(scene, t, numbered("Seat slat", i),
              {0, 0.46f, -0.12f + static_cast<float>(i) * 0.13f}, {1.4f, 0.035f, 0.11f}, wood);
    // The upper slat is 0.16 higher and 0.02 further back. Both have the posts' turn of -8
    // degrees, so slats and posts stay parallel.
    for (int i = 0; i < 2; ++i)
        block(scene, t, numbered("Back slat", i),
              {0, 0.62f + static_cast<float>(i) * 0.16f, 0.18f + static_cast<float>(i) * 0.02f},
              {1.4f, 0.1f, 0.03f}, wood, {-8, 0, 0});
    addPlacement(root, {0, 0.45f, 0.03f}, {1.5f, 0.9f, 0.5f});
    return root;
}

GameObject& newspaperRack(engine::Scene& scene) {
    GameObject& root = fittingRoot(scene, "Newspaper Rack", EquipmentType::Decoration, 90, 3,
                                   decorationPicture(DecorationPicture::NewspaperRack));
    engine::Transform& t = root.transform();
    const auto metal = fittingMaterial(Finish::Metal, Color::rgb8(120, 124, 132));
    for (float x : {-0.33f, 0.33f}) {
        block(scene, t, "Upright", {x, 0.65f, 0.1f}, {0.03f, 1.3f, 0.03f}, metal);
        block(scene, t, "Foot", {x, 0.015f, 0}, {0.04f, 0.03f, 0.42f}, metal);
    }
    const Color papers[] = {Color::rgb8(236, 232, 220), Color::rgb8(220, 70, 60),
                            Color::rgb8(60, 120, 200),  Color::rgb8(250, 200, 60),
                            Color::rgb8(236, 232, 220), Color::rgb8(110, 180, 90)};
    // Tiers stand at heights 0.3, 0.66 and 1.02, each 0.02 nearer the front than the one below.
    // Tier and papers share the same turn of -20 degrees.
    for (int tier = 0; tier < 3; ++tier) {
        const float y = 0.3f + static_cast<float>(tier) * 0.36f;
        const float z = 0.02f - static_cast<float>(tier) * 0.02f;
        block(scene, t, numbered("Tier", tier), {0, y, z - 0.06f}, {0.66f, 0.02f, 0.14f}, metal,
              {-20, 0, 0});
        for (int p = 0; p < 2; ++p) {
            const float x = -0.16f + static_cast<float>(p) * 0.32f;
            // Kept by reference because the headline becomes its child. The child's numbers are
            // therefore fractions of the paper's size: 0.33 of 0.34 puts it about 0.11 above the
            // middle, and with its centre at -0.6 and a depth of 0.2 its back touches the front
            // face at -0.5.
            GameObject& paper =
                block(scene, t, numbered("Paper", tier * 2 + p), {x, y + 0.15f, z + 0.02f},
                      {0.28f, 0.34f, 0.02f}, fittingMaterial(Finish::Matte, papers[tier * 2 + p]),
                      {-20, 0, 0});
            // A headline band across each front page.
            block(scene, paper.transform(), "Headline", {0, 0.33f, -0.6f}, {0.85f, 0.1f, 0.2f},
                  fittingMaterial(Finish::Matte, Color::rgb8(40, 40, 44)));
        }
    }
    addPlacement(root, {0, 0.65f, 0}, {0.74f, 1.3f, 0.46f});
    return root;
}

GameObject& drinksFridge(engine::Scene& scene) {
    GameObject& root = fittingRoot(scene, "Drinks Fridge", EquipmentType::Decoration, 220, 4,
                                   decorationPicture(DecorationPicture::DrinksFridge));
    engine::Transform& t = root.transform();
    // Width, height and depth of the whole fridge. The shell, door, sign and placement are worked
    // out from them, but the spacing of shelves and drinks is fixed and must be checked by hand if
    // they change.
    const float w = 0.76f, h = 1.95f, d = 0.7f;
    const auto shell = fittingMaterial(Finish::Gloss, Color::rgb8(240, 240, 238));
    // Set in by half its thickness, so the outer face is flush at 0.35. The inner face is at 0.29,
    // where the light panel's back begins.
    block(scene, t, "Back", {0, h * 0.5f, d * 0.5f - 0.03f}, {w, h, 0.06f}, shell);
    // The loop value is a sign: it mirrors the same panel to the left and right, each set in by
    // half its thickness.
    for (float x : {-1.0f, 1.0f})
        block(scene, t, "Side", {x * (w * 0.5f - 0.03f), h * 0.5f, 0}, {0.06f, h, d}, shell);
    block(scene, t, "Base", {0, 0.06f, 0}, {w, 0.12f, d},
          fittingMaterial(Finish::Satin, Color::rgb8(60, 62, 70)));
    block(scene, t, "Top", {0, h - 0.14f, 0}, {w, 0.28f, d}, shell);
    // The lit inside, its shelves of drinks, the sign over the door.
    block(scene, t, "Light", {0, 1.0f, d * 0.5f - 0.065f}, {w - 0.12f, 1.5f, 0.01f},
          fittingMaterial(Finish::Lit, Color::rgb8(214, 236, 250)));
    const auto& kinds = productKinds();
    // One kind per shelf from the bottom up, alternating between two. The indexes need at least
    // five kinds, and the array needs an entry for each turn of the loop below.
    const ProductKind* drinks[] = {&kinds[4], &kinds[0], &kinds[4], &kinds[0]};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Shelves lie at 0.16, 0.54, 0.92 and 1.3. The drinks are placed at y + 0.008, a hair over
        // half the shelf's 0.015 thickness, so they rest on its top and not in it.
        const float y = 0.16f + static_cast<float>(shelf) * 0.38f;
        block(scene, t, numbered("Shelf", shelf), {0, y, 0.02f}, {w - 0.12f, 0.015f, d - 0.12f},
              fittingMaterial(Finish::Metal, Color::rgb8(190, 196, 204)));
        // The five drinks on a shelf share this model's mesh and material. They stand 0.12 apart
        // from -0.24 to 0.24, centred on the fridge.
        const ProductModel& m = productModel(*drinks[shelf]);
        for (int i = 0; i < 5; ++i)
            piece(scene, t, numbered("Drink", shelf * 5 + i), m.mesh,
                  {-0.24f + static_cast<float>(i) * 0.12f, y + 0.008f, -0.05f}, {1, 1, 1},
                  m.material);
    }
    const auto chrome = fittingMaterial(Finish::Metal, Color::rgb8(200, 204, 210));
    block(scene, t, "Door frame", {0, 0.12f + 0.02f, -d * 0.5f + 0.02f}, {w, 0.04f, 0.04f}, chrome);
    block(scene, t, "Door frame", {0, h - 0.3f, -d * 0.5f + 0.02f}, {w, 0.04f, 0.04f}, chrome);
    block(scene, t, "Handle", {w * 0.5f - 0.09f, 1.0f, -d * 0.5f - 0.02f}, {0.03f, 0.4f, 0.03f},
          chrome);
    // The sign's front face is at z -0.359, slightly proud of the shell at -0.35, so the shell
    // does not cover it.
    block(scene, t, "Sign", {0, h - 0.14f, -d * 0.5f - 0.004f}, {w - 0.06f, 0.2f, 0.01f},
          fittingMaterial(Finish::Lit, Color::rgb8(210, 40, 44)));
    // The words are at z -0.361, 0.002 in front of the sign. On the same plane the two would
    // flicker or the sign would hide them.
    GameObject& words = point(scene, t, "Sign words", {0, h - 0.14f, -d * 0.5f - 0.011f});
    words.addComponent<engine::TextMesh>("COLD DRINKS", 0.09f).color = Color::white();
    addPlacement(root, {0, h * 0.5f, 0}, {w, h, d});
    return root;
}

} // namespace

// Braces evaluate from left to right, so the templates are made in this order, and the catalogue
// lists them in it too. Each call builds a new set.
std::vector<engine::GameObject*> buildDecorationTemplates(engine::Scene& scene) {
    return {&pottedPlant(scene), &tallPlant(scene), &bench(scene), &newspaperRack(scene),
            &drinksFridge(scene)};
}

} // namespace Vellmora::content
