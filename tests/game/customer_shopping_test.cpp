// A customer's shopping: whether it goes in, which products it would take, taking one
// from its shelf, the grab pause and the chance of another, the register, and the two
// faults of sharing a product and of a basket fuller than the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../support/customer_world.h"
#include "game/core/saved_keys.h"
#include "game/people/shop_lookup.h"

using namespace Vellmora;
using engine::GameObject;
using engine::Vec3;
using testing_support::CustomerWorld;
using testing_support::CustomerWorldOptions;
using testing_support::ProductSpec;

namespace {

// Shared by OpenShop and the one test that builds its world by hand, so both put the shelf in the
// same place. OpenShop's register stands twelve units away, at z -6.
constexpr Vec3 kShelfAt{10, 0, 6};

// Changes the number of customers and leaves the other options at their defaults. A test that asks
// for customer(1) has to ask for at least two here.
CustomerWorldOptions customers(int n) {
    CustomerWorldOptions o;
    o.customers = n;
    return o;
}

/// An open shop with a register and a shelf of the given products; rate 100.
struct OpenShop {
    // Initialised before the constructor's body runs, which then fills reg and shelf with the
    // addresses of what this world returns. Both are plain pointers, so a test that destroys the
    // register must not use reg afterwards.
    CustomerWorld w;
    CashRegister* reg = nullptr;
    ArrayableArea* shelf = nullptr;

