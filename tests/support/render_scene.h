/*
 * Each helper creates one new object in the caller's scene, sets its transform and returns a
 * reference to the component added to it, so a test can go on adjusting that component. No state
 * is kept here, and the helpers don't depend on one another's order.
 */
#pragma once
// Small scenes for the renderer tests: a camera tagged "MainCamera", a sun, a ground.
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace testing_support {

/// A main camera at `position` looking at `target`.
inline engine::Camera& addMainCamera(engine::Scene& s, engine::Vec3 position, engine::Vec3 target) {
    engine::GameObject& go = s.createObject("Main Camera");
    go.setTag("MainCamera");
    go.transform().setPosition(position);
    // The position has to be set first, since lookAt aims from where the object stands at that
    // moment.
    go.transform().lookAt(target);
    return go.addComponent<engine::Camera>();
}

inline engine::Light& addSun(engine::Scene& s, engine::Vec3 euler = {50, -30, 0}) {
    engine::GameObject& go = s.createObject("Sun");
    // A directional light shines the same way everywhere, so only the rotation is set and the
    // position stays at its default.
    go.transform().setEulerAngles(euler);
    auto& l = go.addComponent<engine::Light>(engine::Light::Type::Directional,
                                             engine::Color(1.0f, 0.95f, 0.85f), 1.2f);
    return l;
}

inline engine::MeshRenderer& addShape(engine::Scene& s, const char* name, engine::MeshPtr mesh,
                                      engine::MaterialPtr material, engine::Vec3 position,
                                      engine::Vec3 scale = {1, 1, 1}) {
    engine::GameObject& go = s.createObject(name);
    go.transform().setPosition(position);
    // The size sits on the transform, so shapes of different sizes can share one mesh.
    go.transform().setLocalScale(scale);
    return go.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

} // namespace testing_support
