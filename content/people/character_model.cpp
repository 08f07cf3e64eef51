/*
 * Assembles a person as a tree of joint objects and hangs the visible meshes on them. Both public
 * builders only create the root, one in the scene and one as a template, and pass it to dress(),
 * which scales it, places the joints, adds the parts the look asks for and last attaches the
 * animation components. Joints carry the pose and parts are their children, so turning a joint
 * moves its meshes and the limbs below it. Colours go through a Wardrobe, which hands out one
 * material per colour and gloss.
 */
#include "content/people/character_model.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/people/gestures.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Vec3;
using L = LimbLengths;

std::uint32_t keyOf(Color c) {
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// How shiny each kind of surface is.
constexpr float kSkinGloss = 0.22f;
constexpr float kHairGloss = 0.3f;
constexpr float kClothGloss = 0.08f;
constexpr float kShoeGloss = 0.35f;
constexpr float kEyeGloss = 0.5f;

const Color kFeatures = Color::rgb8(44, 30, 28);
const Color kGlassesFrame = Color::rgb8(36, 40, 48);

struct Dresser {
    engine::Scene& scene;
    Wardrobe& wardrobe;

    /// A visible part of a limb, in the limb's own space.
    void part(engine::GameObject& limb, const char* name, engine::MeshPtr mesh, Color colour,
              float gloss) {
        // The part gets no offset of its own: its mesh is already modelled round the joint, so
        // moving the part would pull it off the joint's centre.
        engine::GameObject& g = scene.createObject(name, &limb.transform());
        g.addComponent<engine::MeshRenderer>(std::move(mesh), wardrobe.material(colour, gloss));
    }

    engine::GameObject& joint(engine::GameObject& parent, const char* name, Vec3 at,
                              Vec3 euler = {}) {
        engine::GameObject& g = scene.createObject(name, &parent.transform());
        g.transform().setLocalPosition(at);
        g.transform().setLocalEulerAngles(euler);
        return g;
    }
};

CharacterModel dress(engine::Scene& scene, engine::GameObject& root, const CharacterLook& look,
                     Wardrobe& wardrobe) {
    Dresser d{scene, wardrobe};
    // A height outside 0.2 to 3, or one that is not a number, falls back to 1. The scale sits on
    // the root alone, so the joint offsets below stay in the measures of a person of height 1.
    const float s = look.height > 0.2f && look.height < 3.0f ? look.height : 1.0f;
    root.transform().setLocalScale({s, s, s});
    const Build b = look.build;
    const BuildProportions& p = proportionsOf(b);
    const bool dressed = look.top == TopStyle::Dress;
    // A dress overrides three choices: the legs become a skirt whatever the look says, the arms
    // are bare, and the hips take the dress's colour instead of the trousers'.
    const LegWear legs = dressed ? LegWear::Skirt : look.legs;
    const bool bareArms = look.top == TopStyle::TShirt || dressed;

    // Joints: each limb's origin is its joint and it hangs along its local -y; the
    // arms hang a little out from the sides, which is the rest pose the walk starts
    // from.
    engine::GameObject& hips = d.joint(root, "Hips", {0, L::hipsHeight, 0});
    // The offsets have to add up for the feet to stand on the root's origin: 0.95 for the hips,
    // less 0.04 to the hip joint, 0.45 of thigh, 0.38 of shin and 0.08 of ankle leaves 0. Upwards,
    // the head's joint comes to 0.95 + 0.08 + 0.55 = 1.58.
    engine::GameObject& torso = d.joint(hips, "Torso", {0, L::waist, 0});
    engine::GameObject& head = d.joint(torso, "Head", {0, L::neck, 0});
    // The two arms turn by opposite angles about z: a limb along -y swings towards +x for a
    // positive angle, which is outwards on the right and inwards on the left.
    engine::GameObject& upperArmL =
        d.joint(torso, "UpperArmL", {-p.shoulderX, L::shoulder, 0}, {0, 0, -p.armOut});
    engine::GameObject& lowerArmL = d.joint(upperArmL, "LowerArmL", {0, -L::upperArm, 0});
    engine::GameObject& upperArmR =
        d.joint(torso, "UpperArmR", {p.shoulderX, L::shoulder, 0}, {0, 0, p.armOut});
    engine::GameObject& lowerArmR = d.joint(upperArmR, "LowerArmR", {0, -L::upperArm, 0});
    engine::GameObject& upperLegL = d.joint(hips, "UpperLegL", {-p.hipX, -L::hipDrop, 0});
    engine::GameObject& lowerLegL = d.joint(upperLegL, "LowerLegL", {0, -L::thigh, 0});
    engine::GameObject& upperLegR = d.joint(hips, "UpperLegR", {p.hipX, -L::hipDrop, 0});
    engine::GameObject& lowerLegR = d.joint(upperLegR, "LowerLegR", {0, -L::thigh, 0});

    // Hips and body.
    const Color bottoms = dressed ? look.shirt : look.trousers;
    d.part(hips, "Pelvis", body::pelvis(b), bottoms, kClothGloss);
    if (legs == LegWear::Skirt) d.part(hips, "Skirt", body::skirt(b), bottoms, kClothGloss);
    d.part(torso, "Chest", body::chest(b), look.shirt, kClothGloss);
    if (look.top == TopStyle::Jacket)
        d.part(torso, "Shirt front", body::shirtFront(b), look.accent, kClothGloss);
    if (look.apron) d.part(torso, "Apron", body::apron(b), look.apronColor, kClothGloss);

    // Head.
    d.part(head, "Face", body::head(), look.skin, kSkinGloss);
    d.part(head, "Features", body::features(), kFeatures, kEyeGloss);
    // Hair is added under a cap too, since the cap is a separate mesh worn over it. The cap shares
    // the accent colour with the shirt under a jacket.
    d.part(head, "Hair", body::hair(look.hairStyle), look.hair, kHairGloss);
    if (look.hairStyle == HairStyle::Cap)
        d.part(head, "Cap", body::cap(), look.accent, kClothGloss);
    if (look.beard) d.part(head, "Beard", body::beard(), look.hair, kHairGloss);
    if (look.glasses) d.part(head, "Glasses", body::glasses(), kGlassesFrame, kEyeGloss);

    // Arms: bare below a short sleeve, or sleeved to the wrist.
    for (engine::GameObject* arm : {&upperArmL, &upperArmR}) {
        // The same arm mesh serves both cases and only its colour and gloss change; a short sleeve
        // is an extra mesh over skin. The legs below work the same way with shorts.
        d.part(*arm, "Upper arm", body::upperArm(b), bareArms ? look.skin : look.shirt,
               bareArms ? kSkinGloss : kClothGloss);
        if (bareArms) d.part(*arm, "Sleeve", body::sleeve(b), look.shirt, kClothGloss);
    }
    for (engine::GameObject* arm : {&lowerArmL, &lowerArmR}) {
        d.part(*arm, "Forearm", body::forearm(b), bareArms ? look.skin : look.shirt,
               bareArms ? kSkinGloss : kClothGloss);
        d.part(*arm, "Hand", body::hand(), look.skin, kSkinGloss);
    }
    // Legs: trousers to the shoes, or bare below shorts or a skirt.
    const bool bareLegs = legs != LegWear::Trousers;
    for (engine::GameObject* leg : {&upperLegL, &upperLegR}) {
        d.part(*leg, "Thigh", body::thigh(b), bareLegs ? look.skin : look.trousers,
               bareLegs ? kSkinGloss : kClothGloss);
        if (legs == LegWear::Shorts)
            d.part(*leg, "Shorts", body::shortsLeg(b), look.trousers, kClothGloss);
    }
    for (engine::GameObject* leg : {&lowerLegL, &lowerLegR}) {
        d.part(*leg, "Shin", body::shin(b), bareLegs ? look.skin : look.trousers,
               bareLegs ? kSkinGloss : kClothGloss);
        d.part(*leg, "Shoe", body::shoe(), look.shoes, kShoeGloss);
    }

    CharacterModel out;
    out.root = &root;
    out.animator = &root.addComponent<engine::Animator>();
    out.biped = &root.addComponent<engine::ProceduralBiped>();
    // The rig is looked up by object name, so this has to come after the joints exist, and
    // renaming a joint above breaks the lookup.
    out.biped->rig = engine::BipedRig::findByName(root);
    addPeopleGestures(*out.biped);
    // In the palm, where the fingers close round a handle.
    out.rightHand = &d.joint(lowerArmR, "HandR", {0, -L::forearm - 0.045f, 0.01f});
    return out;
}

} // namespace