    // With no arguments there are four default products, six counter points and one customer. The
    // rate of 100 makes every decision a yes as long as the shop itself allows it, so a test's
    // result depends on the products, the register and the opening rather than on luck.
    explicit OpenShop(const std::vector<ProductSpec>& products = {{}, {}, {}, {}},
                      int counterPoints = 6, int n = 1)
        : w(customers(n)) {
        reg = &w.addRegister({10, 0, -6}, counterPoints);
        shelf = &w.addShelf(kShelfAt, products);
        w.gm().isShopOpen = true;
        w.gm().NPCShoppingPercentageRate = 100;
        w.frames(1);
        // Nobody decides anything until a test has it decide: left to themselves they
        // would go shopping at the first target point they reach.
        for (CivilianController* c : w.customers)
            c->lastCheckTime = 1e6f;
    }
    // Gives null for an empty slot, which is how nextCustomer finds the slots to refill. The index
    // has to be below PlacablePoints.size().
    SellableObject* productIn(std::size_t slot) const {
        const PlacablePoint* p = shelf->PlacablePoints[slot].get();
        const GameObject* g = p->objectToGrab.get();
        return g ? g->getComponent<SellableObject>() : nullptr;
    }
    /// Sends a customer that has shopped out of the way, its basket emptied, and fills
    /// the shelf's empty slots again for the next one.
    void nextCustomer(CivilianController& c) {
        c.ClearMyBasket();
        // Switched off, so that it plays no part while the next customer is measured.
        c.gameObject().setActive(false);
        // Slots still holding something are left alone. On a shelf of twelve, a shopper that took
        // two products leaves ten, and two new ones go into the gaps. The new ones have the
        // default spec, so this suits shelves filled with default products.
        for (std::size_t i = 0; i < shelf->PlacablePoints.size(); ++i)
            if (!productIn(i))
                CustomerWorld::put(
                    w.addProduct({}, shelf->PlacablePoints[i]->transform().position()),
                    *shelf->PlacablePoints[i]);
    }
    /// Has the customer decide at once, wherever it stands.
    bool decide(CivilianController& c) {
        // A decision that succeeded leaves the customer shopping. Putting it back to walking lets
        // a test call this again and again on the same customer, each time from the same state.
        c.currentStatus = Status::isWalkingAround;
        c.lastCheckTime = 0; // past its first pause: its checks run from the next frame
        return c.ShoppingDecision();
    }
};

// No frame runs between the tries, so the customer neither walks nor takes anything and each
// decision meets the same shelf. The sum counts the decisions that came out true.
int shoppersOutOf(OpenShop& s, int tries) {
    CivilianController& c = s.w.customer();
    int went = 0;
    for (int i = 0; i < tries; ++i)
        went += s.decide(c);
    return went;
}

TEST(CustomerShopping, TheShoppingRateIsTheChanceOfGoingInAndZeroStillLetsOneInAHundred) {
    struct Case {
        int rate;
        // At rate 0 the chance is 1 in 100, about 20 of 2000 decisions, and 6 to 40 leaves room
        // for luck. At rate 25 it is 26 in 100, about 520, accepted from 440 to 600. From 99 on
        // both bounds are 2000, so a single refusal fails the case.
        int fewest, most; ///< of 2000 decisions
    };
    // (rate + 1) in 100 up to 99; certain from there.
    for (const Case k : {Case{0, 6, 40}, Case{25, 440, 600}, Case{99, 2000, 2000},
                         Case{100, 2000, 2000}, Case{150, 2000, 2000}}) {
        SCOPED_TRACE(k.rate);
        OpenShop s;
        // Replaces the 100 set by the constructor; the rate is read afresh by the decisions that
        // follow.
        s.w.gm().NPCShoppingPercentageRate = k.rate;
        const int went = shoppersOutOf(s, 2000);
        EXPECT_GE(went, k.fewest);
        EXPECT_LE(went, k.most);
    }
}

TEST(CustomerShopping, NobodyGoesInToAClosedShopOneWithoutARegisterOrWithNothingToTake) {
    {
        // The rate is still 100 here, at which an open, stocked shop is entered every time. No
        // entry in 50 tries is therefore the work of the closed shop, not of chance.
        OpenShop s;
        s.w.gm().isShopOpen = false;
        EXPECT_EQ(shoppersOutOf(s, 50), 0) << "closed";
    }
    {
        // Built by hand because OpenShop always adds a register. Everything else that a yes needs
        // is set: the shop is open, the shelf has products and the rate is 100.
        CustomerWorld w;
        w.addShelf(kShelfAt, {{}, {}});
        w.gm().isShopOpen = true;
        w.gm().NPCShoppingPercentageRate = 100;
        EXPECT_FALSE(w.customer().ShoppingDecision()) << "no register";
    }
    {
        // A cost of 20 and a price of 60 is exactly three times the cost, which already counts as
        // expensive, so the shelf is full but offers nothing acceptable.
        OpenShop s({{"Wine", 20, 60}});
        EXPECT_EQ(shoppersOutOf(s, 50), 0) << "only an expensive product";
    }
    {
        // The counter's points cap the basket, so with none of them there is no room for even one
        // product.
        OpenShop s({{}, {}}, 0);
        EXPECT_EQ(shoppersOutOf(s, 50), 0) << "a register with no counter to put products on";
    }
}

TEST(CustomerShopping, AProductAtThreeTimesItsCostOrMoreIsNeverTakenOneBelowIs) {
    struct Case {
        int price, expensiveTimes;
        bool taken;
    };
    // Every product costs 10. At three times the limit is 30, so 29 is taken and 30 refused; at
    // two times it is 20, so 19 is taken and 20 refused. The limit itself lies on the refused
    // side.
    const Case cases[] = {{10, 3, true},  {29, 3, true}, {30, 3, false},
                          {31, 3, false}, {19, 2, true}, {20, 2, false}};
    for (const Case k : cases) {
        SCOPED_TRACE(testing::Message() << k.price << " at " << k.expensiveTimes);
        OpenShop s({{"Cheese", 10, k.price}});
        s.w.gm().ProductsProfitLimitForBeingExpensiveTimes = k.expensiveTimes;
        // Asks the lookup directly instead of sending a customer, so neither the shopping rate nor
        // the walk to the shelf can affect the count.
        EXPECT_EQ(AcceptableProducts({}).size(), k.taken ? 1u : 0u);
    }
    // The player's saved price counts, not the product's own: a price raised on the
    // panel puts the product out of reach.
    OpenShop s({{"Cheese", 10, 20}, {"Cheese", 10, 20}});
    EXPECT_EQ(AcceptableProducts({}).size(), 2u);
    // The saved price is kept under the product's name, so this one write reprices both products:
    // 30 is three times their cost of 10, and both drop out together.
    s.w.store().setInt(Keys::ProducSellingPrice("Cheese"), 30);
    EXPECT_TRUE(AcceptableProducts({}).empty());
}

TEST(CustomerShopping, OfACheapAndAnExpensiveProductOnlyTheCheapOneIsChosenFirstOrLater) {
    // With a cost of 9 the limit is 27: the first product sits right on it and is refused, the
    // second is one below and is acceptable. They share a name, but with no saved price each is
    // judged by its own.
    OpenShop s({{"Honey", 9, 27}, {"Honey", 9, 26}});
    CivilianController& c = s.w.customer();
    const GameObject* cheap = &s.productIn(1)->gameObject();
    // One right choice could be luck. A pick at random between the two would come out right 40
    // times running only once in 2^40 attempts.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(s.decide(c));
        EXPECT_EQ(c.target.get(), cheap);
    }
    // It takes the cheap one; beside it only the expensive one is left: to the register.
    ASSERT_TRUE(s.w.until([&] { return c.isGrabbing; }, 30)) << "reaches the shelf";
    // The grab pause lasts two seconds, so three are enough for it to end. The next step is chosen
    // at that moment, which is why status and target are read straight afterwards.
    ASSERT_TRUE(s.w.until([&] { return !c.isGrabbing; }, 3));
    EXPECT_EQ(c.currentStatus, Status::isInQueue);
    EXPECT_EQ(c.target.get(), s.reg->pointCustomersCome.get());
    EXPECT_EQ(c.myBasket.size(), 1u);
}

