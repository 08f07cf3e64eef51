// Order boxes: carrying, stocking from the carried box one kind per level, the glide,
// the held button, the last product, throwing and the thrown box's saved place, and a
// stocked box after a restart.
#include <gtest/gtest.h>

#include "../support/stock_world.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "game/player/fps_hand_rotator.h"
#include "game/store/placement_records.h"
#include "game/ui/game_canvas.h"

using namespace Vellmora;
using testing_support::StockWorld;

namespace {

constexpr engine::Vec3 kShelfAt{0, 0, 0.9f};
constexpr engine::Vec3 kBoxAt{-0.9f, 0.1f, 0.3f};

std::string countText(engine::GameObject& box) {
    return box.getComponent<OrderBox>()->textCount->text();
}

/// The shelf (turned by `yaw`) and a box of `kind` lying beside the player, picked up.
struct Stocking {
    StockWorld w;
    engine::GameObject* shelf = nullptr;
    engine::GameObject* box = nullptr;

    explicit Stocking(const std::string& kind = "Water", float yaw = 0,
                      testing_support::StockWorldOptions o = {})
        : w(o) {
        shelf = &w.placeShelf(kShelfAt, yaw);
        box = &w.deliverBox(kind, kBoxAt);
        w.f->seconds(1.2);
        w.pickUp(*box);
    }
    OrderBox& order() { return *box->getComponent<OrderBox>(); }
    void lookAtLevel(int i) { w.look(StockWorld::levelFront(*shelf, i)); }
    void locate(int times) {
        for (int i = 0; i < times; ++i) {
            w.inventory().Click_Button_Locate();
            w.f->frames(1);
        }
    }
    std::vector<PlacablePoint*> stockedSlots(int level) {
        std::vector<PlacablePoint*> out;
        for (PlacablePoint* p : StockWorld::slots(*shelf))
            if (p->Floor.get() == &StockWorld::level(*shelf, level) && p->objectToGrab)
                out.push_back(p);
        return out;
    }
};

} // namespace

// Carried in front of the camera, small and open; put down, thrown forward and up at
// its own size with the lid shut; two seconds later its record lies where it landed.
TEST(StoreOrderBox, ACarriedBoxIsThrownAndItsPlaceIsSavedTwoSecondsLater) {
    StockWorld w;
    engine::GameObject& box = w.deliverBox("Milk", kBoxAt);
    w.f->seconds(1.2);
    w.player.hands->Switch_Hand(Hand_Type::Build);
    w.pickUp(box);
    OrderBox& order = *box.getComponent<OrderBox>();
    auto& body = *box.getComponent<engine::Rigidbody>();
    ASSERT_TRUE(order.isHolding);
    EXPECT_TRUE(w.player.hero->isHoldingBox);
    EXPECT_EQ(w.inventory().CurrentOrderBox, &order);
    EXPECT_EQ(w.gm().CurrentMode, Mode::HoldingForOrdering);
    EXPECT_EQ(box.transform().parent(), &w.player.camera->transform());
    EXPECT_EQ(box.transform().localPosition(), (engine::Vec3{0, -0.35f, 0.4f}));
    EXPECT_EQ(box.transform().localScale(), (engine::Vec3{0.4f, 0.4f, 0.4f}));
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(order.collider->enabled());
    EXPECT_EQ(w.player.hands->Current_HandType, Hand_Type::Free);
    EXPECT_TRUE(order.animation->isPlaying("Open")) << "the lid opens";

    // A second box cannot be picked up with one in the hands.
    engine::GameObject& other = w.deliverBox("Cola", {0.9f, 0.1f, 0.3f});
    w.f->seconds(1.2);
    other.getComponent<OrderBox>()->Interact();
    EXPECT_FALSE(other.getComponent<OrderBox>()->isHolding);
    EXPECT_EQ(w.inventory().CurrentOrderBox, &order);

    testing_support::lookAt(w.player, {0, testing_support::kEyeHeight, 5});
    w.f->seconds(0.6);
    w.f->tap(engine::KeyCode::E);
    EXPECT_FALSE(order.isHolding);
    EXPECT_FALSE(w.player.hero->isHoldingBox);
    EXPECT_FALSE(w.inventory().CurrentOrderBox);
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free);
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_EQ(box.transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(order.collider->enabled());
    EXPECT_GT(body.velocity().z, 1.0f);
    EXPECT_GT(body.velocity().y, 0.5f);
    EXPECT_FLOAT_EQ(order.animation->state("Open")->time(), 0) << "the lid shows shut";

    const float before = w.f->eng->prefs().getFloat("Milk Box0_PosZ");
    w.f->seconds(1.8);
    EXPECT_FLOAT_EQ(w.f->eng->prefs().getFloat("Milk Box0_PosZ"), before) << "not yet";
    w.f->seconds(0.3);
    const engine::Vec3 at = box.transform().position();
    EXPECT_NEAR(w.f->eng->prefs().getFloat("Milk Box0_PosX"), at.x, 0.05f);
    EXPECT_NEAR(w.f->eng->prefs().getFloat("Milk Box0_PosZ"), at.z, 0.05f);
    EXPECT_GT(at.z, before + 0.5f) << "it flew forwards";
    EXPECT_EQ(w.f->eng->prefs().getInt("Milk Box_Count", -1), 0) << "the counter is untouched";
}

