/*
 * Makes the meshes of a person's body parts, each put together from lathed profiles, capsules and
 * ellipsoids and built the first time it is asked for. Parts that vary with the build take their
 * sizes from proportionsOf and keep one mesh per build; head, hands, shoes and the like come in a
 * single size, and hair is kept per style. The caches are static variables inside the functions,
 * so the same mesh is handed to everyone and a change to it would show on all of them. Parts that
 * must meet, such as limb ends or face and skull, agree through matching numbers in separate
 * functions.
 */
#include "content/people/body_meshes.h"

#include <array>
#include <string>

#include "content/people/body_shapes.h"

namespace Vellmora::content {

using engine::MeshPtr;
using engine::Quat;
using engine::Vec3;
using L = LimbLengths;

namespace {

// Facets round a limb and round the body: enough to read as round at arm's length,
// few enough for a crowd.
constexpr int kLimbSides = 8;
constexpr int kBodySides = 12;

// Serves the mesh names alone. The last return gives the function a result for a value outside the
// four cases.
const char* buildName(Build b) {
    switch (b) {
    case Build::Slim:
        return "slim";
    case Build::Average:
        return "average";
    case Build::Broad:
        return "broad";
    case Build::Heavy:
        return "heavy";
    }
    return "average";
}

/// One mesh per build, made on first use and shared by everyone of that build.
template <class Make> MeshPtr perBuild(std::array<MeshPtr, 4>& cache, Build b, Make make) {
    // The reference points into the caller's static array, so the assignment below fills the cache
    // itself. The build is used directly as an index, so its values must stay within 0 to 3.
    MeshPtr& m = cache[static_cast<std::size_t>(b)];
    if (!m) m = make(proportionsOf(b), std::string(buildName(b)));
    return m;
}

// The counterpart of perBuild for parts with a single size. The caller has to pass a static
// variable, otherwise the mesh would be made anew each time.
template <class Make> MeshPtr once(MeshPtr& cache, Make make) {
    if (!cache) cache = make();
    return cache;
}

/// How far the chest's front reaches at the height of the shoulders' middle.
float chestFront(const BuildProportions& p) {
    // Repeats two numbers from chest(): the widest ring, 0.18, and the depth factor, 0.62. The
    // average build gives 0.18 * 1.0 * 0.62 = 0.1116. Change them there and here together, or the
    // shirt front and apron will sink in or float.
    return 0.18f * p.width * 0.62f;
}

} // namespace

// The returned reference stays valid for the whole run. Rows must keep the order of Build, which
// indexes them unchecked, and the values are matched to the struct's fields by position, so
// reordering those fields would shift the numbers.
const BuildProportions& proportionsOf(Build build) {
    static const std::array<BuildProportions, 4> table = {{
        {0.88f, 0.86f, 0.0f, 0.19f, 0.082f, 6.0f},     // slim
        {1.0f, 1.0f, 0.012f, 0.205f, 0.09f, 7.0f},     // average
        {1.12f, 1.12f, 0.018f, 0.228f, 0.097f, 8.0f},  // broad
        {1.16f, 1.14f, 0.075f, 0.222f, 0.102f, 10.0f}, // heavy
    }};
    return table[static_cast<std::size_t>(build)];
}

namespace body {

// The profile is listed from bottom to top as radius and height, with a third value where the
// belly counts. Starting and ending at radius 0 closes the solid. The last argument makes it
// shallower than it is wide. For the slim build the belly is 0, so the third values vanish.
MeshPtr pelvis(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        const float w = p.width;
        s.lathe({{0, -0.1f},
                 {0.08f * w, -0.098f},
                 {0.14f * w, -0.08f},
                 {0.168f * w, -0.04f},
                 {0.175f * w, 0.0f, p.belly * 0.4f},
                 {0.168f * w, 0.06f, p.belly * 0.8f},
                 {0.155f * w, 0.1f, p.belly},
                 {0.1f * w, 0.115f},
                 {0, 0.12f}},
                kBodySides, 0.68f);
        return s.build("Pelvis " + name);
    });
}