TEST(CustomerShopping, TakingAProductFreesItsSlotHidesItInTheBasketAndPausesTwoSeconds) {
    // Two of the same product, so that the level still has one after the grab and must keep its
    // name. The next test has just one and expects the opposite.
    OpenShop s({{"Milk", 3, 6}, {"Milk", 3, 6}});
    CivilianController& c = s.w.customer();
    ASSERT_TRUE(s.decide(c));
    // Product, slot and level are noted before the walk, while the target still leads to them;
    // after the grab they are compared with what the customer carries and what the shelf has left.
    SellableObject* product = c.target->getComponent<SellableObject>();
    ASSERT_NE(product, nullptr);
    PlacablePoint* slot = product->putPoint.get();
    const FloorScript* level = slot->Floor.get();
    ASSERT_TRUE(s.w.until([&] { return c.isGrabbing; }, 30)) << "reaches the shelf";
    // The pause is timed from the first frame on which the customer is seen grabbing, hence the
    // tolerance of 0.05 s in the last check.
    const float took = s.w.now();

    ASSERT_EQ(c.myBasket.size(), 1u);
    EXPECT_EQ(c.myBasket.front().get(), &product->gameObject());
    EXPECT_FALSE(product->isAvailable);
    EXPECT_FALSE(product->gameObject().activeSelf()) << "carried out of sight";
    EXPECT_TRUE(product->transform().isChildOf(c.transform()));
    // The slot lets go of the product, but the product goes on naming the slot. Code that starts
    // from a product must not take putPoint as proof that the product is still on the shelf.
    EXPECT_TRUE(slot->isAvailable);
    EXPECT_EQ(slot->objectToGrab.get(), nullptr);
    EXPECT_EQ(product->putPoint.get(), slot) << "still names the slot it came from";
    // An emptied slot is saved as -1. The fallback of 0 makes a mark that was never written fail
    // the check instead of passing for an empty slot.
    EXPECT_EQ(s.w.store().getInt(Keys::SlotMark("Small Shelf", 0, slot->ID), 0), -1);
    EXPECT_EQ(level->ProductNameOntheFloor, "Milk") << "the level still has a product";
    EXPECT_TRUE(c.animator->isTriggerSet("Grab"));

    // Still standing and grabbing at 1.9 s, and done at most 0.3 s later; the last check then
    // narrows the end to two seconds.
    s.w.seconds(1.9);
    EXPECT_TRUE(c.isGrabbing);
    EXPECT_LT(c.agent->velocity().length(), 0.05f);
    ASSERT_TRUE(s.w.until([&] { return !c.isGrabbing; }, 0.3));
    EXPECT_NEAR(s.w.now() - took, 2.0f, 0.05f);
}

