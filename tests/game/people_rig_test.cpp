// The townspeople's rig has no gaps at its joints in any pose of the walk or of a
// gesture. A gap is measured the way a player would see one: rays aimed at a joint
// from every side must meet the surface of the two limbs that meet there before they
// get close to the joint; a ray that comes within a couple of centimetres of it (or
// reaches it) has looked into a crack between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "content/people/character_model.h"
#include "content/people/customer_gestures.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;
using namespace Vellmora::content;

namespace {

struct Triangle {
    Vec3 a, b, c;
};

/// How far along the ray from `o` in direction `d` it meets the triangle, if it does.
bool hit(const Triangle& t, Vec3 o, Vec3 d, float& along) {
    const Vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const Vec3 p = cross(d, e2);
    const float det = dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    const Vec3 s = o - t.a;
    const float u = dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const Vec3 q = cross(s, e1);
    const float v = dot(d, q) / det;
    if (v < 0 || u + v > 1) return false;
    along = dot(e2, q) / det;
    return along >= 0;
}

/// The limb a renderer's object moves with: its nearest ancestor that is a limb.
GameObject* limbOf(GameObject& g, const std::vector<GameObject*>& limbs) {
    for (Transform* t = &g.transform(); t; t = t->parent())
        if (std::find(limbs.begin(), limbs.end(), &t->gameObject()) != limbs.end())
            return &t->gameObject();
    return nullptr;
}

/// Triangles in world space of the parts that move with `limb`.
void partsOf(GameObject& root, GameObject& limb, const std::vector<GameObject*>& limbs,
             std::vector<Triangle>& out) {
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        if (limbOf(r->gameObject(), limbs) != &limb || !r->mesh()) continue;
        const Mat4& m = r->transform().localToWorldMatrix();
        const Mesh& mesh = *r->mesh();
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            out.push_back({m.transformPoint(v[idx[i]]), m.transformPoint(v[idx[i + 1]]),
                           m.transformPoint(v[idx[i + 2]])});
        }
    }
}

/// Rays start this far from the joint (height-1 metres): outside every part of the
/// two limbs.
constexpr float kReach = 1.0f;

/// For one joint: the least distance from the joint at which a ray aimed at it from
/// outside meets the surface of the two limbs (height-1 metres; 0 when a ray gets
/// through to the joint).
float jointClosure(GameObject& root, GameObject& parent, GameObject& child,
                   const std::vector<GameObject*>& limbs) {
    const Vec3 j = child.transform().position();
    const float scale = root.transform().lossyScale().y;
    std::vector<Triangle> tris;
    partsOf(root, parent, limbs, tris);
    partsOf(root, child, limbs, tris);
    float least = kReach;
    constexpr int kRays = 96;
    for (int i = 0; i < kRays; ++i) {
        // Directions spread evenly over the sphere.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kRays;
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float phi = static_cast<float>(i) * 2.39996323f;
        const Vec3 dir{r * std::cos(phi), y, r * std::sin(phi)};
        const Vec3 origin = j + dir * (kReach * scale);
        float first = kReach * scale;
        for (const Triangle& t : tris) {
            float along = 0;
            if (hit(t, origin, -dir, along)) first = std::min(first, along);
        }
        least = std::min(least, (kReach * scale - first) / scale);
    }
    return least;
}

struct Joint {
    const char* name;
    GameObject* parent;
    GameObject* child;
};

std::vector<Joint> jointsOf(BipedRig& rig) {
    return {{"waist", rig.hips.get(), rig.torso.get()},
            {"neck", rig.torso.get(), rig.head.get()},
            {"left shoulder", rig.torso.get(), rig.upperArmLeft.get()},
            {"left elbow", rig.upperArmLeft.get(), rig.lowerArmLeft.get()},
            {"right shoulder", rig.torso.get(), rig.upperArmRight.get()},
            {"right elbow", rig.upperArmRight.get(), rig.lowerArmRight.get()},
            {"left hip", rig.hips.get(), rig.upperLegLeft.get()},
            {"left knee", rig.upperLegLeft.get(), rig.lowerLegLeft.get()},
            {"right hip", rig.hips.get(), rig.upperLegRight.get()},
            {"right knee", rig.upperLegRight.get(), rig.lowerLegRight.get()}};
}

std::vector<GameObject*> limbsOf(BipedRig& rig) {
    std::vector<GameObject*> out;
    for (Ref<GameObject>* l : rig.limbs())
        if (l->get()) out.push_back(l->get());
    return out;
}

