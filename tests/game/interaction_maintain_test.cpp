#include <gtest/gtest.h>

#include <vector>

#include "../support/hud_probe.h"
#include "../support/world_fixture.h"
#include "content/scene_parts.h"
#include "content/world/prop_parts.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/core/advanced_game_manager.h"
#include "game/world/item_script.h"

using namespace Vellmora;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

/// A player 1.2 m in front of a broken fence (the real content) that takes four steps.
struct RepairScene {
    PlayerParts p;
    engine::GameObject* job = nullptr;
    ItemScript* item = nullptr;
    testing_support::HudProbe hud;
    std::unique_ptr<WorldFixture> f;

    explicit RepairScene(engine::KeyCode interactKey = engine::KeyCode::E) {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            p = testing_support::addPlayer(s, {0, 0, -1.2f});
            testing_support::addAudioManager(s);
            hud.build(s);
            testing_support::addBindings(s, interactKey);
            engine::GameObject& spot = s.createObject("Spot");
            job = &content::props::buildRepairJob(s, spot, 0);
            item = job->getComponent<ItemScript>();
            job->getComponent<ItemToMaintainScript>()->durationForMaintain = 4;
        });
        testing_support::lookAt(p, {0, 0.5f, 0});
        // Past the first quarter second of the game, so that the first step is due.
        f->seconds(0.5);
    }
    bool ringShown() const {
        return item->imageToFill && item->imageToFill->gameObject().activeSelf();
    }
};

} // namespace