// A box thrown and gone within the two seconds (emptied, its record deleted) is not
// written back by the pending save: it would come back at the next start.
TEST(StoreOrderBox, ABoxGoneBeforeItsThrownPlaceIsSavedStaysGone) {
    StockWorld w;
    engine::GameObject& box = w.deliverBox("Milk", kBoxAt);
    w.f->seconds(1.2);
    w.player.hands->Switch_Hand(Hand_Type::Build);
    w.pickUp(box);
    ASSERT_TRUE(box.getComponent<OrderBox>()->isHolding);
    testing_support::lookAt(w.player, {0, testing_support::kEyeHeight, 5});
    w.f->seconds(0.6);
    w.f->tap(engine::KeyCode::E);
    ASSERT_FALSE(box.getComponent<OrderBox>()->isHolding);
    ASSERT_TRUE(w.f->eng->prefs().hasKey("Milk Box0_PosX"));
    records::Delete("Milk Box", 0);
    w.f->seconds(2.3);
    for (const char* key : {"Milk Box0_PosX", "Milk Box0_PosY", "Milk Box0_PosZ", "Milk Box0_RotY"})
        EXPECT_FALSE(w.f->eng->prefs().hasKey(key)) << key;
}

// A new box of twelve shows 12; five steps leave it showing 7: four onto the level in
// view (a fifth press there finds no free slot), one onto the next level looked at.
// Each product glides to its slot and stands there unparented, at its own size and
// turned as the slot, as its record will bring it back.
TEST(StoreOrderBox, FiveStepsLeaveSevenAndEachProductGlidesOntoItsSlot) {
    Stocking s("Water", 30);
    EXPECT_EQ(countText(*s.box), "12");
    s.lookAtLevel(1);
    s.locate(5);
    EXPECT_EQ(s.stockedSlots(1).size(), 4u);
    EXPECT_EQ(countText(*s.box), "8");
    s.lookAtLevel(2);
    s.locate(1);
    EXPECT_EQ(countText(*s.box), "7");
    EXPECT_EQ(s.order().OccupiedSlots(), 7);
    ASSERT_EQ(s.stockedSlots(2).size(), 1u);

    s.w.f->seconds(0.3);
    for (int level : {1, 2})
        for (PlacablePoint* slot : s.stockedSlots(level)) {
            SellableObject& p = *slot->Product();
            const engine::Transform& t = p.transform();
            EXPECT_EQ(t.parent(), nullptr);
            EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
            EXPECT_LT((t.position() - slot->transform().position()).length(), 1e-5f);
            EXPECT_NEAR(t.eulerAngles().y, 30, 0.01f);
            EXPECT_TRUE(p.isAvailable);
            EXPECT_EQ(p.putPoint, slot);
            const std::string stem = "Water" + std::to_string(p.sellableObjectIndex);
            EXPECT_FLOAT_EQ(s.w.f->eng->prefs().getFloat(stem + "_RotY"), t.eulerAngles().y);
        }
    // The box gave its first five slots, in order.
    const auto boxSlots = StockWorld::slots(*s.box);
    for (std::size_t i = 0; i < boxSlots.size(); ++i) {
        EXPECT_EQ(boxSlots[i]->isAvailable, i < 5) << i;
        EXPECT_EQ(s.w.f->eng->prefs().getInt("Water Box0_Item" + std::to_string(i)),
                  i < 5 ? -1 : 0);
    }
}