// Searches the entries in turn and adds a material on a miss. Gloss is compared exactly, which
// works because callers here pass the same few constants. A returned material may be in use by
// many people, so changing it recolours them all.
std::shared_ptr<engine::Material> Wardrobe::material(Color colour, float gloss) {
    const std::uint32_t key = keyOf(colour);
    for (const Entry& e : entries_)
        if (e.key == key && e.gloss == gloss) return e.material;
    auto m = std::make_shared<engine::Material>("Standard", colour);
    m->setFloat("_Glossiness", gloss);
    entries_.push_back({key, gloss, m});
    return m;
}

CharacterModel buildCharacterModel(engine::Scene& scene, std::string name,
                                   const CharacterLook& look, engine::Transform* parent,
                                   Wardrobe* wardrobe) {
    // Used only when no wardrobe is given. It lasts for this one call, so the character's own
    // parts share materials with each other but not with the next character.
    Wardrobe own;
    engine::GameObject& root = scene.createObject(std::move(name), parent);
    return dress(scene, root, look, wardrobe ? *wardrobe : own);
}

CharacterModel buildCharacterTemplate(engine::Scene& scene, std::string name,
                                      const CharacterLook& look, Wardrobe& wardrobe) {
    engine::GameObject& root = scene.createTemplate(std::move(name));
    return dress(scene, root, look, wardrobe);
}

} // namespace Vellmora::content
