/*
 * Builds a small limb hierarchy in a given scene and hands back pointers to the parts a test
 * drives. The limbs come first, then the components on the root, then the rig lookup and the
 * gestures.
 */
#pragma once
// A character made of bare limb objects, with the names ProceduralBiped looks for, and
// two gestures of its own: "Wave" raises the right arm high, "Pay" reaches forwards.
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/core/scene.h"

namespace testing_support {

// Borrowed pointers: the objects belong to the scene, so they must not be used after it is gone.
struct TestBiped {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::ProceduralBiped* biped = nullptr;
};

inline engine::Gesture testWave() {
    engine::Gesture g;
    g.duration = 1.8f;
    g.blendIn = 0.3f;
    g.blendOut = 0.35f;
    g.pose.upperArmRight = {0.0f, 0.0f, 140.0f};
    return g;
}

inline engine::Gesture testPay() {
    engine::Gesture g;
    g.duration = 1.3f;
    g.blendIn = 0.25f;
    g.blendOut = 0.3f;
    g.pose.upperArmRight = {-55.0f, 0.0f, 8.0f};
    g.pose.lowerArmRight = {-30.0f, 0.0f, 0.0f};
    return g;
}

inline TestBiped makeTestBiped(engine::Scene& scene, const char* name = "Customer") {
    using engine::Vec3;
    engine::GameObject& root = scene.createObject(name);
    // Positions are relative to the parent, so the head ends up 1.0 + 0.1 + 0.6 = 1.7 above the
    // root.
    auto limb = [&scene](const char* n, engine::GameObject& parent,
                         Vec3 at) -> engine::GameObject& {
        engine::GameObject& g = scene.createObject(n, &parent.transform());
        g.transform().setLocalPosition(at);
        return g;
    };
    engine::GameObject& hips = limb("Hips", root, {0, 1.0f, 0});
    engine::GameObject& torso = limb("Torso", hips, {0, 0.1f, 0});
    limb("Head", torso, {0, 0.6f, 0});
    // The inner call makes the upper arm and returns it as the parent of the lower one.
    limb("LowerArmL", limb("UpperArmL", torso, {-0.25f, 0.5f, 0}), {0, -0.3f, 0});
    limb("LowerArmR", limb("UpperArmR", torso, {0.25f, 0.5f, 0}), {0, -0.3f, 0});
    limb("LowerLegL", limb("UpperLegL", hips, {-0.1f, 0, 0}), {0, -0.45f, 0});
    limb("LowerLegR", limb("UpperLegR", hips, {0.1f, 0, 0}), {0, -0.45f, 0});
    TestBiped out;
    out.root = &root;
    out.animator = &root.addComponent<engine::Animator>();
    out.biped = &root.addComponent<engine::ProceduralBiped>();
    // Looks limbs up by name, so it has to follow their creation.
    out.biped->rig = engine::BipedRig::findByName(root);
    out.biped->addGesture("Wave", testWave());
    out.biped->addGesture("Pay", testPay());
    return out;
}

} // namespace testing_support