// A game can die between any two saves: each save of stocking holds every product of
// the box once, in the box or on the shelf, never in both.
TEST(StoreOrderBox, EverySaveOfStockingHoldsEachProductOnce) {
    std::vector<std::string> broken;
    int checked = 0;
    testing_support::StockWorldOptions o;
    o.onSave = [&](const engine::PreferenceStore& save) {
        if (!save.hasKey("Water Box0_PosX")) return;
        int inBox = 12;
        for (int slot = 0; slot < 12; ++slot)
            inBox -= save.getInt("Water Box0_Item" + std::to_string(slot), 0) == -1;
        int onShelf = 0;
        for (const std::string& key : save.keysWithPrefix("Water"))
            onShelf += key.ends_with("_PosX") && !key.starts_with("Water Box");
        ++checked;
        if (inBox + onShelf != 12)
            broken.push_back(std::to_string(inBox) + " in the box and " + std::to_string(onShelf) +
                             " on the shelf");
    };
    Stocking s("Water", 0, o);
    s.lookAtLevel(1);
    s.locate(3);
    ASSERT_EQ(s.stockedSlots(1).size(), 3u);
    EXPECT_GE(checked, 3);
    EXPECT_TRUE(broken.empty()) << broken.front();
}

// After a restart the box shows 7 and holds the same seven products in the same slots,
// and the five stocked ones stand in their slots again under their level's price.
TEST(StoreOrderBox, AStockedBoxAndShelfComeBackAsTheyWereAfterARestart) {
    Stocking s;
    s.lookAtLevel(1);
    s.locate(4);
    s.lookAtLevel(2);
    s.locate(1);
    testing_support::lookAt(s.w.player, {0, testing_support::kEyeHeight, 5});
    s.w.f->seconds(0.6);
    s.w.f->tap(engine::KeyCode::E); // put it down
    s.w.f->seconds(2.5);

    s.w.restart();
    s.w.f->seconds(2.5);
    if (StockWorld::reachedUnbuiltLayout())
        GTEST_SKIP() << "the saved layout's loaders are not built yet";
    std::vector<OrderBox*> boxes = s.w.scene().findObjectsOfType<OrderBox>();
    ASSERT_EQ(boxes.size(), 1u);
    engine::GameObject& box = boxes[0]->gameObject();
    EXPECT_EQ(countText(box), "7");
    const auto boxSlots = StockWorld::slots(box);
    for (std::size_t i = 0; i < boxSlots.size(); ++i) {
        EXPECT_EQ(boxSlots[i]->isAvailable, i < 5) << i;
        EXPECT_EQ(static_cast<bool>(boxSlots[i]->objectToGrab), i >= 5) << i;
    }
    std::vector<ArrayableArea*> shelves;
    for (ArrayableArea* a : s.w.scene().findObjectsOfType<ArrayableArea>())
        if (!a->getComponent<OrderBox>()) shelves.push_back(a);
    ASSERT_EQ(shelves.size(), 1u);
    engine::GameObject& shelf = shelves[0]->gameObject();
    int stocked = 0;
    for (PlacablePoint* p : StockWorld::slots(shelf))
        if (SellableObject* product = p->Product()) {
            ++stocked;
            EXPECT_EQ(product->putPoint, p);
            EXPECT_EQ(product->Name, "Water");
        }
    EXPECT_EQ(stocked, 5);
    EXPECT_EQ(StockWorld::level(shelf, 1).ProductNameOntheFloor, "Water");
    EXPECT_EQ(StockWorld::level(shelf, 1).Text_Price.front()->text(),
              "$" + std::to_string(s.w.kind("Water").sellingPrice));
}

// A level that keeps one kind refuses another even with free slots; an empty level
// takes any kind. With both in reach, the product goes to the level that takes it.
TEST(StoreOrderBox, ALevelKeepsOneKind) {
    Stocking s("Milk");
    s.lookAtLevel(1);
    s.locate(2);
    ASSERT_EQ(s.stockedSlots(1).size(), 2u);
    testing_support::lookAt(s.w.player, {0, testing_support::kEyeHeight, 5});
    s.w.f->seconds(0.6);
    s.w.f->tap(engine::KeyCode::E);

    engine::GameObject& cola = s.w.deliverBox("Cola", kBoxAt);
    s.w.f->seconds(1.2);
    s.w.pickUp(cola);
    ASSERT_TRUE(cola.getComponent<OrderBox>()->isHolding);
    s.lookAtLevel(1);
    s.locate(1);
    EXPECT_EQ(countText(cola), "12") << "the milk level takes no cola";
    EXPECT_EQ(s.stockedSlots(1).size(), 2u);

    // Both levels in reach, the milk level's free slot listed first.
    PlacablePoint* milkLevelSlot = nullptr;
    for (PlacablePoint* p : StockWorld::slots(*s.shelf))
        if (p->Floor.get() == &StockWorld::level(*s.shelf, 1) && !p->objectToGrab)
            milkLevelSlot = p;
    PlacablePoint* emptyLevelSlot = StockWorld::slots(*s.shelf)[9];
    s.w.finder().placablePoints = {milkLevelSlot, emptyLevelSlot};
    s.locate(1);
    EXPECT_EQ(countText(cola), "11");
    EXPECT_FALSE(milkLevelSlot->objectToGrab);
    ASSERT_TRUE(emptyLevelSlot->Product());
    EXPECT_EQ(emptyLevelSlot->Product()->Name, "Cola");
    EXPECT_EQ(StockWorld::level(*s.shelf, 2).ProductNameOntheFloor, "Cola");
    EXPECT_EQ(StockWorld::level(*s.shelf, 1).ProductNameOntheFloor, "Milk");
}

