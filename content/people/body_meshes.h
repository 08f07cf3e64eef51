#pragma once
// The shapes people are made of, one shared mesh per shape and build: every person of
// the same build wears the same sleeve, thigh or shoe, in their own colours, so that a
// crowd draws in a few instanced batches. Sizes are for a person of height 1 (1.8 m);
// each limb's mesh hangs from its joint along -y, its round ends centred on the joints.
#include "engine/render/mesh.h"

namespace Vellmora::content {

enum class Build { Slim, Average, Broad, Heavy };
enum class HairStyle { Short, Cropped, Long, Bun, Ponytail, Curly, Balding, Cap };

/// How a build widens the body and its limbs.
struct BuildProportions {
    float width;     ///< torso and hips across, times average
    float limb;      ///< limb thickness, times average
    float belly;     ///< metres the front of the belly is pushed out
    float shoulderX; ///< shoulder joints either side of the middle
    float hipX;      ///< hip joints either side of the middle
    float armOut;    ///< degrees the arms hang out from the sides at rest
};
const BuildProportions& proportionsOf(Build build);

/// Joint-to-joint lengths of a person of height 1, metres.
struct LimbLengths {
    static constexpr float hipsHeight = 0.95f; ///< the hips' joint above the feet
    static constexpr float hipDrop = 0.04f;    ///< hip joints below the hips' joint
    static constexpr float thigh = 0.45f;
    static constexpr float shin = 0.38f;  ///< knee to ankle
    static constexpr float ankle = 0.08f; ///< ankle above the sole
    static constexpr float waist = 0.08f; ///< the torso's joint above the hips' joint
    static constexpr float neck = 0.55f;  ///< the head's joint above the torso's
    static constexpr float shoulder = 0.47f;
    static constexpr float upperArm = 0.28f;
    static constexpr float forearm = 0.25f;
    static constexpr float hand = 0.1f; ///< wrist to fingertips
};

namespace body {
// Hips.
engine::MeshPtr pelvis(Build b);
engine::MeshPtr skirt(Build b);
// Torso.
engine::MeshPtr chest(Build b);
/// The shirt showing down the front of an open jacket.
engine::MeshPtr shirtFront(Build b);
engine::MeshPtr apron(Build b);
// Head.
/// Face, nose, ears and neck.
engine::MeshPtr head();
/// Eyes, brows and mouth.
engine::MeshPtr features();
engine::MeshPtr hair(HairStyle style);
/// The peaked cap worn with HairStyle::Cap (over cropped hair).
engine::MeshPtr cap();
engine::MeshPtr beard();
engine::MeshPtr glasses();
// Arms.
engine::MeshPtr upperArm(Build b);
/// A short sleeve over the top of a bare upper arm.
engine::MeshPtr sleeve(Build b);
engine::MeshPtr forearm(Build b);
/// A hand: palm, the fingers together and the thumb, below the wrist.
engine::MeshPtr hand();
// Legs.
engine::MeshPtr thigh(Build b);
/// A leg of a pair of shorts over the top of a bare thigh.
engine::MeshPtr shortsLeg(Build b);
engine::MeshPtr shin(Build b);
engine::MeshPtr shoe();
} // namespace body

} // namespace Vellmora::content