// Four steps: the first in the frame the key goes down, the last about 0.75 s later,
// which completes the job (gone for good) and puts the hammer away.
TEST(InteractionMaintain, AFourStepRepairTakesThreeQuarterSeconds) {
    RepairScene r;
    ASSERT_EQ(r.p.hero->InteractableObject, r.item);
    r.p.hands->Switch_Hand(Hand_Type::Build);
    engine::SpriteRenderer* crack = r.item->sprite.get();
    ASSERT_NE(crack, nullptr);

    r.f->input->pressKey(engine::KeyCode::E);
    r.f->frames(1);
    const float first = r.f->now();
    EXPECT_FLOAT_EQ(r.item->FillAmount(), 0.75f) << "the first step comes at once";
    EXPECT_FLOAT_EQ(crack->color.a, 0.75f) << "the decal fades with the fill";
    EXPECT_TRUE(r.ringShown());
    EXPECT_FLOAT_EQ(r.item->imageToFill->fillAmount, 0.75f);

    engine::Ref<engine::GameObject> job(r.job);
    std::vector<float> fills;
    ASSERT_TRUE(r.f->until(
        [&] {
            if (job && (fills.empty() || fills.back() != r.item->FillAmount()))
                fills.push_back(r.item->FillAmount());
            return !job;
        },
        2.0));
    const float done = r.f->now() - first;
    EXPECT_GE(done, 0.75f - 1e-3f);
    EXPECT_LE(done, 0.85f);
    // The fourth step empties it and removes the job in that same frame.
    EXPECT_EQ(fills, (std::vector<float>{0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(r.p.hands->Current_HandType, Hand_Type::Free) << "a finished repair frees the hands";
    EXPECT_FALSE(r.p.hero->InteractableObject);
    EXPECT_EQ(r.f->eng->prefs().getInt("Repaired_Fence_0", 0), 1);
}

// The release test of a job reads the left mouse button: with the interacting key on
// that button, letting go midway restores the fill; with E it does not.
TEST(InteractionMaintain, ReleasingTheLeftButtonMidwayRestoresTheFill) {
    struct Case {
        engine::KeyCode key;
        float fillAfterRelease;
        bool ringAfterRelease;
    };
    for (const Case c :
         {Case{engine::KeyCode::Mouse0, 1.0f, false}, Case{engine::KeyCode::E, 0.5f, true}}) {
        SCOPED_TRACE(engine::keyName(c.key));
        RepairScene r(c.key);
        r.p.hands->Switch_Hand(Hand_Type::Build);
        r.f->input->pressKey(c.key);
        r.f->seconds(0.3); // two steps
        ASSERT_FLOAT_EQ(r.item->FillAmount(), 0.5f);
        r.f->input->releaseKey(c.key);
        r.f->frames(1);
        EXPECT_FLOAT_EQ(r.item->FillAmount(), c.fillAfterRelease);
        EXPECT_EQ(r.ringShown(), c.ringAfterRelease);
        if (c.fillAfterRelease == 1.0f) {
            EXPECT_FLOAT_EQ(r.item->sprite->color.a, 1.0f) << "the decal comes back with the fill";
        }
    }
}

TEST(InteractionMaintain, LookingAwayRestoresTheFill) {
    RepairScene r;
    r.p.hands->Switch_Hand(Hand_Type::Build);
    r.f->input->pressKey(engine::KeyCode::E);
    r.f->frames(1);
    ASSERT_FLOAT_EQ(r.item->FillAmount(), 0.75f);
    testing_support::lookAt(r.p, {-5, 1.6f, -1.2f});
    r.f->frames(1);
    EXPECT_FLOAT_EQ(r.item->FillAmount(), 1.0f);
    EXPECT_FALSE(r.ringShown());
    EXPECT_FALSE(r.p.hero->InteractableObject);
}

// The wrong tool: the notice names the hand the job needs, and nothing else happens.
TEST(InteractionMaintain, TheWrongHandOnlyShowsTheNeededHand) {
    struct Case {
        Hand_Type held;
    };
    for (const Case c : {Case{Hand_Type::Free}, Case{Hand_Type::Clean}}) {
        SCOPED_TRACE(std::string(handTypeName(c.held)));
        RepairScene r;
        r.p.hands->Switch_Hand(c.held);
        r.f->input->pressKey(engine::KeyCode::E);
        r.f->seconds(1.0);
        EXPECT_FLOAT_EQ(r.item->FillAmount(), 1.0f);
        EXPECT_FALSE(r.ringShown());
        EXPECT_TRUE(r.job->activeInHierarchy());
        if (r.hud.live()) {
            EXPECT_EQ(r.hud.bannerText(), "Build Needed!");
        }
    }
}

// The dirt the game spawns comes from templates: every copy has its own progress
// ring, and the broom sweeps it away in four steps while its stain fades.
TEST(InteractionMaintain, EachDirtCopyIsSweptWithItsOwnRing) {
    PlayerParts p;
    std::vector<engine::GameObject*> templates;
    WorldFixture f([&](engine::Scene& s) {
        p = testing_support::addPlayer(s, {0, 0, -1.0f});
        testing_support::addAudioManager(s);
        templates = content::buildWorldProps(s, content::TownAnchors{});
    });
    ASSERT_EQ(templates.size(), 3u);
    for (engine::GameObject* t : templates) {
        EXPECT_TRUE(t->isTemplate());
        const ItemScript* item = t->getComponent<ItemScript>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->interactionType, InteractionType::Clean);
        EXPECT_EQ(item->NeededHandType, Hand_Type::Clean);
    }
    engine::GameObject& a = engine::instantiate(*templates[0], {0, 0.05f, 0}, {});
    engine::GameObject& b = engine::instantiate(*templates[0], {3, 0.05f, 0}, {});
    ItemScript& dirt = *a.getComponent<ItemScript>();
    ASSERT_TRUE(dirt.imageToFill);
    EXPECT_TRUE(dirt.imageToFill->transform().isChildOf(a.transform()));
    EXPECT_NE(dirt.imageToFill, b.getComponent<ItemScript>()->imageToFill);
    EXPECT_EQ(dirt.sprite->gameObject().transform().parent(), &a.transform());

    testing_support::lookAt(p, {0, 0.05f, 0});
    f.seconds(0.5);
    ASSERT_EQ(p.hero->InteractableObject, &dirt);
    p.hands->Switch_Hand(Hand_Type::Clean);
    engine::Ref<engine::GameObject> gone(&a);
    f.input->pressKey(engine::KeyCode::E);
    f.frames(1);
    EXPECT_FLOAT_EQ(dirt.sprite->color.a, 0.75f);
    EXPECT_TRUE(p.broom->getComponent<engine::Animation>()->isPlaying()) << "the broom sweeps";
    EXPECT_TRUE(f.until([&] { return !gone; }, 1.0));
    EXPECT_EQ(p.hands->Current_HandType, Hand_Type::Clean) << "the broom stays in hand";
    EXPECT_FALSE(b.getComponent<ItemScript>()->imageToFill->gameObject().activeSelf());
}