// The last product out empties the hands: the box is let go, its record deleted, and it
// is gone; play is back to walking.
TEST(StoreOrderBox, TheLastProductTakesTheBoxOutOfTheHands) {
    StockWorld w;
    engine::GameObject& shelf = w.placeShelf(kShelfAt);
    // A box that comes back from an earlier game with two of its twelve left.
    for (int i = 0; i < 10; ++i)
        w.f->eng->prefs().setInt("Water Box0_Item" + std::to_string(i), -1);
    engine::GameObject& box = w.deliverBox("Water", kBoxAt);
    w.f->seconds(1.2);
    EXPECT_EQ(countText(box), "2");
    w.pickUp(box);
    engine::Ref<engine::GameObject> ref = box;
    w.look(StockWorld::levelFront(shelf, 0));
    w.inventory().Click_Button_Locate();
    w.f->frames(1);
    w.inventory().Click_Button_Locate();
    w.f->frames(2);
    EXPECT_FALSE(ref) << "the empty box is gone";
    EXPECT_FALSE(w.player.hero->isHoldingBox);
    EXPECT_FALSE(w.inventory().CurrentOrderBox);
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free);
    EXPECT_EQ(
        std::count_if(w.inventory().CurrentEquipmentList.begin(),
                      w.inventory().CurrentEquipmentList.end(),
                      [](const auto& g) { return g && g->template getComponent<OrderBox>(); }),
        0);
    if (StockWorld::reachedUnbuiltLayout()) GTEST_SKIP() << "deleting records is not built yet";
    EXPECT_FALSE(w.f->eng->prefs().hasKey("Water Box0_PosX"));
}

// Holding the left button stocks one product at a time, each more than 0.15 s after the
// one before, until no free slot is in reach.
TEST(StoreOrderBox, TheHeldButtonStocksOneProductAtATime) {
    Stocking s;
    s.lookAtLevel(0);
    std::vector<double> filledAt;
    s.w.f->input->pressKey(engine::KeyCode::Mouse0);
    for (int frame = 0; frame < 120; ++frame) {
        s.w.f->frames(1);
        const std::size_t now = s.stockedSlots(0).size();
        while (filledAt.size() < now)
            filledAt.push_back(s.w.f->eng->clock().time());
    }
    s.w.f->input->releaseKey(engine::KeyCode::Mouse0);
    ASSERT_EQ(filledAt.size(), 4u) << "the level's four slots, then nothing more";
    for (std::size_t i = 1; i < filledAt.size(); ++i)
        EXPECT_GT(filledAt[i] - filledAt[i - 1], 0.15) << i;
    EXPECT_EQ(countText(*s.box), "8");
}

// The held button stocks on the keyboard scheme while playing: not from under the
// pause menu, and not on a touch screen, where every finger works the left button
// (the joystick, the look pad) and the stock button is the way to stock.
TEST(StoreOrderBox, TheHeldButtonStocksOnlyInPlayAndTheStockButtonOnTouch) {
    {
        Stocking s;
        s.lookAtLevel(0);
        s.w.hud().Click_Pause();
        s.w.f->input->pressKey(engine::KeyCode::Mouse0);
        s.w.f->frames(30);
        s.w.f->input->releaseKey(engine::KeyCode::Mouse0);
        EXPECT_EQ(countText(*s.box), "12") << "paused";
    }
    testing_support::StockWorldOptions touch;
    touch.scheme = ControllerType::Mobile;
    Stocking s("Water", 0, touch);
    ASSERT_TRUE(s.order().isHolding);
    s.lookAtLevel(0);
    s.w.f->input->pressKey(engine::KeyCode::Mouse0);
    s.w.f->frames(30);
    s.w.f->input->releaseKey(engine::KeyCode::Mouse0);
    EXPECT_EQ(countText(*s.box), "12") << "a finger down anywhere";
    engine::GameObject* button = s.w.scene().find("Button_Stock");
    ASSERT_NE(button, nullptr) << "shown while carrying on the touch scheme";
    button->getComponent<engine::ui::Button>()->onClick.invoke();
    s.w.f->frames(1);
    EXPECT_EQ(countText(*s.box), "11");
}
