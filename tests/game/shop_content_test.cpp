// The shop's scene content on a stand-in store: signs read from the street whichever
// way the town's anchors face, the sign camera frames the sign, the hanging sign goes
// on the door, the palette colours the sign, the seller and the staff are complete.
#include <gtest/gtest.h>

#include <string>

#include "../support/shop_fixture.h"
#include "content/scene_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/procedural_biped.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_actions.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/speech.h"
#include "game/people/staff.h"
#include "game/ui/game_canvas.h"
#include "game/world/item_script.h"
#include "game/world/shop_script.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

// Loads the town through the shop fixture and checks what the content code built: where objects
// stand, which way they face and which components they carry. load() builds the scene from the
// options, so a test that varies the anchors or the door sets the option first, loads again and
// then takes its pointers afresh from w. Facing is judged against the store's interior, not
// against a fixed axis. Only the palette test goes further and plays a step of the game, opening
// the naming panel to click its colours.
class ShopContentTest : public testing_support::ShopFixture {
protected:
    Vec3 inside() const { return w.town.storeInterior->transform().position(); }
    /// World text reads for a viewer looking along its +z: from the street, +z points in.
    bool readsFromTheStreet(const engine::Transform& t) const {
        // Only the sign of the dot product matters, so the vector is not normalised. With the text
        // at z -5, the interior at z 0 and forward (0,0,1) the result is 5, which reads from the
        // street; a forward of (0,0,-1) gives -5. Height is dropped so that a sign hung above or
        // below the interior's origin is judged by its heading alone.
        Vec3 toInside = inside() - t.position();
        toInside.y = 0;
        return dot(t.forward(), toInside) > 0;
    }
};

TEST_F(ShopContentTest, SignsReadFromTheStreetWhicheverWayTheAnchorsFace) {
    for (bool faceStreet : {false, true}) {
        // Has an effect only at the next load(), which is why everything below is fetched inside
        // the loop.
        options.anchorsFaceStreet = faceStreet;
        load();
        const auto& text = w.shop->Text_ShopSign->transform();
        EXPECT_TRUE(readsFromTheStreet(text)) << faceStreet;
        EXPECT_TRUE(readsFromTheStreet(w.shop->keys->transform())) << faceStreet;
        EXPECT_TRUE(readsFromTheStreet(w.hangingSign->transform())) << faceStreet;
        // The street lies towards smaller z, and world positions are compared, so the same test
        // holds for both anchor directions.
        EXPECT_LT(text.position().z, w.town.storeRoot->transform().position().z)
            << "the lettering is on the street side of the board";

        // The sign camera sees the whole board, straight on.
        auto* cam = w.shop->camera->getComponent<engine::Camera>();
        ASSERT_NE(cam, nullptr);
        ASSERT_TRUE(cam->targetTexture && cam->targetTexture->isRenderTarget());
        const auto& board = w.shop->rendererSign->transform();
        // In the board's own space these are its left edge, centre and right edge. In the viewport
        // x and y run from 0 to 1, so both edges must fall strictly inside the picture, y near 0.5
        // puts the board at mid-height, and a positive z means it is in front of the camera.
        for (float side : {-0.5f, 0.0f, 0.5f}) {
            const Vec3 p = cam->worldToViewportPoint(board.transformPoint({side, 0, 0}));
            EXPECT_GT(p.z, 0.0f);
            EXPECT_GT(p.x, 0.0f) << side;
            EXPECT_LT(p.x, 1.0f) << side;
            EXPECT_NEAR(p.y, 0.5f, 0.01f);
        }
    }
}

TEST_F(ShopContentTest, TheRentInteractionIsWhereTheKeysHang) {
    load();
    ItemScript* item = w.town.storeRoot->getComponent<ItemScript>();
    ASSERT_NE(item, nullptr) << "the interaction's handler is found on its own object";
    EXPECT_EQ(item->itemType, ItemType::Shop);
    EXPECT_EQ(item->interactionType, InteractionType::Rent);
    EXPECT_TRUE(w.town.storeRoot->compareTag("Item"));
    ASSERT_TRUE(w.shop->collider);
    // The collider sits on the same object as the ItemScript, so that a hit on it leads to the
    // handler, yet its bounds are centred on the keys and not on the root's own position.
    EXPECT_EQ(&w.shop->collider->gameObject(), w.town.storeRoot);
    const auto bounds = w.shop->collider->bounds();
    EXPECT_LT(distance(bounds.center(), w.town.storeKeysAnchor->transform().position()), 0.01f);
    EXPECT_EQ(w.shop->ShopID, 1);
    EXPECT_GT(w.shop->RentPrice, 0);
    // The comparison is strict and the halving is an integer division: a rent of 350 needs a
    // starting amount of at least 702.
    EXPECT_LT(w.shop->RentPrice, w.gm->StartingMoneyAmount / 2)
        << "leaves money to fit the shop out";
    // Equality is allowed because renting accepts experience exactly at the limit, so a new player
    // can rent straight away.
    EXPECT_LE(w.shop->RentExperience, w.gm->StartingExperienceAmount);
}

