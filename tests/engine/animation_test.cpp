/*
 * Tests clip playback from single keys up to whole components: key interpolation, sampling a clip
 * onto an object, and playing named clips through an Animation component. Most expectations follow
 * from simple linear clips, so a position or angle tells the clip's time. A frame lasts 1/60 s,
 * and the first frame after play() shows the starting time without advancing it. Several tests
 * therefore run one extra frame before they count seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_module.h"
#include "engine/animation/float_animatable.h"
#include "engine/core/animatable.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

/// Stands in for a widget or sprite: a colour that clips may drive.
class Tint : public Component, public ColorAnimatable {
public:
    Color color = Color::white();
    Color animatedColor() const override { return color; }
    void setAnimatedColor(Color c) override { color = c; }
};

class Gauge : public Component, public FloatAnimatable {
public:
    // Starts outside the 0 to 1 range that the clip writes, so a gauge no track has reached cannot
    // pass for a driven one.
    float fill = -1.0f;
    void setAnimatedFloat(std::string_view property, float value) override {
        // Tracks address a value by property name; other names are ignored.
        if (property == "fill") fill = value;
    }
};

// Moves x from 0 to 10 in a straight line, so a 1 s clip shows ten times its time: 0.25 s gives
// 2.5.
std::shared_ptr<AnimationClip> slide(std::string name, float seconds,
                                     WrapMode wrap = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), wrap);
    clip->position("", {{0.0f, {0, 0, 0}}, {seconds, {10, 0, 0}}});
    return clip;
}

struct AnimationTest : ::testing::Test {
    testing_support::EngineFixture f;
    GameObject* obj = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        installAnimation(*f.eng);
        obj = &f.scene().createObject("Door");
        anim = &obj->addComponent<Animation>();
        // Switched off so that a clip starts where a test calls play() and not by itself on the
        // first frame.
        anim->playAutomatically = false;
    }
    float x() const { return obj->transform().localPosition().x; }
    float yaw() const { return obj->transform().localEulerAngles().y; }
};

TEST(AnimationKeys, InterpolationShapesEachSegment) {
    struct Case {
        const char* name;
        Interpolation interpolation;
        float at;
        float expected;
    };
    // Ease follows 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028, times 10 gives 0.28. Times
    // outside the keys clamp to the nearest key's value.
    const Case cases[] = {
        {"linear half way", Interpolation::Linear, 0.5f, 5.0f},
        {"ease is slow near a key", Interpolation::Ease, 0.1f, 0.28f},
        {"ease meets linear in the middle", Interpolation::Ease, 0.5f, 5.0f},
        {"step holds the key", Interpolation::Step, 0.99f, 0.0f},
        {"before the first key", Interpolation::Linear, -1.0f, 0.0f},
        {"after the last key", Interpolation::Linear, 7.0f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A key's interpolation shapes the segment that starts at it, so only the first key needs
        // one.
        const std::vector<Keyframe<float>> keys = {{0.0f, 0.0f, c.interpolation}, {1.0f, 10.0f}};
        EXPECT_NEAR(evaluate(keys, c.at), c.expected, 1e-4f);
    }
}

TEST_F(AnimationTest, EulerTracksTurnByTheNumbersRotationTracksTheShortWay) {
    auto clip = std::make_shared<AnimationClip>("Turn");
    // Each angle is interpolated as a plain number: half of 270 is 135.
    clip->eulerAngles("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 270, 0}}});
    ClipBinding binding;
    clip->sample(*obj, binding, 0.5f);
    EXPECT_NEAR(yaw(), 135.0f, 0.01f) << "the long way, as the degrees say";

    auto q = std::make_shared<AnimationClip>("TurnQ");
    // As an orientation, 270 degrees equals -90, so half way along the shorter arc is -45, read
    // back as 315.
    q->rotation("", {{0.0f, Quat::identity()}, {1.0f, Quat::euler(0, 270, 0)}});
    ClipBinding qb;
    q->sample(*obj, qb, 0.5f);
    EXPECT_NEAR(yaw(), 315.0f, 0.01f) << "slerp takes the shorter arc";
}

TEST_F(AnimationTest, DoorOpensForwardsAndClosesBackwardsFromItsEnd) {
    auto door = std::make_shared<AnimationClip>("DoorOpen");
    door->eulerAngles("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
    anim->addClip(door);
    AnimationState* s = anim->state("DoorOpen");
    ASSERT_NE(s, nullptr);

    // Time and speed belong to the clip's state, not to play(), so the same clip can be run in
    // either direction.
    s->setTime(0);
    s->setSpeed(1);
    anim->play("DoorOpen");
    f.frames(1);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f) << "the first frame shows the start";
    f.frames(30);
    EXPECT_NEAR(yaw(), 45.0f, 0.01f) << "half way at half time";
    // 60 frames after the starting one, the time is exactly the clip's length. The end pose is
    // applied in the same frame in which playing stops.
    f.frames(30);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f) << "the exact end is shown";
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 1.0f);

    // A backwards run starts at the length and ends at 0.
    s->setTime(s->length());
    s->setSpeed(-1);
    anim->play("DoorOpen");
    EXPECT_TRUE(anim->isPlaying("DoorOpen"));
    f.frames(1);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);
    f.frames(30);
    EXPECT_NEAR(yaw(), 45.0f, 0.01f);
    EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-4f);
    // 30 + 29 frames leave 1/60 s to go, so the clip must still be playing; the next frame ends
    // it.
    f.frames(29);
    EXPECT_TRUE(anim->isPlaying());
    f.frames(1);
    // Compares the quaternion's w because yaw() reads in 0 to 360, where a tiny negative angle
    // would come out near 360.
    EXPECT_NEAR(obj->transform().localRotation().w, 1.0f, 1e-5f) << "back at exactly 0";
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AnimationTest, PlayRestartsFromTheStartOfItsDirectionUnlessTheTimeWasSet) {
    anim->addClip(slide("Slide", 1.0f));
    AnimationState* s = anim->state("Slide");
    anim->play("Slide");
    f.seconds(0.5);
    anim->play("Slide"); // restart while playing
    f.frames(1);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);

    s->setSpeed(-1);
    // Speed is negative and no time was set since the last run, so the start is the clip's length,
    // where x is 10.
    anim->play("Slide"); // backwards without a set time: from the end
    f.frames(1);
    EXPECT_NEAR(x(), 10.0f, 1e-4f);

    anim->play("Slide");
    s->setTime(0.25f); // set after play() in the same frame: still honoured
    f.frames(1);
    // Speed is still -1, but the first frame shows the set time unchanged. Had it advanced, x
    // would be about 2.33.
    EXPECT_NEAR(x(), 2.5f, 1e-4f);
}

TEST_F(AnimationTest, WrapModesAtTheEnds) {
    struct Case {
        const char* name;
        WrapMode wrap;
        float speed;
        double seconds;
        float expectedX;
        bool stillPlaying;
    };
    // The wrapped cases work out as 1.25 - 1 = 0.25, so x is 2.5, and backwards as 1 - 1.25 =
    // -0.25, which wraps to 0.75, so x is 7.5.
    const Case cases[] = {
        {"once stops on its end", WrapMode::Once, 1, 1.5, 10.0f, false},
        {"loop starts over", WrapMode::Loop, 1, 1.25, 2.5f, true},
        {"loop backwards wraps to the end", WrapMode::Loop, -1, 1.25, 7.5f, true},
        {"clamp forever holds and plays on", WrapMode::ClampForever, 1, 3.0, 10.0f, true},
        {"once backwards stops on its start", WrapMode::Once, -1, 1.5, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        anim->addClip(slide("Slide", 1.0f, c.wrap)); // replaces the previous one
        anim->state("Slide")->setSpeed(c.speed);
        anim->play("Slide");
        // Uses up the frame that shows the starting time, so the seconds that follow count in
        // full.
        f.frames(1);
        f.seconds(c.seconds);
        EXPECT_NEAR(x(), c.expectedX, 1e-3f);
        EXPECT_EQ(anim->isPlaying(), c.stillPlaying);
        // Looping and clamped clips never end by themselves, so each case is stopped before the
        // next one replaces the clip.
        anim->stop();
    }
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthers) {
    anim->addClip(slide("A", 1.0f, WrapMode::Loop));
    anim->addClip(slide("B", 1.0f, WrapMode::Loop));
    anim->play("A");
    anim->play("B");
    EXPECT_FALSE(anim->isPlaying("A"));
    EXPECT_TRUE(anim->isPlaying("B"));
    EXPECT_FALSE(anim->play("Missing"));
    EXPECT_EQ(anim->state("Missing"), nullptr);
}

TEST_F(AnimationTest, ColourAlphaActiveAndFloatTracksReachTheirTargets) {
    GameObject& overlay = f.scene().createObject("Eyelids", &obj->transform());
    GameObject& glow = f.scene().createObject("Glow", &overlay.transform());
    Tint& tint = overlay.addComponent<Tint>();
    Tint& glowTint = glow.addComponent<Tint>();
    // The colour channels differ from each other and from white, so an alpha track that overwrote
    // them would show.
    glowTint.color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Gauge& gauge = glow.addComponent<Gauge>();
    float viaSetter = -1.0f;

    // Paths are relative to the animated object, with "/" between levels. The last track passes
    // its value to the given function, which writes to a local by reference; that local must
    // outlive playback.
    auto clip = std::make_shared<AnimationClip>("GotoSleep");
    clip->color("Eyelids", {{0.0f, Color(0, 0, 0, 0)}, {1.0f, Color(0, 0, 0, 1)}})
        .alpha("Eyelids/Glow", {{0.0f, 1.0f}, {1.0f, 0.0f}})
        .active("Eyelids/Glow", {{0.0f, true}, {0.6f, false}})
        .floatValue("Eyelids/Glow", "fill", {{0.0f, 0.0f}, {1.0f, 1.0f}})
        .floatValue("", "custom", {{0.0f, 2.0f}, {1.0f, 4.0f}},
                    [&viaSetter](GameObject&, float v) { viaSetter = v; });
    anim->addClip(clip);
    anim->play("GotoSleep");
    f.frames(1);
    // Half way through, the linear tracks stand at 0.5 and the custom one at 2 + (4 - 2) * 0.5 =
    // 3. The active track is still before its key at 0.6 s.
    f.seconds(0.5);
    EXPECT_NEAR(tint.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(glowTint.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(glowTint.color.b, 0.6f, 1e-6f) << "alpha leaves the colour alone";
    EXPECT_NEAR(gauge.fill, 0.5f, 1e-4f);
    EXPECT_NEAR(viaSetter, 3.0f, 1e-4f);
    EXPECT_TRUE(glow.activeSelf());
    f.seconds(0.15);
    EXPECT_FALSE(glow.activeSelf()) << "the step to false at 0.6 s";
    f.seconds(0.5);
    EXPECT_EQ(tint.color, Color(0, 0, 0, 1));
}

TEST_F(AnimationTest, ChildPathsResolveAndAMissingChildIsReportedOnce) {
    GameObject& arm = f.scene().createObject("Arm", &obj->transform());
    GameObject& hand = f.scene().createObject("Hand", &arm.transform());
    auto clip = std::make_shared<AnimationClip>("Reach", WrapMode::Loop);
    clip->position("Arm/Hand", {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
    // No child has this name, so this track cannot find its target.
    clip->scale("Lid", {{0.0f, {1, 1, 1}}, {1.0f, {2, 2, 2}}});
    std::vector<std::string> lines;
    // The lambda below captures nothing, so it reaches the local vector through a static pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &lines;
    log::setSink([](log::Level, std::string_view l) { sink->emplace_back(l); });
    anim->addClip(clip);
    anim->play("Reach");
    // One starting frame plus 30 more reach 0.5 s, so y is 1. The missing child is met over many
    // frames yet may produce a single line.
    f.frames(31);
    // Restored before the assertions, since a failing ASSERT returns early and would leave the
    // sink pointing at a destroyed vector.
    log::resetSink();
    EXPECT_NEAR(hand.transform().localPosition().y, 1.0f, 1e-4f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Lid'"), std::string::npos);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesAndDisablingStops) {
    anim->addClip(slide("Slide", 1.0f));
    anim->play("Slide");
    f.seconds(0.25);
    // Read and not assumed to be 2.5, because the quarter second includes the frame that only
    // shows the start.
    const float before = x();
    f.eng->clock().setTimeScale(0.0f);
    f.frames(120);
    EXPECT_EQ(x(), before);
    EXPECT_TRUE(anim->isPlaying());
    f.eng->clock().setTimeScale(1.0f);
    f.seconds(0.25);
    EXPECT_NEAR(x(), before + 2.5f, 1e-3f);

    anim->setEnabled(false);
    // Checked without running a frame: disabling stops playback at once and leaves the object
    // where it was.
    EXPECT_FALSE(anim->isPlaying());
    const float held = x();
    f.seconds(0.2);
    EXPECT_EQ(x(), held);
}

TEST_F(AnimationTest, CopiesFromATemplatePlayAutomaticallyOnTheirOwnChildren) {
    // A floating money notice: rises and fades, made from a template.
    GameObject& tmpl = f.scene().createTemplate("MoneyNotice");
    GameObject& label = f.scene().createObject("Label", &tmpl.transform());
    label.addComponent<Tint>();
    auto& a = tmpl.addComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("Float");
    clip->position("", {{0.0f, {0, 0, 0}}, {1.0f, {0, 1, 0}}})
        .alpha("Label", {{0.0f, 1.0f}, {1.0f, 0.0f}});
    a.addClip(clip);

    // play() is never called here; the copies start by themselves because playAutomatically was
    // left at its default.
    GameObject& one = instantiate(tmpl);
    f.seconds(0.5);
    GameObject& two = instantiate(tmpl);
    f.frames(1);
    // The first copy is now at about 0.5 + 0.25 = 0.75 s and the second at 0.25 s. The tolerance
    // of 0.02 covers one frame of 1/60 s.
    f.seconds(0.25);
    auto alphaOf = [](GameObject& g) {
        return g.transform().child(0)->gameObject().getComponent<Tint>()->color.a;
    };
    EXPECT_NEAR(one.transform().localPosition().y, 0.75f, 0.02f);
    EXPECT_NEAR(two.transform().localPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(alphaOf(one), 0.25f, 0.02f);
    EXPECT_NEAR(alphaOf(two), 0.75f, 0.02f);
    EXPECT_EQ(label.getComponent<Tint>()->color.a, 1.0f) << "the template is untouched";
}

TEST(AnimationClipKeys, BadKeysAreDroppedAndEmptyTracksRefused) {
    testing_support::EngineFixture f;
    AnimationClip clip("Bad");
    clip.position(
        "", {{0.0f, {0, 0, 0}}, {NAN, {1, 1, 1}}, {-1.0f, {2, 2, 2}}, {0.5f, {INFINITY, 0, 0}}});
    clip.scale("", {});
    ASSERT_EQ(clip.tracks().size(), 1u);
    // The keys with a NaN time, a negative time and an infinite value are gone. The one left lies
    // at time 0, which is why the length is 0.
    EXPECT_EQ(clip.tracks()[0].vec3.size(), 1u);
    EXPECT_EQ(clip.length(), 0.0f);
    clip.setLength(2.0f);
    // A negative length is ignored and the earlier one stays.
    clip.setLength(-3.0f);
    EXPECT_EQ(clip.length(), 2.0f);
}

} // namespace
