// Angles in degrees from the rest pose: about x negative swings a limb forwards;
// about z positive swings the right arm out to the side (negative the left).
#include "content/people/gestures.h"

namespace Vellmora::content {

using engine::Gesture;

Gesture waveGesture() {
    Gesture g;
    g.duration = 1.8f;
    g.blendIn = 0.3f;
    g.blendOut = 0.35f;
    g.pose.upperArmRight = {-10.0f, 0.0f, 145.0f}; // hand up beside the head
    g.pose.lowerArmRight = {0.0f, 0.0f, 20.0f};
    g.pose.head = {0.0f, 0.0f, -4.0f};
    g.wiggle.lowerArmRight = {0.0f, 0.0f, 25.0f};
    g.wiggleHz = 2.5f;
    return g;
}

Gesture payGesture() {
    Gesture g;
    g.duration = 1.3f;
    g.blendIn = 0.25f;
    g.blendOut = 0.3f;
    g.pose.upperArmRight = {-55.0f, 0.0f, 8.0f}; // reaching across the counter
    g.pose.lowerArmRight = {-30.0f, 0.0f, 0.0f};
    g.pose.torso = {6.0f, 0.0f, 0.0f};
    g.pose.head = {8.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmRight = {-6.0f, 0.0f, 0.0f};
    g.wiggleHz = 1.5f;
    return g;
}

Gesture talkGesture() {
    Gesture g;
    g.duration = 2.2f;
    g.blendIn = 0.3f;
    g.blendOut = 0.35f;
    g.pose.upperArmLeft = {-15.0f, 0.0f, -8.0f};
    g.pose.upperArmRight = {-18.0f, 0.0f, 8.0f};
    g.pose.lowerArmLeft = {-50.0f, 0.0f, 0.0f};
    g.pose.lowerArmRight = {-55.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmLeft = {-10.0f, 0.0f, 0.0f};
    g.wiggle.lowerArmRight = {12.0f, 0.0f, 0.0f};
    g.wiggle.head = {4.0f, 0.0f, 0.0f};
    g.wiggleHz = 1.6f;
    return g;
}

Gesture sweepGesture() {
    Gesture g;
    g.duration = 1.6f;
    g.blendIn = 0.3f;
    g.blendOut = 0.3f;
    g.pose.torso = {14.0f, 0.0f, 0.0f}; // bent over the broom
    g.pose.upperArmLeft = {-35.0f, 0.0f, 0.0f};
    g.pose.upperArmRight = {-50.0f, 0.0f, 0.0f};
    g.pose.lowerArmLeft = {-25.0f, 0.0f, 0.0f};
    g.pose.lowerArmRight = {-15.0f, 0.0f, 0.0f};
    g.wiggle.torso = {0.0f, 14.0f, 0.0f};
    g.wiggle.upperArmLeft = {10.0f, 0.0f, 0.0f};
    g.wiggle.upperArmRight = {-10.0f, 0.0f, 0.0f};
    g.wiggleHz = 0.9f;
    return g;
}

Gesture scanGesture() {
    Gesture g;
    g.duration = 0.9f;
    g.blendIn = 0.2f;
    g.blendOut = 0.25f;
    g.pose.upperArmRight = {-70.0f, 0.0f, 5.0f}; // item held out to the scanner
    g.pose.lowerArmRight = {-25.0f, 0.0f, 0.0f};
    g.pose.head = {12.0f, 0.0f, 0.0f};
    g.wiggle.upperArmRight = {0.0f, 10.0f, 0.0f};
    g.wiggleHz = 2.0f;
    return g;
}

void addPeopleGestures(engine::ProceduralBiped& biped) {
    biped.addGesture("Wave", waveGesture());
    biped.addGesture("Pay", payGesture());
    biped.addGesture("Talk", talkGesture());
    biped.addGesture("Sweep", sweepGesture());
    biped.addGesture("Scan", scanGesture());
}

} // namespace Vellmora::content
