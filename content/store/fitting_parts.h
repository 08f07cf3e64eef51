#pragma once
// What the store's fitting templates share: the root every catalogue fitting has (its
// catalogue details, its interaction and its layer) and visual pieces made of the
// engine's shared shapes.
#include <string>

#include "content/store/fitting_materials.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/store/equipment.h"

namespace Vellmora::content {

/// Templates are built on this layer, which the placement and targeting rays leave
/// out: a hologram is never hit by the ray that aims it. Confirming a placement (or
/// loading a placed fitting) puts the root on "Default"; slots and volumes that no
/// ray should meet stay on it for good.
inline constexpr int kHologramLayer = 2; // engine::Layers::IgnoreRaycast

/// A fitting's template root: tagged "Item" on the hologram layer, with its catalogue
/// details and an interaction that names it (no verb: the fitting only offers to be
/// taken back).
engine::GameObject& fittingRoot(engine::Scene& scene, const std::string& name, EquipmentType type,
                                int price, int experience, engine::SpritePtr picture);

/// A drawn piece (no collider) under `parent`: `mesh` scaled to `size` at `centre`,
/// turned by `euler` degrees.
engine::GameObject& piece(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          engine::MeshPtr mesh, engine::Vec3 centre, engine::Vec3 size,
                          engine::MaterialPtr material, engine::Vec3 euler = {});
/// A box piece given by its centre and size.
engine::GameObject& block(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material,
                          engine::Vec3 euler = {});
/// An upright cylinder piece standing on `base`.
engine::GameObject& column(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                           engine::Vec3 base, float diameter, float height,
                           engine::MaterialPtr material);
/// An ellipsoid piece of `size` round `centre`.
engine::GameObject& ball(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                         engine::Vec3 centre, engine::Vec3 size, engine::MaterialPtr material);
/// An empty object at a local position (slots, points, anchors).
engine::GameObject& point(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                          engine::Vec3 position);

/// "Slot 3", "Level 1" and the like.
std::string numbered(const char* base, int i);

} // namespace Vellmora::content
