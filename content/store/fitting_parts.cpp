/*
 * Builds the objects that a fitting consists of. fittingRoot makes the template with its catalogue
 * details and item data, and the other helpers hang children under a transform the caller passes.
 * block, column and ball each pick a shared mesh and go through piece, which places, turns and
 * scales it; point makes a bare object to carry something else.
 */
#include "content/store/fitting_parts.h"

#include <utility>

#include "engine/render/mesh_renderer.h"
#include "game/world/item_script.h"

namespace Vellmora::content {

using engine::GameObject;
using engine::Vec3;

GameObject& fittingRoot(engine::Scene& scene, const std::string& name, EquipmentType type,
                        int price, int experience, engine::SpritePtr picture) {
    GameObject& root = scene.createTemplate(name);
    // Tag and layer are set on the root alone; the pieces added later are not given them here.
    root.setTag("Item");
    root.setLayer(kHologramLayer);
    auto& details = root.addComponent<PhysicalEquipmentDetails>();
    details.Name = name;
    details.equipmentType = type;
    details.Price = price;
    details.Experience = experience;
    details.ImageSprite = std::move(picture);
    auto& item = root.addComponent<ItemScript>();
    item.itemType = ItemType::Equipment;
    item.interactionType = InteractionType::None;
    item.Name = name;
    return root;
}

GameObject& piece(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                  engine::MeshPtr mesh, Vec3 centre, Vec3 size, engine::MaterialPtr material,
                  Vec3 euler) {
    // Position, turn and size are relative to the parent. A child hung under a scaled piece is
    // scaled with it, so its numbers are then fractions of that piece.
    GameObject& g = scene.createObject(name, &parent);
    g.transform().setLocalPosition(centre);
    if (euler != Vec3{}) g.transform().setLocalEulerAngles(euler);
    g.transform().setLocalScale(size);
    g.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return g;
}

GameObject& block(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                  Vec3 centre, Vec3 size, engine::MaterialPtr material, Vec3 euler) {
    return piece(scene, parent, name, engine::Mesh::box(), centre, size, std::move(material),
                 euler);
}

// Takes the foot, not the centre: base 0.31 and height 0.06 give a centre of 0.34 and a y scale of
// 0.03.
GameObject& column(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                   Vec3 base, float diameter, float height, engine::MaterialPtr material) {
    // The shared cylinder is 1 across and 2 high, centred.
    return piece(scene, parent, name, engine::Mesh::cylinder(), base + Vec3{0, height * 0.5f, 0},
                 {diameter, height * 0.5f, diameter}, std::move(material));
}

GameObject& ball(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                 Vec3 centre, Vec3 size, engine::MaterialPtr material) {
    return piece(scene, parent, name, engine::Mesh::sphere(), centre, size, std::move(material));
}

GameObject& point(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                  Vec3 position) {
    GameObject& g = scene.createObject(name, &parent);
    g.transform().setLocalPosition(position);
    return g;
}

// Gives repeated pieces distinct names: "Shelf" and 2 become "Shelf 2".
std::string numbered(const char* base, int i) {
    // Written out: GCC 12 at -O3 warns falsely on a literal + std::to_string.
    std::string s(base);
    s.push_back(' ');
    s.append(std::to_string(i));
    return s;
}

} // namespace Vellmora::content
