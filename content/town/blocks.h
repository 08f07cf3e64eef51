#pragma once
// Building blocks of the town: a box, cylinder or other shape with its mesh, material,
// collider and navigation geometry made in one call. Positions and sizes are local to
// the parent (a building's frame, or the scene root); a piece's scale is its size, so
// pieces never get children of their own.
#include <string>

#include "content/town/town_materials.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"

namespace Vellmora::town {

/// What a piece takes part in besides being drawn.
enum class Body {
    Visual,  ///< drawn only (trim, glass, markings, crowns of trees)
    Floor,   ///< drawn, solid, and its top is walkable (ground, streets, floors)
    Solid,   ///< drawn, solid, and it blocks the navigation mesh (walls, posts, benches)
    Collide, ///< drawn and solid, no navigation geometry (things above head height)
};

/// The gable of a pitched roof: a prism with its ridge along x, base 1 x 1 at y = 0
/// and the ridge at y = 1 (shared by every roof).
engine::MeshPtr gableMesh();

class Blocks {
public:
    Blocks(engine::Scene& scene, TownMaterials& materials) : scene_(scene), materials_(materials) {}

    engine::Scene& scene() { return scene_; }
    TownMaterials& materials() { return materials_; }
    engine::MaterialPtr mat(Surface surface, engine::Color color, Pattern pattern = Pattern::None) {
        return materials_.get(surface, color, pattern);
    }

    /// An empty object (a frame for pieces, or an anchor) at a local position, turned
    /// by `yaw` degrees about the vertical.
    engine::GameObject& group(const std::string& name, engine::Transform* parent,
                              engine::Vec3 position, float yaw = 0.0f);

    /// A box of `size` centred at `center`, turned by `euler` degrees.
    engine::GameObject& box(engine::Transform* parent, const std::string& name, engine::Vec3 center,
                            engine::Vec3 size, engine::MaterialPtr material, Body body,
                            engine::Vec3 euler = {});
    /// A box given by its local corners (min, max).
    engine::GameObject& span(engine::Transform* parent, const std::string& name, engine::Vec3 min,
                             engine::Vec3 max, engine::MaterialPtr material, Body body);
    /// An upright cylinder standing on `base` (its collider and navigation box is the
    /// square around it).
    engine::GameObject& cylinder(engine::Transform* parent, const std::string& name,
                                 engine::Vec3 base, float diameter, float height,
                                 engine::MaterialPtr material, Body body);
    /// Drawn only: a sphere (or ellipsoid) of `size` around `center`.
    engine::GameObject& sphere(engine::Transform* parent, const std::string& name,
                               engine::Vec3 center, engine::Vec3 size,
                               engine::MaterialPtr material);
    /// Drawn only: any mesh, scaled by `size`.
    engine::GameObject& shape(engine::Transform* parent, const std::string& name,
                              engine::MeshPtr mesh, engine::Vec3 position, engine::Vec3 size,
                              engine::MaterialPtr material, engine::Vec3 euler = {});
    /// A collider without a mesh (the store's wall faces, the town's edge).
    engine::GameObject& collider(engine::Transform* parent, const std::string& name,
                                 engine::Vec3 center, engine::Vec3 size, engine::Vec3 euler = {});

private:
    engine::GameObject& piece(engine::Transform* parent, const std::string& name,
                              engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler);
    void addBody(engine::GameObject& go, engine::Vec3 localCenter, engine::Vec3 localSize,
                 Body body);

    engine::Scene& scene_;
    TownMaterials& materials_;
};

} // namespace Vellmora::town
