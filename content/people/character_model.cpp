#include "content/people/character_model.h"

#include <memory>

#include "content/people/gestures.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::content {

namespace {

using engine::Vec3;

struct Dresser {
    engine::Scene& scene;
    engine::MaterialPtr skin, hair, shirt, trousers, shoes, apron, eyes;

    static engine::MaterialPtr paint(engine::Color c) {
        return std::make_shared<engine::Material>("Standard", c);
    }

    /// A visible part under a limb: a primitive placed and scaled in the limb's space.
    engine::GameObject& part(engine::GameObject& limb, const char* name,
                             std::shared_ptr<engine::Mesh> mesh, const engine::MaterialPtr& mat,
                             Vec3 at, Vec3 size) {
        engine::GameObject& g = scene.createObject(name, &limb.transform());
        g.transform().setLocalPosition(at);
        g.transform().setLocalScale(size);
        g.addComponent<engine::MeshRenderer>(std::move(mesh), mat);
        return g;
    }

    engine::GameObject& joint(engine::GameObject& parent, const char* name, Vec3 at) {
        engine::GameObject& g = scene.createObject(name, &parent.transform());
        g.transform().setLocalPosition(at);
        return g;
    }
};

} // namespace

CharacterModel buildCharacterModel(engine::Scene& scene, std::string name,
                                   const CharacterLook& look, engine::Transform* parent) {
    using engine::Mesh;
    Dresser d{scene,
              Dresser::paint(look.skin),
              Dresser::paint(look.hair),
              Dresser::paint(look.shirt),
              Dresser::paint(look.trousers),
              Dresser::paint(look.shoes),
              Dresser::paint(look.apronColor),
              Dresser::paint(engine::Color::rgb8(30, 30, 36))};

    engine::GameObject& root = scene.createObject(std::move(name), parent);
    const float s = look.height > 0.2f && look.height < 3.0f ? look.height : 1.0f;
    root.transform().setLocalScale({s, s, s});

    // Joints: each limb's origin is its joint and it hangs along its local -y.
    engine::GameObject& hips = d.joint(root, "Hips", {0, 0.95f, 0});
    engine::GameObject& torso = d.joint(hips, "Torso", {0, 0.08f, 0});
    engine::GameObject& head = d.joint(torso, "Head", {0, 0.6f, 0});
    engine::GameObject& upperArmL = d.joint(torso, "UpperArmL", {-0.25f, 0.52f, 0});
    engine::GameObject& lowerArmL = d.joint(upperArmL, "LowerArmL", {0, -0.29f, 0});
    engine::GameObject& upperArmR = d.joint(torso, "UpperArmR", {0.25f, 0.52f, 0});
    engine::GameObject& lowerArmR = d.joint(upperArmR, "LowerArmR", {0, -0.29f, 0});
    engine::GameObject& upperLegL = d.joint(hips, "UpperLegL", {-0.1f, -0.04f, 0});
    engine::GameObject& lowerLegL = d.joint(upperLegL, "LowerLegL", {0, -0.45f, 0});
    engine::GameObject& upperLegR = d.joint(hips, "UpperLegR", {0.1f, -0.04f, 0});
    engine::GameObject& lowerLegR = d.joint(upperLegR, "LowerLegR", {0, -0.45f, 0});

    // Body.
    d.part(hips, "Pelvis", Mesh::box(), d.trousers, {0, -0.02f, 0}, {0.34f, 0.16f, 0.21f});
    d.part(torso, "Chest", Mesh::box(), d.shirt, {0, 0.3f, 0}, {0.4f, 0.52f, 0.22f});
    if (look.apron)
        d.part(torso, "Apron", Mesh::box(), d.apron, {0, 0.18f, 0.115f}, {0.34f, 0.5f, 0.02f});
    d.part(torso, "Neck", Mesh::cylinder(), d.skin, {0, 0.58f, 0}, {0.1f, 0.04f, 0.1f});
    d.part(head, "Face", Mesh::sphere(), d.skin, {0, 0.14f, 0}, {0.23f, 0.26f, 0.23f});
    d.part(head, "Hair", Mesh::sphere(), d.hair, {0, 0.2f, -0.015f}, {0.25f, 0.17f, 0.25f});
    if (look.longHair)
        d.part(head, "HairBack", Mesh::box(), d.hair, {0, 0.06f, -0.1f}, {0.22f, 0.24f, 0.06f});
    d.part(head, "EyeL", Mesh::sphere(), d.eyes, {-0.05f, 0.16f, 0.11f}, {0.03f, 0.03f, 0.02f});
    d.part(head, "EyeR", Mesh::sphere(), d.eyes, {0.05f, 0.16f, 0.11f}, {0.03f, 0.03f, 0.02f});
    d.part(head, "Nose", Mesh::sphere(), d.skin, {0, 0.12f, 0.12f}, {0.04f, 0.05f, 0.04f});

    // Arms: sleeves, forearms, hands.
    for (auto* arm : {&upperArmL, &upperArmR})
        d.part(*arm, "Sleeve", Mesh::capsule(), d.shirt, {0, -0.14f, 0}, {0.11f, 0.15f, 0.11f});
    for (auto* arm : {&lowerArmL, &lowerArmR}) {
        d.part(*arm, "Forearm", Mesh::capsule(), d.skin, {0, -0.13f, 0}, {0.09f, 0.13f, 0.09f});
        d.part(*arm, "Hand", Mesh::sphere(), d.skin, {0, -0.28f, 0}, {0.09f, 0.11f, 0.07f});
    }
    // Legs: thighs, shins, shoes pointing forwards.
    for (auto* leg : {&upperLegL, &upperLegR})
        d.part(*leg, "Thigh", Mesh::capsule(), d.trousers, {0, -0.22f, 0}, {0.14f, 0.23f, 0.14f});
    for (auto* leg : {&lowerLegL, &lowerLegR}) {
        d.part(*leg, "Shin", Mesh::capsule(), d.trousers, {0, -0.2f, 0}, {0.12f, 0.21f, 0.12f});
        d.part(*leg, "Shoe", Mesh::box(), d.shoes, {0, -0.42f, 0.04f}, {0.12f, 0.08f, 0.25f});
    }

    CharacterModel out;
    out.root = &root;
    out.animator = &root.addComponent<engine::Animator>();
    out.biped = &root.addComponent<engine::ProceduralBiped>();
    out.biped->rig = engine::BipedRig::findByName(root);
    addPeopleGestures(*out.biped);
    out.rightHand = &d.joint(lowerArmR, "HandR", {0, -0.28f, 0});
    return out;
}

} // namespace Vellmora::content
