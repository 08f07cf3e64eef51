#include "content/player/hands.h"

#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/fps_hand_rotator.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Interpolation;
using engine::Keyframe;
using engine::Quat;
using engine::Vec3;

engine::MaterialPtr material(Color c, float gloss = 0.1f) {
    auto m = std::make_shared<engine::Material>("Standard", c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

struct Palette {
    engine::MaterialPtr skin = material(Color::rgb8(226, 178, 142));
    engine::MaterialPtr sleeve = material(Color::rgb8(64, 92, 138));
    engine::MaterialPtr handle = material(Color::rgb8(150, 108, 72));
    engine::MaterialPtr steel = material(Color::rgb8(128, 132, 140), 0.6f);
    engine::MaterialPtr stick = material(Color::rgb8(196, 156, 96));
    engine::MaterialPtr broomHead = material(Color::rgb8(196, 70, 58));
    engine::MaterialPtr bristles = material(Color::rgb8(214, 186, 116));
};

/// A part of the view model: no shadow of its own (it floats in front of the eye).
engine::GameObject& part(engine::Scene& s, const char* name, engine::Transform& parent,
                         engine::MeshPtr mesh, engine::MaterialPtr mat, Vec3 pos, Vec3 scale,
                         Quat rot = Quat::identity()) {
    engine::GameObject& g = s.createObject(name, &parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalRotation(rot);
    g.transform().setLocalScale(scale);
    auto& r = g.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(mat));
    r.castShadows = false;
    return g;
}

engine::GameObject& pivot(engine::Scene& s, const char* name, engine::Transform& parent, Vec3 pos,
                          Quat rot) {
    engine::GameObject& g = s.createObject(name, &parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalRotation(rot);
    return g;
}

/// A forearm from the elbow (below the view) to the wrist (near its lower edge).
void arm(engine::Scene& s, const Palette& p, engine::Transform& rig, const char* name, Vec3 elbow,
         Vec3 wrist) {
    const Vec3 along = wrist - elbow;
    const float length = along.length();
    engine::GameObject& a = pivot(s, name, rig, elbow, Quat::lookRotation(along));
    part(s, "Sleeve", a.transform(), engine::Mesh::box(), p.sleeve, {0, 0, length * 0.5f},
         {0.07f, 0.07f, length});
    part(s, "Hand", a.transform(), engine::Mesh::box(), p.skin, {0, 0.004f, length + 0.04f},
         {0.072f, 0.05f, 0.09f});
}

engine::AnimationClipPtr walkBob() {
    // One step to each side; eased so that the bob has no corners.
    auto c = std::make_shared<engine::AnimationClip>("HandsWalk", engine::WrapMode::Loop);
    const auto e = Interpolation::Ease;
    c->position("", {{0.0f, {0, 0, 0}, e},
                     {0.18f, {0.008f, -0.012f, 0}, e},
                     {0.36f, {0, 0, 0}, e},
                     {0.54f, {-0.008f, -0.012f, 0}, e},
                     {0.72f, {0, 0, 0}, e}});
    return c;
}

constexpr Vec3 kHammerRest{-10, 0, -12};
constexpr Vec3 kBroomRest{32, -10, 0};

engine::AnimationClipPtr hammerSwing() {
    // Raised back, struck forward, back to rest: half a second per blow.
    auto c = std::make_shared<engine::AnimationClip>("HammerSwing", engine::WrapMode::Once);
    const auto e = Interpolation::Ease;
    c->eulerAngles("", {{0.0f, kHammerRest, e},
                        {0.15f, {-50, 0, -12}, Interpolation::Linear},
                        {0.26f, {40, 0, -12}, e},
                        {0.5f, kHammerRest, e}});
    return c;
}

engine::AnimationClipPtr broomSweep() {
    auto c = std::make_shared<engine::AnimationClip>("BroomSweep", engine::WrapMode::Once);
    const auto e = Interpolation::Ease;
    c->eulerAngles("", {{0.0f, kBroomRest, e},
                        {0.25f, {32, 15, 0}, e},
                        {0.55f, {32, -32, 0}, e},
                        {0.8f, kBroomRest, e}});
    return c;
}

engine::Animation& clipPlayer(engine::GameObject& g, engine::AnimationClipPtr clip) {
    auto& a = g.addComponent<engine::Animation>();
    // The game plays these when it walks or works, never on their own.
    a.playAutomatically = false;
    a.defaultClip = clip->name();
    a.addClip(std::move(clip));
    return a;
}

} // namespace

HandsRig buildHands(engine::Scene& s, engine::Transform& camera) {
    const Palette p;
    HandsRig out;
    engine::GameObject& rig = s.createObject("Hands", &camera);
    out.rig = &rig;
    engine::Transform& t = rig.transform();

    // Empty hands: both forearms rise into the lower corners of the view.
    arm(s, p, t, "Arm_Right", {0.3f, -0.45f, 0.2f}, {0.22f, -0.2f, 0.5f});
    arm(s, p, t, "Arm_Left", {-0.3f, -0.45f, 0.2f}, {-0.22f, -0.2f, 0.5f});

    // The hammer, gripped in the right hand; its pivot is the grip.
    engine::GameObject& hammer =
        pivot(s, "Hammer", t, {0.21f, -0.18f, 0.57f}, Quat::euler(kHammerRest));
    part(s, "Handle", hammer.transform(), engine::Mesh::cylinder(), p.handle, {0, 0.06f, 0},
         {0.028f, 0.13f, 0.028f});
    part(s, "Head", hammer.transform(), engine::Mesh::box(), p.steel, {0, 0.2f, 0.01f},
         {0.045f, 0.045f, 0.15f});
    clipPlayer(hammer, hammerSwing());
    hammer.setActive(false);
    out.hammer = &hammer;

    // The broom, held low, its head at the bottom of the view (a view model: it
    // tilts with the camera, so it cannot rest on the floor).
    engine::GameObject& broom = pivot(s, "Broom", t, {0.2f, -0.2f, 0.55f}, Quat::euler(kBroomRest));
    // The stick runs through the grip: a short end above the hand, the long one down.
    const float stickLength = 1.0f, aboveGrip = 0.1f;
    part(s, "Stick", broom.transform(), engine::Mesh::cylinder(), p.stick,
         {0, 0, (stickLength - aboveGrip) * 0.5f}, {0.03f, (stickLength + aboveGrip) * 0.5f, 0.03f},
         Quat::euler(90, 0, 0));
    // Head and bristles level in the view, the bristles hanging below the head.
    const Quat level = Quat::euler(-kBroomRest.x, 0, 0);
    const Vec3 below = level * Vec3{0, -0.07f, 0};
    const Vec3 head{0, 0, stickLength};
    part(s, "BroomHead", broom.transform(), engine::Mesh::box(), p.broomHead, head,
         {0.36f, 0.08f, 0.07f}, level);
    part(s, "Bristles", broom.transform(), engine::Mesh::box(), p.bristles, head + below,
         {0.34f, 0.08f, 0.09f}, level);
    clipPlayer(broom, broomSweep());
    broom.setActive(false);
    out.broom = &broom;

    clipPlayer(rig, walkBob());

    auto& hands = rig.addComponent<FPSHandRotator>();
    hands.Hands_Parent = &rig;
    hands.Hammer = &hammer;
    hands.Broom = &broom;
    return out;
}

} // namespace Vellmora::content