// At y 0 it is a little wider than the pelvis, 0.178 against 0.175, and also deeper, 0.8 against
// 0.68. The profile turns in below the hem to radius 0, so the underside is closed.
MeshPtr skirt(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        const float w = p.width;
        // Flared wide enough that a walking stride stays under it.
        s.lathe({{0, -0.36f},
                 {0.2f * w, -0.365f},
                 {0.27f * w, -0.34f},
                 {0.22f * w, -0.15f},
                 {0.178f * w, 0.0f, p.belly * 0.4f},
                 {0.168f * w, 0.08f, p.belly},
                 {0.1f * w, 0.11f},
                 {0, 0.115f}},
                kBodySides, 0.8f);
        return s.build("Skirt " + name);
    });
}

MeshPtr chest(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        const float w = p.width;
        s.lathe({{0, -0.1f},
                 {0.1f * w, -0.095f},
                 {0.145f * w, -0.06f},
                 {0.152f * w, 0.02f, p.belly * 0.8f},
                 {0.156f * w, 0.12f, p.belly},
                 {0.168f * w, 0.25f, p.belly * 0.5f},
                 {0.18f * w, 0.36f},
                 {0.176f * w, 0.44f},
                 {0.15f * w, 0.5f},
                 {0.1f * w, 0.535f},
                 {0.05f, 0.55f},
                 {0, 0.555f}},
                kBodySides, 0.62f);
        // Rounded shoulders over the arms' joints.
        for (const float side : {-1.0f, 1.0f})
            s.ellipsoid({side * (p.shoulderX - 0.035f), L::shoulder - 0.005f, 0},
                        {0.075f * p.limb, 0.06f * p.limb, 0.068f * p.limb}, 5, kLimbSides);
        return s.build("Chest " + name);
    });
}

// For the average build the centre lies at 0.1116 - 0.024 + 0.006 = 0.0936, and the half depth of
// 0.036 brings the front to 0.1296, about 0.018 ahead of the chest. Half the belly is added, as in
// the chest's ring at 0.25.
MeshPtr shirtFront(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        // A flat oval down the front, just proud of the jacket from the collar to the
        // waist.
        s.ellipsoid({0, 0.3f, chestFront(p) - 0.024f + p.belly * 0.5f},
                    {0.062f * p.width, 0.215f, 0.036f}, 6, 10);
        return s.build("Shirt front " + name);
    });
}

// The lower end is pushed forward by the full belly so that the cloth hangs over it: for the heavy
// build it sits 0.012 + 0.075 = 0.087 ahead of the upper end. The last two arguments flatten the
// capsule front to back.
MeshPtr apron(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        const float z = chestFront(p) + 0.006f;
        s.capsule({0, 0.3f, z}, {0, -0.12f, z + 0.012f + p.belly}, 0.12f * p.width, 0.15f * p.width,
                  kBodySides, 0.12f, {0, 0, 1});
        return s.build("Apron " + name);
    });
}

// Neck, skull, nose and ears in one mesh. The neck reaches up to 0.06 while the skull's lowest
// point is at 0.006, so they overlap and leave no gap.
MeshPtr head() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        s.capsule({0, 0.06f, -0.005f}, {0, -0.07f, 0}, 0.048f, 0.05f, kLimbSides);
        s.ellipsoid({0, 0.12f, 0.01f}, {0.092f, 0.114f, 0.102f}, 8, kBodySides);
        s.ellipsoid({0, 0.105f, 0.106f}, {0.016f, 0.026f, 0.022f}, 4, 6);
        for (const float side : {-1.0f, 1.0f})
            s.ellipsoid({side * 0.089f, 0.115f, -0.005f}, {0.016f, 0.028f, 0.02f}, 4, 6);
        return s.build("Head");
    });
}

