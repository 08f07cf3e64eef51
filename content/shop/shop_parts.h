#pragma once
// Small building blocks of the shop's props: painted primitives under a parent, and
// which way an anchor on the store front faces.
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Vellmora::content::shopparts {

engine::MaterialPtr paint(engine::Color c);

/// A primitive `mesh` scaled to `size` at `at` under `parent`.
engine::GameObject& solid(engine::Scene& scene, engine::Transform& parent, std::string name,
                          std::shared_ptr<engine::Mesh> mesh, const engine::MaterialPtr& material,
                          engine::Vec3 at, engine::Vec3 size);

/// World text faces a viewer looking along its +z, so a prop read from the street has
/// its +z pointing into the building. Anchors may face either way: this is the
/// rotation, relative to the anchor, that turns +z into the building. `inside` is a
/// point inside the store.
engine::Quat intoBuilding(const engine::Transform& anchor, engine::Vec3 inside);

/// A point inside the store: its interior volume, else the premises' origin.
engine::Vec3 insidePoint(const engine::GameObject* interior, const engine::GameObject* root);

/// An empty object under `anchor` at its origin, turned by intoBuilding().
engine::GameObject& frontFrame(engine::Scene& scene, engine::GameObject& anchor, std::string name,
                               engine::Vec3 inside);

} // namespace Vellmora::content::shopparts
