// Street furniture: iron lamps along the pavements (their lights off until the clock
// turns them on at night), trees and benches.
#include <string>

#include "content/town/town_parts.h"
#include "content/town/town_plan.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::town {

using engine::Transform;
using engine::Vec3;

namespace {

// Takes the whole TownBuild rather than just the blocks, because the light has to be registered in
// the anchors.
void lamp(TownBuild& t, engine::Transform* parent, engine::Vec2 at, int index) {
    Blocks& b = t.blocks;
    // The plan's point is two-dimensional: its y is the world's z. Starting at the surface's
    // height lets the parts below measure their heights from the ground.
    engine::GameObject& root = b.group("Street lamp " + std::to_string(index), parent,
                                       {at.x, surfaceHeight(at.x, at.y), at.y});
    Transform* fr = &root.transform();
    const auto iron = b.mat(Surface::Metal, palette::lampIron);
    // An iron post on a wider foot, a glass globe and a little iron cap on top.
    b.cylinder(fr, "Lamp base", {0, 0, 0}, 0.3f, 0.5f, iron, Body::Visual);
    // Only the post is solid; the wider foot and the cap are for show and don't collide.
    b.cylinder(fr, "Lamp post", {0, 0, 0}, 0.13f, 3.75f, iron, Body::Solid);
    // Centred at 3.98 and 0.5 tall, the globe reaches down to 3.73, just below the post's top at
    // 3.75, so no gap shows.
    engine::GameObject& head = b.sphere(fr, "Lamp head", {0, 3.98f, 0}, {0.46f, 0.5f, 0.46f},
                                        b.mat(Surface::Glow, palette::lampGlow));
    b.cylinder(fr, "Lamp cap", {0, 4.2f, 0}, 0.3f, 0.1f, iron, Body::Visual);
    // Sits on the globe, so the light shines from there and not from the foot.
    engine::Light& light = head.addComponent<engine::Light>(engine::Light::Type::Point,
                                                            engine::Color(1.0f, 0.8f, 0.52f), 1.3f);
    light.range = 10.0f;
    light.setEnabled(false);
    // Disabled lights are registered too: this list is how other code finds them to switch them.
    // Its order follows kLamps.
    t.anchors.streetLamps.push_back(&light);
}

void tree(Blocks& b, engine::Transform* parent, const Tree& tr, int index) {
    engine::GameObject& root =
        b.group("Tree " + std::to_string(index), parent, {tr.x, surfaceHeight(tr.x, tr.z), tr.z});
    Transform* fr = &root.transform();
    // Height at which the crown roughly begins, growing with the crown. The cylinder runs half a
    // crown further so that its end hides in the leaves: for a crown of 2 the crown starts near
    // 2.4 and the trunk ends at 3.6.
    const float trunk = 1.6f + tr.crown * 0.5f;
    b.cylinder(fr, "Trunk", {0, 0, 0}, 0.3f + tr.crown * 0.05f, trunk + tr.crown * 0.5f,
               b.mat(Surface::Matte, palette::trunk), Body::Solid);
    // Picked by index (1, 4, 7 and so on), so reordering kTrees changes which trees are light.
    const engine::Color leaves = index % 3 == 1 ? palette::foliageLight : palette::foliage;
    const float r = tr.crown;
    b.sphere(fr, "Crown", {0, trunk + r * 0.8f, 0}, {2 * r, 1.8f * r, 2 * r},
             b.mat(Surface::Matte, leaves));
    // Larger trees get a second, lighter cluster so that they are not plain balls.
    if (r >= 2.2f)
        b.sphere(fr, "Crown", {r * 0.35f, trunk + r * 1.35f, -r * 0.25f},
                 {1.2f * r, 1.0f * r, 1.2f * r}, b.mat(Surface::Matte, palette::foliageLight));
}

// The yaw goes on the root, so the parts are laid out as if the bench faced +z and turn together.
void bench(Blocks& b, engine::Transform* parent, const Bench& be, int index) {
    engine::GameObject& root = b.group("Bench " + std::to_string(index), parent,
                                       {be.x, surfaceHeight(be.x, be.z), be.z}, be.yaw);
    Transform* fr = &root.transform();
    const auto wood = b.mat(Surface::Satin, palette::wood);
    const auto iron = b.mat(Surface::Metal, palette::lampIron);
    // The sitter looks along the bench's forward; the back rest is behind the seat.
    b.box(fr, "Bench seat", {0, 0.45f, 0}, {1.8f, 0.07f, 0.48f}, wood, Body::Solid);
    b.box(fr, "Bench back", {0, 0.78f, -0.24f}, {1.8f, 0.36f, 0.06f}, wood, Body::Visual,
          {-10, 0, 0});
    // The legs' tops, at 0.44, reach into the seat, whose underside is at 0.415, so the parts join
    // without a gap.
    for (float x : {-0.75f, 0.75f})
        b.box(fr, "Bench leg", {x, 0.22f, -0.02f}, {0.08f, 0.44f, 0.5f}, iron, Body::Solid);
}

} // namespace

// The three groups sit at the town root's origin and only sort the scene, so the plan's
// coordinates can be used unchanged for their children.
void buildStreetFurniture(TownBuild& t) {
    Blocks& b = t.blocks;
    engine::GameObject& lamps = b.group("Street lamps", t.root, {});
    for (std::size_t i = 0; i < kLamps.size(); ++i)
        lamp(t, &lamps.transform(), kLamps[i], static_cast<int>(i));
    engine::GameObject& trees = b.group("Trees", t.root, {});
    for (std::size_t i = 0; i < kTrees.size(); ++i)
        tree(b, &trees.transform(), kTrees[i], static_cast<int>(i));
    engine::GameObject& benches = b.group("Benches", t.root, {});
    for (std::size_t i = 0; i < kBenches.size(); ++i)
        bench(b, &benches.transform(), kBenches[i], static_cast<int>(i));
}

} // namespace Vellmora::town