// Eyes, brows and mouth share the head's origin and are fitted to its skull. The front of an eye
// is at 0.097 + 0.009 = 0.106, where the skull's surface is at about 0.104, so a slightly larger
// skull would swallow it.
MeshPtr features() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        for (const float side : {-1.0f, 1.0f}) {
            s.ellipsoid({side * 0.034f, 0.135f, 0.097f}, {0.013f, 0.015f, 0.009f}, 4, 6);
            // The tilt is multiplied by side, so the two brows mirror each other.
            s.ellipsoid({side * 0.037f, 0.164f, 0.09f}, {0.023f, 0.0065f, 0.009f}, 3, 6,
                        Quat::euler(0, 0, side * -8.0f));
        }
        s.ellipsoid({0, 0.07f, 0.097f}, {0.024f, 0.0065f, 0.008f}, 3, 6);
        return s.build("Features");
    });
}

MeshPtr hair(HairStyle style) {
    // One slot for each of the eight styles; a new style needs a larger array as well as a case
    // below.
    static std::array<MeshPtr, 8> cache;
    MeshPtr& m = cache[static_cast<std::size_t>(style)];
    if (m) return m;
    BodyShapes s;
    // The shell is wider than the skull, 0.1 against 0.092, but set back: its front ends at 0.096
    // where the skull's reaches 0.112, which keeps the face clear.
    const auto crown = [&s] { s.ellipsoid({0, 0.15f, -0.012f}, {0.1f, 0.095f, 0.108f}, 7, 12); };
    switch (style) {
    case HairStyle::Short:
        crown();
        break;
    case HairStyle::Cropped:
    case HairStyle::Cap:
        // Smaller than the crown so that it fits under cap(): it tops out at 0.238 and the cap at
        // 0.257. Both styles use this shape, though each keeps its own mesh.
        s.ellipsoid({0, 0.148f, -0.008f}, {0.096f, 0.09f, 0.104f}, 7, 12);
        break;
    case HairStyle::Long:
        crown();
        s.ellipsoid({0, 0.05f, -0.055f}, {0.104f, 0.165f, 0.064f}, 6, 12);
        break;
    case HairStyle::Bun:
        crown();
        s.ellipsoid({0, 0.225f, -0.085f}, {0.05f, 0.048f, 0.05f}, 5, 8);
        break;
    case HairStyle::Ponytail:
        crown();
        s.ellipsoid({0, 0.175f, -0.108f}, {0.032f, 0.032f, 0.032f}, 4, 8);
        s.capsule({0, 0.16f, -0.13f}, {0, 0.0f, -0.128f}, 0.032f, 0.018f, 6);
        break;
    case HairStyle::Curly:
        s.ellipsoid({0, 0.16f, -0.035f}, {0.125f, 0.115f, 0.125f}, 8, 14);
        break;
    case HairStyle::Balding:
        // Sits low, with its top at 0.155, so the skull, which reaches 0.234, stays bare above it.
        s.ellipsoid({0, 0.1f, -0.02f}, {0.098f, 0.055f, 0.105f}, 5, 12);
        break;
    }
    m = s.build("Hair");
    return m;
}

// A dome and a thin, flat peak that reaches forward to 0.17, well past the skull's front at 0.112.
MeshPtr cap() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        s.ellipsoid({0, 0.175f, -0.006f}, {0.104f, 0.082f, 0.11f}, 6, 12);
        s.ellipsoid({0, 0.19f, 0.1f}, {0.085f, 0.011f, 0.07f}, 3, 10);
        return s.build("Cap");
    });
}

MeshPtr beard() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        s.ellipsoid({0, 0.045f, 0.048f}, {0.08f, 0.058f, 0.066f}, 6, 10);
        return s.build("Beard");
    });
}