TEST(CustomerShopping, TakingTheLastProductOfALevelClearsItsPriceTags) {
    OpenShop s({{"Milk", 3, 6}});
    CivilianController& c = s.w.customer();
    // Reached through the slot rather than the product, as it is the level that has to notice it
    // has run out.
    const FloorScript* level = s.shelf->PlacablePoints[0]->Floor.get();
    ASSERT_TRUE(s.decide(c));
    ASSERT_TRUE(s.w.until([&] { return c.isGrabbing; }, 30));
    EXPECT_EQ(level->ProductNameOntheFloor, "");
}

TEST(CustomerShopping, AfterEachProductAnotherNearbyOneFollowsHalfTheTime) {
    // Twelve products close together, six counter points: each shopper takes one, then
    // another with chance 1/2 while the shop stays open.
    std::vector<ProductSpec> twelve(12);
    // Six counter points keep the basket's cap well away from the one or two products a shopper
    // usually takes, so what ends a round is the chance and not a full basket.
    OpenShop s(twelve, 6, 12);
    std::vector<int> taken;
    for (CivilianController* c : s.w.customers) {
        // One at a time, so that they do not share the shelf.
        ASSERT_TRUE(s.decide(*c));
        ASSERT_TRUE(s.w.until([&] { return c->currentStatus != Status::isShopping; }, 60));
        taken.push_back(static_cast<int>(c->myBasket.size()));
        // The basket holds handles, which read as null once their object is destroyed; each
        // product must still exist while it is carried.
        for (const auto& p : c->myBasket)
            ASSERT_NE(p.get(), nullptr);
        s.nextCustomer(*c);
    }
    const int one = static_cast<int>(std::count(taken.begin(), taken.end(), 1));
    // With a chance of one half of stopping after the first product, about 6 of the 12 take just
    // one. From 2 to 10 leaves room for luck and still rules out a shopper that never stops or
    // always does.
    EXPECT_GE(one, 2) << "some take one only";
    EXPECT_LE(one, 10) << "some take more";
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 0), 0) << "whoever reaches a product takes it";
}

TEST(CustomerShopping, ClosingTheShopSendsAShopperToTheRegisterAfterTheProductItIsAfter) {
    OpenShop s;
    CivilianController& c = s.w.customer();
    ASSERT_TRUE(s.decide(c));
    // A second gets it on its way, so that the shop closes between the decision and the grab.
    s.w.seconds(1);
    s.w.gm().isShopOpen = false;
    ASSERT_TRUE(s.w.until([&] { return c.isGrabbing; }, 30)) << "still takes the one it is after";
    ASSERT_TRUE(s.w.until([&] { return !c.isGrabbing; }, 3));
    // Three acceptable products are still on the shelf and the basket has room for five more, so
    // it is the closing that stops it.
    EXPECT_EQ(c.currentStatus, Status::isInQueue) << "and takes no other";
    EXPECT_EQ(c.myBasket.size(), 1u);
}

