#include "content/player/hands.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/people/body_shapes.h"
#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/fps_hand_rotator.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Interpolation;
using engine::Quat;
using engine::Vec3;

engine::MaterialPtr material(Color c, float gloss = 0.1f) {
    auto m = std::make_shared<engine::Material>("Standard", c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

struct Palette {
    engine::MaterialPtr skin = material(Color::rgb8(226, 178, 142), 0.2f);
    engine::MaterialPtr sleeve = material(Color::rgb8(64, 92, 138));
    engine::MaterialPtr cuff = material(Color::rgb8(52, 74, 112));
    engine::MaterialPtr handle = material(Color::rgb8(150, 108, 72));
    engine::MaterialPtr steel = material(Color::rgb8(128, 132, 140), 0.6f);
    engine::MaterialPtr stick = material(Color::rgb8(196, 156, 96));
    engine::MaterialPtr broomHead = material(Color::rgb8(196, 70, 58));
    engine::MaterialPtr bristles = material(Color::rgb8(214, 186, 116));
};

// A hand is built in its grip's frame: a handle held in it runs along y through the
// origin; the back of the hand faces +x for the right hand (-x for the left), the
// fingers close round the front (+z) and the wrist is behind (-z).
constexpr float kHandleRadius = 0.015f;
constexpr Vec3 kWrist{0.03f, 0, -0.065f};

enum class Hold { Relaxed, Fist };

/// Finger i (0 the index, at the top, to 3 the little finger) through its joints.
std::array<Vec3, 4> fingerJoints(Hold hold, int i) {
    const float y = 0.027f - 0.0178f * static_cast<float>(i);
    const float shorter = 1.0f - 0.08f * static_cast<float>(i == 3 ? 2 : i == 0 ? 1 : 0);
    if (hold == Hold::Fist)
        // Wrapped round the handle, touching it.
        return {Vec3{0.035f, y, 0.005f}, Vec3{0.012f, y, 0.031f}, Vec3{-0.021f, y, 0.019f},
                Vec3{-0.028f * shorter, y, -0.006f}};
    // Loosely curled, as a hand at rest.
    return {Vec3{0.035f, y, 0.005f}, Vec3{0.031f, y, 0.047f * shorter},
            Vec3{0.014f, y, 0.07f * shorter}, Vec3{-0.002f, y, 0.074f * shorter}};
}

/// The palm, four fingers and the thumb as one mesh, for the right hand (side 1) or
/// the left (side -1).
engine::MeshPtr handMesh(Hold hold, float side) {
    static std::array<engine::MeshPtr, 4> cache;
    engine::MeshPtr& m = cache[(hold == Hold::Fist ? 2 : 0) + (side > 0 ? 1 : 0)];
    if (m) return m;
    const auto mirror = [side](Vec3 v) { return Vec3{v.x * side, v.y, v.z}; };
    BodyShapes s;
    s.capsule(mirror(kWrist), mirror({0.032f, 0, -0.004f}), 0.034f, 0.036f, 10, 0.42f, {1, 0, 0});
    for (int i = 0; i < 4; ++i) {
        const std::array<Vec3, 4> j = fingerJoints(hold, i);
        const float r = 0.0095f - 0.0006f * static_cast<float>(i);
        for (std::size_t k = 0; k + 1 < j.size(); ++k)
            s.capsule(mirror(j[k]), mirror(j[k + 1]), r, r * 0.92f, 6);
    }
    const std::array<Vec3, 3> thumb =
        hold == Hold::Fist
            ? std::array<Vec3, 3>{Vec3{0.022f, 0.03f, -0.04f}, Vec3{-0.014f, 0.036f, -0.026f},
                                  Vec3{-0.03f, 0.034f, 0.004f}}
            : std::array<Vec3, 3>{Vec3{0.022f, 0.03f, -0.04f}, Vec3{0.004f, 0.047f, -0.012f},
                                  Vec3{-0.006f, 0.052f, 0.016f}};
    s.capsule(mirror(thumb[0]), mirror(thumb[1]), 0.0125f, 0.011f, 6);
    s.capsule(mirror(thumb[1]), mirror(thumb[2]), 0.011f, 0.0095f, 6);
    m = s.build(hold == Hold::Fist ? "Fist" : "Relaxed hand");
    return m;
}

engine::MeshPtr sleeveMesh(float length) {
    static engine::MeshPtr cache;
    if (cache) return cache;
    BodyShapes s;
    s.capsule({0, 0, 0}, {0, 0, length}, 0.042f, 0.034f, 10);
    cache = s.build("Sleeve");
    return cache;
}

engine::MeshPtr cuffMesh() {
    static engine::MeshPtr cache;
    if (cache) return cache;
    BodyShapes s;
    s.capsule({0, 0, -0.02f}, {0, 0, 0.0f}, 0.038f, 0.038f, 10);
    cache = s.build("Cuff");
    return cache;
}

/// A part of the view model: no shadow of its own (it floats in front of the eye).
engine::GameObject& part(engine::Scene& s, const char* name, engine::Transform& parent,
                         engine::MeshPtr mesh, engine::MaterialPtr mat, Vec3 pos,
                         Vec3 scale = {1, 1, 1}, Quat rot = Quat::identity()) {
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

/// Euler degrees that turn +z towards `d`.
Vec3 aim(Vec3 d) {
    const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::kRad2Deg;
    return {pitch, yaw, 0};
}

constexpr float kForearm = 0.4f;

/// A forearm along its pivot's +z from the elbow, its cuff at the wrist, and the hand
/// in the grip turned by `grip` (a handle along the grip's y); returns the grip.
engine::GameObject& arm(engine::Scene& s, const Palette& p, engine::Transform& elbow, Hold hold,
                        float side, Quat grip) {
    part(s, "Sleeve", elbow, sleeveMesh(kForearm), p.sleeve, {});
    part(s, "Cuff", elbow, cuffMesh(), p.cuff, {0, 0, kForearm});
    // The grip sits where the wrist meets the end of the forearm.
    const Vec3 wrist{kWrist.x * side, kWrist.y, kWrist.z};
    engine::GameObject& g =
        pivot(s, "Grip", elbow, Vec3{0, 0, kForearm + 0.01f} - grip * wrist, grip);
    part(s, "Hand", g.transform(), handMesh(hold, side), p.skin, {});
    return g;
}

// The right elbow (below the view) and where the hand is at rest, for each state.
constexpr Vec3 kRightElbow{0.3f, -0.5f, 0.22f};
constexpr Vec3 kRightWrist{0.2f, -0.24f, 0.52f};
constexpr Vec3 kBroomElbow{0.3f, -0.5f, 0.18f};
constexpr Vec3 kBroomWrist{0.16f, -0.2f, 0.5f};
constexpr Vec3 kLeftElbow{-0.3f, -0.6f, 0.25f};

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

engine::AnimationClipPtr hammerSwing(Vec3 rest) {
    // From the elbow: raised back, struck forward, back to rest; half a second a blow.
    auto c = std::make_shared<engine::AnimationClip>("HammerSwing", engine::WrapMode::Once);
    const auto e = Interpolation::Ease;
    c->eulerAngles("", {{0.0f, rest, e},
                        {0.15f, rest + Vec3{-32, 4, -6}, Interpolation::Linear},
                        {0.26f, rest + Vec3{30, -3, 0}, e},
                        {0.5f, rest, e}});
    return c;
}

engine::AnimationClipPtr broomSweep(Vec3 rest) {
    auto c = std::make_shared<engine::AnimationClip>("BroomSweep", engine::WrapMode::Once);
    const auto e = Interpolation::Ease;
    c->eulerAngles("", {{0.0f, rest, e},
                        {0.25f, rest + Vec3{4, 16, 0}, e},
                        {0.55f, rest + Vec3{4, -20, 0}, e},
                        {0.8f, rest, e}});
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

engine::GameObject& buildHammer(engine::Scene& s, const Palette& p, engine::Transform& rig) {
    const Vec3 rest = aim(kRightWrist - kRightElbow);
    engine::GameObject& hammer = pivot(s, "Hammer", rig, kRightElbow, Quat::euler(rest));
    // The handle stands up out of the fist, tilted forwards a little.
    engine::GameObject& grip = arm(s, p, hammer.transform(), Hold::Fist, 1, Quat::euler(35, 0, 0));
    engine::Transform& g = grip.transform();
    part(s, "Handle", g, engine::Mesh::cylinder(), p.handle, {0, 0.08f, 0},
         {kHandleRadius * 2, 0.12f, kHandleRadius * 2});
    part(s, "Head", g, engine::Mesh::box(), p.steel, {0, 0.2f, 0.01f}, {0.034f, 0.036f, 0.12f});
    part(s, "Face", g, engine::Mesh::cylinder(), p.steel, {0, 0.2f, 0.072f}, {0.04f, 0.01f, 0.04f},
         Quat::euler(90, 0, 0));
    clipPlayer(hammer, hammerSwing(rest));
    return hammer;
}

engine::GameObject& buildBroom(engine::Scene& s, const Palette& p, engine::Transform& rig) {
    const Vec3 rest = aim(kBroomWrist - kBroomElbow);
    const Quat restTurn = Quat::euler(rest);
    engine::GameObject& broom = pivot(s, "Broom", rig, kBroomElbow, restTurn);
    engine::Transform& b = broom.transform();
    // The stick runs down through the right fist and on to the floor ahead.
    engine::GameObject& right = arm(s, p, b, Hold::Fist, 1, Quat::euler(-10, 0, 0));
    const Quat toRig = restTurn * right.transform().localRotation();
    const Vec3 down = toRig * Vec3{0, -1, 0}; // along the stick, in the rig's space
    const Vec3 top = kBroomElbow + restTurn * right.transform().localPosition();
    const auto local = [&](Vec3 inRig) { return restTurn.inverse() * (inRig - kBroomElbow); };
    const Quat stickTurn = right.transform().localRotation();

    const float stickLength = 1.15f, aboveGrip = 0.08f;
    part(s, "Stick", b, engine::Mesh::cylinder(), p.stick,
         local(top + down * (stickLength * 0.5f - aboveGrip)), {0.03f, stickLength * 0.5f, 0.03f},
         stickTurn);
    // Head and bristles across the stick's end, level with the floor ahead.
    const Vec3 end = top + down * (stickLength - aboveGrip);
    const Quat level = stickTurn;
    part(s, "BroomHead", b, engine::Mesh::box(), p.broomHead, local(end), {0.36f, 0.07f, 0.08f},
         level);
    part(s, "Bristles", b, engine::Mesh::box(), p.bristles, local(end + down * 0.07f),
         {0.34f, 0.08f, 0.1f}, level);

    // The left hand holds the stick further down, its arm coming in from the lower left.
    const Vec3 leftGrip = top + down * 0.36f;
    const Vec3 leftWrist = leftGrip + toRig * Vec3{-kWrist.x, kWrist.y, kWrist.z};
    const Vec3 leftAim = aim(leftWrist - kLeftElbow);
    engine::GameObject& leftElbow =
        pivot(s, "Arm_Left", b, local(kLeftElbow), restTurn.inverse() * Quat::euler(leftAim));
    const float leftLength = (leftWrist - kLeftElbow).length();
    engine::Transform& le = leftElbow.transform();
    part(s, "Sleeve", le, sleeveMesh(kForearm), p.sleeve, {}, {1, 1, leftLength / kForearm});
    part(s, "Cuff", le, cuffMesh(), p.cuff, {0, 0, leftLength});
    engine::GameObject& lg = pivot(s, "Grip", b, local(leftGrip), stickTurn);
    part(s, "Hand", lg.transform(), handMesh(Hold::Fist, -1), p.skin, {});

    clipPlayer(broom, broomSweep(rest));
    return broom;
}

} // namespace

HandsRig buildHands(engine::Scene& s, engine::Transform& camera) {
    const Palette p;
    HandsRig out;
    engine::GameObject& rig = s.createObject("Hands", &camera);
    out.rig = &rig;
    engine::Transform& t = rig.transform();

    // Empty hands: both forearms rise into the lower corners of the view, the hands
    // relaxed, palms turned in.
    engine::GameObject& free = s.createObject("Free hands", &t);
    out.freeHands = &free;
    for (const float side : {1.0f, -1.0f}) {
        const Vec3 elbow{kRightElbow.x * side, kRightElbow.y, kRightElbow.z};
        const Vec3 wrist{kRightWrist.x * side, kRightWrist.y, kRightWrist.z};
        engine::GameObject& e = pivot(s, side > 0 ? "Arm_Right" : "Arm_Left", free.transform(),
                                      elbow, Quat::euler(aim(wrist - elbow)));
        arm(s, p, e.transform(), Hold::Relaxed, side, Quat::euler(35, 0, side * -20.0f));
    }

    engine::GameObject& hammer = buildHammer(s, p, t);
    hammer.setActive(false);
    out.hammer = &hammer;
    engine::GameObject& broom = buildBroom(s, p, t);
    broom.setActive(false);
    out.broom = &broom;

    clipPlayer(rig, walkBob());

    auto& hands = rig.addComponent<FPSHandRotator>();
    hands.Hands_Parent = &rig;
    hands.Hammer = &hammer;
    hands.Broom = &broom;
    hands.Hands_Free = &free;
    return out;
}

} // namespace Vellmora::content