MeshPtr glasses() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        for (const float side : {-1.0f, 1.0f})
            s.ellipsoid({side * 0.036f, 0.135f, 0.106f}, {0.024f, 0.019f, 0.005f}, 3, 8);
        s.capsule({-0.015f, 0.14f, 0.108f}, {0.015f, 0.14f, 0.108f}, 0.004f, 0.004f, 4);
        return s.build("Glasses");
    });
}

// Starts at the origin and hangs down along -y, so turning the object swings the arm about its
// joint. The other limb parts follow the same rule. Its lower radius of 0.042 equals the forearm's
// upper one, which keeps the elbow smooth.
MeshPtr upperArm(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -L::upperArm, 0}, 0.052f * p.limb, 0.042f * p.limb, kLimbSides);
        return s.build("Upper arm " + name);
    });
}

// Thicker than the upper arm along its whole length, 0.06 against 0.052 at the top, so the arm
// does not poke through.
MeshPtr sleeve(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -0.12f, 0}, 0.06f * p.limb, 0.054f * p.limb, kLimbSides);
        return s.build("Sleeve " + name);
    });
}

// Stops 0.015 short of the wrist and leaves the joint to the capsule's rounded end and the palm,
// which starts just above the wrist.
MeshPtr forearm(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -(L::forearm - 0.015f), 0}, 0.042f * p.limb, 0.032f * p.limb,
                  kLimbSides);
        return s.build("Forearm " + name);
    });
}

MeshPtr hand() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        // The hand is modelled in the forearm's space with the origin at the elbow, so it has to
        // be attached there and not at the wrist.
        const float wrist = -L::forearm;
        // Palm and the fingers held together, flat across the hand (palms face the legs).
        s.capsule({0, wrist + 0.005f, 0}, {0, wrist - 0.055f, 0.004f}, 0.033f, 0.03f, 8, 0.5f,
                  {1, 0, 0});
        s.capsule({0, wrist - 0.055f, 0.004f}, {-0.006f, wrist - 0.092f, 0.012f}, 0.027f, 0.02f, 8,
                  0.55f, {1, 0, 0});
        // The thumb, in front and a little in towards the body.
        s.capsule({0, wrist - 0.01f, 0.02f}, {0, wrist - 0.052f, 0.04f}, 0.014f, 0.011f, 6);
        return s.build("Hand");
    });
}

// Narrows to 0.058, the radius at which the shin starts, so the knee shows no step. Change the two
// together.
MeshPtr thigh(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -L::thigh, 0}, 0.085f * p.limb, 0.058f * p.limb, kLimbSides);
        return s.build("Thigh " + name);
    });
}

// Wider than the thigh at the hip, 0.093 against 0.085, so the cloth lies outside the leg.
MeshPtr shortsLeg(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -0.22f, 0}, 0.093f * p.limb, 0.08f * p.limb, kLimbSides);
        return s.build("Shorts leg " + name);
    });
}

MeshPtr shin(Build b) {
    static std::array<MeshPtr, 4> cache;
    return perBuild(cache, b, [](const BuildProportions& p, const std::string& name) {
        BodyShapes s;
        s.capsule({0, 0, 0}, {0, -(L::shin - 0.02f), 0}, 0.058f * p.limb, 0.04f * p.limb,
                  kLimbSides);
        return s.build("Shin " + name);
    });
}

MeshPtr shoe() {
    static MeshPtr cache;
    return once(cache, [] {
        BodyShapes s;
        // Like the hand, the shoe is placed from the joint above, here the knee, so its height
        // follows the shin and ankle lengths.
        const float sole = -(L::shin + L::ankle);
        s.ellipsoid({0, sole + 0.038f, 0.035f}, {0.05f, 0.04f, 0.12f}, 5, 10);
        // A thin rim slightly wider than the shoe, 0.053 against 0.05. Its centre height equals
        // its half height, so its underside lies exactly at the sole.
        s.ellipsoid({0, sole + 0.012f, 0.035f}, {0.053f, 0.012f, 0.126f}, 3, 10);
        return s.build("Shoe");
    });
}

} // namespace body

} // namespace Vellmora::content