TEST(CustomerShopping, AProductTakenByAnotherCustomerIsNotTakenAgainNorItsRestockedSlotFreed) {
    // A single product for two customers: deciding on a product does not reserve it, so both end
    // up with the same target.
    OpenShop s({{"Cola", 3, 6}}, 6, 2);
    CivilianController& first = s.w.customer(0);
    CivilianController& second = s.w.customer(1);
    ASSERT_TRUE(s.decide(first));
    ASSERT_TRUE(s.decide(second));
    const SellableObject* wanted = s.productIn(0);
    ASSERT_EQ(first.target.get(), &wanted->gameObject());
    ASSERT_EQ(second.target.get(), &wanted->gameObject()) << "both are after the one product";
    // The second is held back until the first has taken it and the slot is restocked.
    second.LastTimeSpeking = s.w.now() + 1000;
    ASSERT_TRUE(s.w.until([&] { return first.isGrabbing; }, 30));
    PlacablePoint& slot = *s.shelf->PlacablePoints[0];
    // Same name and same slot as the product just taken, so the object's identity is all that
    // tells them apart.
    SellableObject& restocked = s.w.addProduct({"Cola", 3, 6}, slot.transform().position());
    CustomerWorld::put(restocked, slot);

    // Undoes the hold set above, and the second customer goes on towards a target that now lies in
    // the first one's basket.
    second.LastTimeSpeking = -5;
    ASSERT_TRUE(s.w.until([&] { return second.currentStatus != Status::isShopping; }, 30));
    EXPECT_TRUE(second.myBasket.empty()) << "nothing taken: its product had gone";
    EXPECT_EQ(second.currentStatus, Status::isWalkingAround);
    // The taken product still names this slot, so grabbing it a second time would empty the slot
    // under the restocked one. These checks hold the slot and its new product to being untouched.
    EXPECT_EQ(slot.objectToGrab.get(), &restocked.gameObject()) << "the new product stays put";
    EXPECT_FALSE(slot.isAvailable);
    EXPECT_TRUE(restocked.isAvailable);
    EXPECT_EQ(first.myBasket.size(), 1u);
}

TEST(CustomerShopping, ABasketNeverHoldsMoreProductsThanTheRegistersCounterPoints) {
    for (const int points : {1, 2}) {
        SCOPED_TRACE(points);
        std::vector<ProductSpec> many(10);
        OpenShop s(many, points, 8);
        std::vector<int> taken;
        for (CivilianController* c : s.w.customers) {
            ASSERT_TRUE(s.decide(*c));
            // Grab by grab: once the basket is full it heads straight for the register.
            while (c->currentStatus == Status::isShopping) {
                // A customer that is still shopping must have another grab ahead of it, so every
                // turn of the loop waits for one grab to begin and then to end. One that got stuck
                // fails here after 60 s instead of looping for ever.
                ASSERT_TRUE(s.w.until([&] { return c->isGrabbing; }, 60));
                ASSERT_TRUE(s.w.until([&] { return !c->isGrabbing; }, 3));
                if (static_cast<int>(c->myBasket.size()) >= points) {
                    EXPECT_EQ(c->currentStatus, Status::isInQueue) << "a full basket takes no more";
                }
            }
            EXPECT_EQ(c->currentStatus, Status::isInQueue);
            taken.push_back(static_cast<int>(c->myBasket.size()));
            s.nextCustomer(*c);
        }
        EXPECT_LE(*std::max_element(taken.begin(), taken.end()), points);
        // With one point nobody can take a second product, so reaching the cap is asked for only
        // with two. There about half of the eight shoppers should go on to a second.
        if (points == 2) {
            EXPECT_GE(std::count(taken.begin(), taken.end(), 2), 1) << "the cap is reached";
        }
    }
}