/// The least closure over the joints of `model` now, and which joint it was.
float worstJoint(const CharacterModel& model, std::string& which) {
    BipedRig& rig = model.biped->rig;
    const std::vector<GameObject*> limbs = limbsOf(rig);
    float worst = 1e9f;
    for (const Joint& j : jointsOf(rig)) {
        if (!j.parent || !j.child) continue;
        const float c = jointClosure(*model.root, *j.parent, *j.child, limbs);
        if (c < worst) {
            worst = c;
            which = j.name;
        }
    }
    return worst;
}

/// A joint is closed when no ray gets nearer to it than this (height-1 metres): the
/// thinnest joint, a slim person's elbow, is 3.6 cm round its middle.
constexpr float kClosed = 0.02f;

struct Rig {
    testing_support::EngineFixture f;
    Rig() { installAnimation(*f.eng); }
};

TEST(PeopleRig, AKneeBuiltOfSquashedCapsulesShowsItsGap) {
    // The measure itself: a thigh and a shin whose capsules are squashed along the leg
    // leave a crack at the knee once it bends, which the rounded limbs never do.
    Rig r;
    Scene& s = r.f.scene();
    GameObject& root = s.createObject("Blocked out");
    GameObject& hip = s.createObject("UpperLegL", &root.transform());
    hip.transform().setLocalPosition({0, 0.9f, 0});
    GameObject& knee = s.createObject("LowerLegL", &hip.transform());
    knee.transform().setLocalPosition({0, -0.45f, 0});
    knee.transform().setLocalEulerAngles({45, 0, 0});
    auto mat = std::make_shared<Material>("Standard", Color::white());
    GameObject& thigh = s.createObject("Thigh", &hip.transform());
    thigh.transform().setLocalPosition({0, -0.22f, 0});
    thigh.transform().setLocalScale({0.14f, 0.23f, 0.14f});
    thigh.addComponent<MeshRenderer>(Mesh::capsule(), mat);
    GameObject& shin = s.createObject("Shin", &knee.transform());
    shin.transform().setLocalPosition({0, -0.2f, 0});
    shin.transform().setLocalScale({0.12f, 0.21f, 0.12f});
    shin.addComponent<MeshRenderer>(Mesh::capsule(), mat);
    const float closure = jointClosure(root, hip, knee, {&hip, &knee});
    std::printf("a knee of squashed capsules bent 45 degrees: closure %.3f m\n", closure);
    EXPECT_LT(closure, kClosed);
}

TEST(PeopleRig, NoJointOpensThroughAWalkCycleOrAGesture) {
    Rig r;
    // Every build with every cut of clothes: each has its own meshes.
    std::vector<CharacterLook> looks;
    for (Build b : {Build::Slim, Build::Average, Build::Broad, Build::Heavy})
        for (const auto& [top, legs] : {std::pair{TopStyle::TShirt, LegWear::Shorts},
                                        std::pair{TopStyle::LongSleeves, LegWear::Trousers},
                                        std::pair{TopStyle::Jacket, LegWear::Skirt},
                                        std::pair{TopStyle::Dress, LegWear::Skirt}}) {
            CharacterLook k;
            k.build = b;
            k.top = top;
            k.legs = legs;
            k.apron = b == Build::Broad;
            k.height = b == Build::Slim ? 0.9f : 1.05f;
            looks.push_back(k);
        }
    float worst = 1e9f;
    std::string worstAt;
    for (std::size_t n = 0; n < looks.size(); ++n) {
        CharacterModel m =
            buildCharacterModel(r.f.scene(), "Person " + std::to_string(n), looks[n]);
        addCustomerGestures(*m.biped);
        const auto check = [&](const std::string& pose) {
            std::string joint;
            const float c = worstJoint(m, joint);
            if (c < worst) {
                worst = c;
                worstAt = m.root->name() + ", " + pose + ", " + joint;
            }
            EXPECT_GE(c, kClosed) << m.root->name() << " " << pose << ": the " << joint
                                  << " opens (closure " << c << ")";
        };
        r.f.frames(1);
        check("standing");
        // A stroll, a full stride and the longest stride, through one step cycle each.
        for (const float speed : {1.1f, 1.75f, 2.4f}) {
            m.animator->setFloat("Speed", speed);
            r.f.frames(40); // settled into the stride
            for (int k = 0; k < 5; ++k) {
                r.f.frames(7);
                check("walking at " + std::to_string(speed) + " m/s");
            }
        }
        m.animator->setFloat("Speed", 0);
        r.f.frames(40);
        for (const char* g : {"Wave", "Pay", "Talk", "Sweep", "Scan", "Talk0", "Talk1", "Grab"}) {
            if (!m.biped->playGesture(g)) continue;
            r.f.frames(30); // blended in, holding the pose
            check(std::string("gesture ") + g);
        }
        destroy(*m.root);
        r.f.frames(1);
    }
    std::printf("the rig's least closure over every pose: %.3f m (%s)\n", worst, worstAt.c_str());
}

} // namespace
