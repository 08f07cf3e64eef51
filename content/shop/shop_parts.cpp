/*
 * Makes the painted primitives and the correctly turned, unscaled frames that the shop's props are
 * built on. insidePoint() supplies the reference point, intoBuilding() compares an anchor's facing
 * with it, and frontFrame() applies the result to a new child of the anchor.
 */
#include "content/shop/shop_parts.h"

#include "engine/render/mesh_renderer.h"

namespace Vellmora::content::shopparts {

// Each call makes a new material; parts share one only when the caller passes the same pointer on.
engine::MaterialPtr paint(engine::Color c) {
    return std::make_shared<engine::Material>("Standard", c);
}

// The size becomes the object's own scale, so anything parented to it is stretched too.
engine::GameObject& solid(engine::Scene& scene, engine::Transform& parent, std::string name,
                          std::shared_ptr<engine::Mesh> mesh, const engine::MaterialPtr& material,
                          engine::Vec3 at, engine::Vec3 size) {
    engine::GameObject& g = scene.createObject(std::move(name), &parent);
    g.transform().setLocalPosition(at);
    g.transform().setLocalScale(size);
    g.addComponent<engine::MeshRenderer>(std::move(mesh), material);
    return g;
}

// Heights are ignored. An anchor facing -z with the inside 3 m towards +z gives a dot product of
// -3, hence the half turn.
engine::Quat intoBuilding(const engine::Transform& anchor, engine::Vec3 inside) {
    engine::Vec3 toInside = inside - anchor.position();
    toInside.y = 0;
    engine::Vec3 forward = anchor.forward();
    forward.y = 0;
    // Forward pointing away from the inside: turn half way round.
    if (toInside.normalized() != engine::Vec3::zero() && dot(forward, toInside) < 0)
        return engine::Quat::euler(0, 180, 0);
    return engine::Quat::identity();
}

engine::Vec3 insidePoint(const engine::GameObject* interior, const engine::GameObject* root) {
    if (interior) return interior->transform().position();
    if (root) return root->transform().position();
    return {};
}

engine::GameObject& frontFrame(engine::Scene& scene, engine::GameObject& anchor, std::string name,
                               engine::Vec3 inside) {
    engine::GameObject& g = scene.createObject(std::move(name), &anchor.transform());
    g.transform().setLocalRotation(intoBuilding(anchor.transform(), inside));
    // Props keep their own size under a scaled anchor.
    const engine::Vec3 s = anchor.transform().lossyScale();
    // An anchor scaled by 2 gets a child scaled by 0.5. A zero, tiny or negative axis skips this
    // and avoids dividing by zero.
    if (s.x > 1e-4f && s.y > 1e-4f && s.z > 1e-4f)
        g.transform().setLocalScale({1.0f / s.x, 1.0f / s.y, 1.0f / s.z});
    return g;
}

} // namespace Vellmora::content::shopparts