TEST(CustomerShopping, AShopperWhoseProductWentPaysForWhatItHasOrWalksOnWithNothing) {
    for (const bool carrying : {true, false}) {
        SCOPED_TRACE(carrying);
        OpenShop s;
        CivilianController& c = s.w.customer();
        if (carrying) {
            // Stands in for an earlier grab: a product that exists, is hidden and is in the
            // basket, without the customer having walked for it.
            GameObject& had = s.w.addProduct({}, c.transform().position()).gameObject();
            had.setActive(false);
            c.myBasket.emplace_back(had);
        }
        ASSERT_TRUE(s.decide(c));
        s.w.seconds(0.6);
        // Destroyed while the customer is on its way. Three other products are left on the shelf,
        // yet the customer does not turn to one of them: what it carries decides where it goes.
        engine::destroy(*c.target);
        ASSERT_TRUE(s.w.until([&] { return c.currentStatus != Status::isShopping; }, 1.1));
        if (carrying) {
            EXPECT_EQ(c.currentStatus, Status::isInQueue);
            EXPECT_EQ(c.target.get(), s.reg->pointCustomersCome.get());
        } else {
            EXPECT_EQ(c.currentStatus, Status::isWalkingAround);
        }
    }
}

TEST(CustomerShopping, WithNoRegisterLeftAfterTheGrabTheProductsAreLost) {
    OpenShop s;
    CivilianController& c = s.w.customer();
    ASSERT_TRUE(s.decide(c));
    ASSERT_TRUE(s.w.until([&] { return c.isGrabbing; }, 30));
    // A handle rather than a pointer, so that it can still be asked after the product is
    // destroyed; it then gives null.
    const engine::Ref<GameObject> carried = c.myBasket.front();
    // The register goes during the pause, before the customer looks for one. Nothing may use s.reg
    // from here on.
    engine::destroy(s.reg->gameObject());
    ASSERT_TRUE(s.w.until([&] { return !c.isGrabbing; }, 3));
    EXPECT_EQ(c.currentStatus, Status::isWalkingAround);
    EXPECT_TRUE(c.myBasket.empty());
    s.w.frames(1);
    EXPECT_EQ(carried.get(), nullptr);
}

TEST(CustomerShopping, AtAFreeRegisterTheBasketGoesOnTheCounterABusyOneIsWaitedFor) {
    OpenShop s(std::vector<ProductSpec>(4), 6, 2);
    CivilianController& first = s.w.customer(0);
    CivilianController& second = s.w.customer(1);
    CashRegister& reg = *s.reg;
    // Set by hand with no customer behind it, so nothing will free the register until the test
    // does.
    reg.isBusy = true; // serving someone else
    for (CivilianController* c : {&first, &second}) {
        GameObject& p = s.w.addProduct({}, c->transform().position()).gameObject();
        p.setActive(false);
        // Hidden, attached to the customer and in the basket: the state a real grab leaves behind.
        p.transform().setParent(&c->transform());
        c->myBasket.emplace_back(p);
        c->target = reg.pointCustomersCome;
        c->currentStatus = Status::isInQueue;
        // Lifts the hold that OpenShop's constructor put on the customer's checks; without this it
        // would reach the register and never look whether it is free.
        c->lastCheckTime = 0;
        c->GoToTarget();
    }
    s.w.seconds(25);
    EXPECT_TRUE(reg.productsofCustomer.empty()) << "both wait while it is busy";
    for (const CivilianController* c : {&first, &second})
        EXPECT_EQ(c->currentStatus, Status::isInQueue) << c->Name;

    reg.isBusy = false;
    // Both have had 25 s to walk up, so what is timed here is the wait for the next check, not the
    // way there.
    ASSERT_TRUE(s.w.until([&] { return reg.isBusy; }, 1.0)) << "the first check that finds it free";
    EXPECT_EQ(reg.productsofCustomer.size(), 1u);
    const engine::Component* served = reg.CurrentCivilian.get();
    // Either customer may be first to notice, so the test takes whoever is served and follows the
    // other. If it were neither, the check on the next line would fail.
    const CivilianController* waiting = served == &first ? &second : &first;
    EXPECT_TRUE(served == &first || served == &second);
    s.w.seconds(2);
    EXPECT_EQ(waiting->currentStatus, Status::isInQueue) << "the other goes on waiting";
    EXPECT_EQ(reg.productsofCustomer.size(), 1u);
}

} // namespace
