/*
 * Checks the seeded random source, the key names, and the key, mouse and axis state built from
 * scripted events. The input tests queue events on the fixture's scripted input, then step frames;
 * the static queries describe what the latest frame made of those events. Down and up edges and
 * mouse movement last for one frame, while held keys and eased axes carry over.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"
#include "../support/engine_fixture.h"

using namespace engine;

namespace {

TEST(RandomSource, IntegerRangeExcludesTheUpperBoundFloatRangeIncludesBoth) {
    RandomSource r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // With 2000 draws, missing one of the four values by chance is practically impossible.
    EXPECT_EQ(seen.size(), 4u);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.range(-3, -2), -3);
    // Both start at the wrong end so that the first draw replaces them. They follow value(), not
    // the ranged draw, to show that it covers nearly all of 0 to 1.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(1.1f, 1.2f);
        ASSERT_GE(v, 1.1f);
        ASSERT_LE(v, 1.2f);
        lo = std::min(lo, r.value());
        hi = std::max(hi, r.value());
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Single draws may coincide between seeds, so one difference anywhere in the hundred is
        // enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

struct InputFixture : ::testing::Test {
    testing_support::EngineFixture f;
    ScriptedInput& in() { return *f.input; }
};

TEST_F(InputFixture, EdgesHoldAndReleaseInTheSameFrame) {
    in().pressKey(KeyCode::E);
    f.frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::getKey(KeyCode::E));
    f.frames(1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::getKey(KeyCode::E));
    in().releaseKey(KeyCode::E);
    f.frames(1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::getKey(KeyCode::E));

    // Pressed and released between two frames: both edges, not held.
    in().pressKey(KeyCode::Space);
    in().releaseKey(KeyCode::Space);
    f.frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
}

TEST_F(InputFixture, DigitalAxesEaseAtThreePerSecondAndSnapOnReversal) {
    in().pressKey(KeyCode::W);
    f.frames(10); // 10/60 s at 3 per second
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
    // Another 30 frames would add 1.5 to the 0.5 reached so far; the axis stops at 1.
    f.frames(30);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    // Reversal snaps through zero, then eases the other way.
    in().releaseKey(KeyCode::W);
    in().pressKey(KeyCode::S);
    f.frames(1);
    // One frame of easing is 3 / 60 = 0.05. Starting from zero gives -0.05; easing down from 1
    // would have given 0.95.
    EXPECT_NEAR(Input::getAxis("Vertical"), -0.05f, 1e-4f);
    // Letting go falls back by the same rate.
    in().releaseKey(KeyCode::S);
    f.frames(1);
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.0f, 1e-6f);
    // Opposite keys cancel.
    in().pressKey(KeyCode::A);
    in().pressKey(KeyCode::D);
    f.frames(5);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST_F(InputFixture, MouseAxesArePerFrameDeltasScaledByATenth) {
    in().moveMouseBy({20, -10});
    f.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    // With no new movement the axis returns to zero at once; mouse deltas are not eased as the key
    // axes are.
    f.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    in().scroll(1);
    f.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.1f);
    // A locked pointer reads as the screen centre.
    Input::setCursorLock(CursorLockMode::Locked);
    EXPECT_EQ(Input::mousePosition(), (Vec2{640, 360}));
}

TEST_F(InputFixture, LosingFocusReleasesEveryKey) {
    in().pressKey(KeyCode::LeftShift);
    f.frames(1);
    InputEvent lost;
    lost.type = InputEvent::Type::FocusLost;
    // No release event is sent for the key. The loss of focus has to produce the up edge itself,
    // so code waiting for a release still sees one.
    in().push(lost);
    f.frames(1);
    EXPECT_FALSE(Input::getKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::LeftShift));
}

TEST(KeyNames, ForPrompts) {
    EXPECT_EQ(keyName(KeyCode::E), "E");
    EXPECT_EQ(keyName(KeyCode::LeftShift), "LeftShift");
    EXPECT_EQ(keyName(KeyCode::Mouse0), "Mouse0");
    EXPECT_EQ(keyFromName("Tab"), KeyCode::Tab);
    // An unknown name maps to None, so callers can test for it.
    EXPECT_EQ(keyFromName("nope"), KeyCode::None);
}

} // namespace
