// Angles in degrees from the rest pose: about x negative swings a limb forwards;
// about z positive swings the right arm out to the side (negative the left).
#include "content/people/customer_gestures.h"

namespace Vellmora::content {

using engine::Gesture;

Gesture talkWithBothHandsGesture() {
    Gesture g;
    g.duration = 2.4f;
    g.blendIn = 0.3f;
    g.blendOut = 0.4f;
    g.pose.upperArmLeft = {-14.0f, 0.0f, -6.0f};
    g.pose.upperArmRight = {-16.0f, 0.0f, 6.0f};
    g.pose.lowerArmLeft = {-55.0f, 0.0f, 0.0f};
    g.pose.lowerArmRight = {-60.0f, 0.0f, 0.0f};
    g.pose.head = {-3.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmLeft = {-12.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmRight = {14.0f, 0.0f, 0.0f};
    g.wiggle.head = {4.0f, 0.0f, 0.0f};
    g.wiggleHz = 1.5f;
    return g;
}

Gesture shrugAndPointGesture() {
    Gesture g;
    g.duration = 2.0f;
    g.blendIn = 0.35f;
    g.blendOut = 0.4f;
    // One hand out, palm up, the other on the hip; the head tilted.
    g.pose.upperArmRight = {-35.0f, 0.0f, 22.0f};
    g.pose.lowerArmRight = {-45.0f, 0.0f, 0.0f};
    g.pose.upperArmLeft = {5.0f, 0.0f, -28.0f};
    g.pose.lowerArmLeft = {-70.0f, 0.0f, 0.0f};
    g.pose.head = {0.0f, 8.0f, 7.0f};
    g.pose.torso = {0.0f, 5.0f, 0.0f};
    g.wiggle.upperArmRight = {-8.0f, 0.0f, 0.0f};
    g.wiggle.head = {0.0f, 0.0f, 3.0f};
    g.wiggleHz = 1.1f;
    return g;
}

Gesture grabGesture() {
    Gesture g;
    // The customer stands still for its 2 s grab pause: reach, take, bring it in.
    g.duration = 1.6f;
    g.blendIn = 0.35f;
    g.blendOut = 0.5f;
    g.pose.torso = {10.0f, 0.0f, 0.0f};
    g.pose.upperArmRight = {-75.0f, 0.0f, 6.0f};
    g.pose.lowerArmRight = {-20.0f, 0.0f, 0.0f};
    g.pose.head = {6.0f, 0.0f, 0.0f};
    g.wiggle.upperArmRight = {8.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmRight = {-15.0f, 0.0f, 0.0f};
    g.wiggleHz = 0.6f;
    return g;
}

void addCustomerGestures(engine::ProceduralBiped& biped) {
    biped.addGesture("Talk0", talkWithBothHandsGesture());
    biped.addGesture("Talk1", shrugAndPointGesture());
    biped.addGesture("Grab", grabGesture());
}

} // namespace Vellmora::content
