// The town's daily schedule (everyone home after the evening hour, out after the
// morning hour, checked every 10 s) and the points customers appear at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../support/customer_world.h"

using namespace Vellmora;
using engine::GameObject;
using engine::Vec3;
using testing_support::CustomerWorld;
using testing_support::CustomerWorldOptions;

namespace {

float hours(float h) {
    return h * 3600.0f;
}

/// Four customers: free, carrying a product, queuing, shopping with nothing taken yet.
struct Town {
    CustomerWorld w{[] {
        CustomerWorldOptions o;
        o.customers = 4;
        return o;
    }()};
    CivilianController& free = w.customer(0);
    CivilianController& carrying = w.customer(1);
    CivilianController& queuing = w.customer(2);
    CivilianController& looking = w.customer(3);

    Town() {
        GameObject& product = w.addProduct({}, carrying.transform().position()).gameObject();
        product.setActive(false);
        carrying.myBasket.emplace_back(product);
        carrying.currentStatus = Status::isShopping;
        queuing.currentStatus = Status::isInQueue;
        looking.currentStatus = Status::isShopping;
        // Their own decisions held off: only the schedule moves them here.
        for (CivilianController* c : w.customers)
            c->lastCheckTime = 1e6f;
    }
    void checkAt(float h) {
        w.clock->time = hours(h);
        w.npcs->CheckTimeAndDecide();
    }
};

TEST(CustomerPopulation, TheEveningSendsHomeThoseWithEmptyHandsAndTheMorningBringsThemOut) {
    Town t;
    NPCManager& npcs = *t.w.npcs;
    // Game start at sunrise: out already, nothing to do all day.
    for (float h : {8.0f, 8.5f, 14.0f, 19.99f, 20.0f}) {
        t.checkAt(h);
        EXPECT_FALSE(npcs.SendEveryoneToHome) << h;
        EXPECT_EQ(t.free.currentStatus, Status::isWalkingAround) << h;
    }

    t.checkAt(20.01f);
    EXPECT_TRUE(npcs.SendEveryoneToHome);
    EXPECT_EQ(t.free.currentStatus, Status::isGoingHome);
    EXPECT_EQ(t.free.target.get(), t.w.homeDoor);
    EXPECT_EQ(t.looking.currentStatus, Status::isGoingHome) << "nothing taken yet: home too";
    EXPECT_EQ(t.carrying.currentStatus, Status::isShopping) << "keeps shopping tonight";
    EXPECT_EQ(t.queuing.currentStatus, Status::isInQueue);

    // Later checks that night, and after midnight, change nothing more.
    t.carrying.myBasket.clear();
    for (float h : {22.0f, 0.5f, 7.99f, 8.0f}) {
        t.checkAt(h);
        EXPECT_TRUE(npcs.SendEveryoneToHome) << h;
        EXPECT_EQ(t.carrying.currentStatus, Status::isShopping) << "not sent home that night";
    }

    // The free one reached its door and is gone; the morning brings out everyone with
    // empty hands who is not queuing, also those who never went home.
    t.free.gameObject().setActive(false);
    t.checkAt(8.01f);
    EXPECT_FALSE(npcs.SendEveryoneToHome);
    EXPECT_TRUE(t.free.gameObject().activeInHierarchy());
    for (const CivilianController* c : {&t.free, &t.carrying, &t.looking})
        EXPECT_EQ(c->currentStatus, Status::isWalkingAround) << c->Name;
    EXPECT_EQ(t.queuing.currentStatus, Status::isInQueue);
    t.w.seconds(3.1);
    for (const CivilianController* c : {&t.free, &t.carrying, &t.looking})
        EXPECT_NE(c->target.get(), t.w.homeDoor) << c->Name << " walks somewhere new";
}

TEST(CustomerPopulation, OneStillOnItsWayHomeInTheMorningTurnsBackIntoTown) {
    Town t;
    t.checkAt(21);
    ASSERT_EQ(t.free.currentStatus, Status::isGoingHome);
    t.checkAt(9);
    EXPECT_EQ(t.free.currentStatus, Status::isWalkingAround);
    t.w.seconds(3.1);
    EXPECT_NE(t.free.target.get(), t.w.homeDoor);
    t.w.seconds(20);
    EXPECT_TRUE(t.free.gameObject().activeInHierarchy()) << "never vanishes at a wandering point";
}

TEST(CustomerPopulation, TheScheduleLooksAtTheClockEveryTenSeconds) {
    CustomerWorld w;
    w.clock->time = hours(21);
    const float sinceStart = w.now();
    w.seconds(9.9 - sinceStart);
    EXPECT_FALSE(w.npcs->SendEveryoneToHome) << "the first look is 10 s in";
    w.seconds(0.2);
    EXPECT_TRUE(w.npcs->SendEveryoneToHome);
    EXPECT_EQ(w.customer().currentStatus, Status::isGoingHome);
    w.clock->time = hours(9);
    w.seconds(9.7);
    EXPECT_TRUE(w.npcs->SendEveryoneToHome);
    w.seconds(0.4);
    EXPECT_FALSE(w.npcs->SendEveryoneToHome) << "and every 10 s after";
}

TEST(CustomerPopulation, ASpawnPositionIsWithinOneAndAHalfMetresOfItsPointOnTheGround) {
    CustomerWorld w;
    CityPointsManager& city = *w.city;
    city.SpawnPoints.front()->transform().setPosition({-10, 0.4f, 2});
    float mostX = 0, mostZ = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = city.GetRandomSpawnPoint();
        ASSERT_LE(std::abs(p.x + 10), 1.5f);
        ASSERT_LE(std::abs(p.z - 2), 1.5f);
        ASSERT_EQ(p.y, 0.4f);
        mostX = std::max(mostX, std::abs(p.x + 10));
        mostZ = std::max(mostZ, std::abs(p.z - 2));
    }
    EXPECT_GT(mostX, 1.3f);
    EXPECT_GT(mostZ, 1.3f);
}

TEST(CustomerPopulation, PointsComeFromTheirListsAndAnEmptyListGivesNone) {
    CustomerWorld w;
    CityPointsManager& city = *w.city;
    std::set<const GameObject*> drawn;
    for (int i = 0; i < 100; ++i)
        drawn.insert(city.GetRandomTargetPoint());
    EXPECT_EQ(drawn.size(), w.targets.size()) << "each target point in turn";
    EXPECT_EQ(city.GetRandomDoor(), w.homeDoor);
    city.Doors.clear();
    city.TargetPoints.clear();
    EXPECT_EQ(city.GetRandomDoor(), nullptr);
    EXPECT_EQ(city.GetRandomTargetPoint(), nullptr);
    // Without doors the evening keeps everyone out rather than sending them nowhere.
    w.clock->time = hours(21);
    w.npcs->CheckTimeAndDecide();
    EXPECT_EQ(w.customer().currentStatus, Status::isWalkingAround);
}

} // namespace