TEST_F(ShopContentTest, TheHangingSignHangsOnTheDoorLeafOrElseAtTheDoorway) {
    load();
    const engine::Transform* leaf =
        f.scene().find("StoreDoor/Leaf") ? &f.scene().find("StoreDoor/Leaf")->transform() : nullptr;
    // The lookup goes by object names, so renaming the door or its leaf ends the test here instead
    // of dereferencing null.
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(w.hangingSign->transform().isChildOf(*leaf)) << "it swings with the door";
    // On the street side of the 6 cm panel, at hand height.
    EXPECT_LT(w.hangingSign->transform().position().z,
              w.town.storeDoorway->transform().position().z - 0.03f);
    EXPECT_NEAR(w.hangingSign->transform().position().y, 1.75f, 0.01f);
    ItemScript* item = w.hangingSign->getComponent<ItemScript>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemType, ItemType::HangingSign);
    EXPECT_EQ(item->interactionType, InteractionType::Flip);
    EXPECT_NE(w.hangingSign->animation->state("HangingSign_Flip"), nullptr);
    // The clip may run only when the sign is flipped; playing by itself it would turn the card
    // while the store is still closed.
    EXPECT_FALSE(w.hangingSign->animation->playAutomatically);

    // The leaf pointer above belongs to the scene loaded before this change and is not used past
    // this point.
    options.door = false;
    load();
    EXPECT_TRUE(w.hangingSign->transform().isChildOf(w.town.storeDoorway->transform()));
}

TEST_F(ShopContentTest, WithoutPremisesNoShopIsBuilt) {
    load();
    // load() has already built a shop, so the count is compared with its earlier value and not
    // with zero.
    const std::size_t shops = f.scene().findObjectsOfType<ShopScript>(true).size();
    content::buildShop(f.scene(), content::TownAnchors{});
    EXPECT_EQ(f.scene().findObjectsOfType<ShopScript>(true).size(), shops);
}

TEST_F(ShopContentTest, ThePaletteColoursTheSignAndThePanelShowsTheSignCamera) {
    load();
    // 1000 money and 1 experience cover the rent, so the attempt opens the panel and makes this
    // the shop that receives the colour picks.
    w.setPlayer(1000, 1);
    w.shop->TryToRentTheShop();
    const auto codes = w.hud->Panel_ShopName->getComponentsInChildren<Colorscript>();
    // Besides asking for a fair choice, this keeps the loop below from passing on an empty list.
    EXPECT_GE(codes.size(), 8u);
    for (Colorscript* code : codes) {
        ASSERT_TRUE(engine::ui::click(*code->getComponent<engine::ui::Button>()));
        EXPECT_EQ(w.shop->SignColor, code->colorCode) << code->gameObject().name();
        // The choice has to arrive twice: in SignColor, which holds it, and in the board's
        // material, which shows it.
        EXPECT_EQ(w.shop->rendererSign->material()->getColor("_Color"), code->colorCode);
    }
    auto* view = w.hud->Panel_ShopName->getComponentInChildren<engine::ui::RawImage>();
    ASSERT_NE(view, nullptr);
    // Compares the texture objects themselves: the panel must show the very target the sign camera
    // draws into, not another of the same size.
    EXPECT_EQ(view->texture, w.shop->camera->getComponent<engine::Camera>()->targetTexture);
}

TEST_F(ShopContentTest, TheSellerIsATalkingCharacterWithAnIntroduction) {
    load();
    ASSERT_NE(w.seller, nullptr);
    engine::GameObject& g = w.seller->gameObject();
    EXPECT_FALSE(w.seller->Name.empty());
    EXPECT_GE(w.seller->MeetingConversations.size(), 3u);
    for (const std::string& line : w.seller->MeetingConversations)
        EXPECT_FALSE(line.empty());
    EXPECT_TRUE(g.compareTag("Character"));
    EXPECT_NE(g.getComponent<engine::Collider>(), nullptr);
    ItemScript* item = g.getComponent<ItemScript>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemType, ItemType::Seller);
    EXPECT_EQ(item->interactionType, InteractionType::Talk);
    // An exact zero is meant: the seller is put on the spot with no offset or rounding.
    EXPECT_EQ(distance(g.transform().position(), w.town.sellerSpot->transform().position()), 0.0f);
    auto* biped = g.getComponent<engine::ProceduralBiped>();
    ASSERT_NE(biped, nullptr);
    // limbs() yields pointers to the rig's slots, so the slot's content is tested through *limb;
    // the pointer alone would not show whether a limb was filled in.
    for (auto* limb : biped->rig.limbs())
        EXPECT_TRUE(*limb) << "every limb of the walk is there";
    for (const char* gesture : {"Wave", "Pay", "Talk", "Sweep", "Scan"})
        EXPECT_TRUE(biped->hasGesture(gesture)) << gesture;
}

TEST_F(ShopContentTest, TheStaffWaitInactiveWithTheirControllers) {
    load();
    ASSERT_NE(w.staff.cashier, nullptr);
    ASSERT_NE(w.staff.cleaner, nullptr);
    EXPECT_EQ(w.staff.cashier->name(), "Cashier");
    EXPECT_EQ(w.staff.cleaner->name(), "Cleaner");
    for (engine::GameObject* g : {w.staff.cashier, w.staff.cleaner}) {
        // The staff are built with the scene but stay switched off. Their components can still be
        // looked up, which the checks below rely on.
        EXPECT_FALSE(g->activeSelf());
        EXPECT_NE(g->getComponent<engine::NavMeshAgent>(), nullptr);
        auto* biped = g->getComponent<engine::ProceduralBiped>();
        ASSERT_NE(biped, nullptr);
        EXPECT_NEAR(g->transform().position().y, 0.0f, 1e-4f) << "on the store's floor";
    }
    EXPECT_NE(w.staff.cashier->getComponent<CashierController>(), nullptr);
    EXPECT_NE(w.staff.cleaner->getComponent<CleanerController>(), nullptr);
    // Each role needs its own working gesture, looked up by name, so a renamed gesture shows up
    // here.
    EXPECT_TRUE(w.staff.cashier->getComponent<engine::ProceduralBiped>()->hasGesture("Work"));
    EXPECT_TRUE(w.staff.cleaner->getComponent<engine::ProceduralBiped>()->hasGesture("Clean"));
}

} // namespace
