// What a customer hands over at the register: larger banknotes and the total rounded
// up after a rise, worked out in single precision as the customers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "../support/engine_fixture.h"
#include "game/people/payment.h"

using namespace Vellmora;

namespace {

TEST(Payment, CandidatesForSmallRoundAndLargeTotals) {
    struct Case {
        int total;
        std::vector<int> candidates;
    };
    const Case cases[] = {
        {7, {10, 20, 50, 100, 15}},
        {12, {20, 50, 100, 15, 25}},
        {48, {50, 100, 55, 60, 65, 70, 75, 80, 85, 90, 95}},
        // Single precision: 1.2 × 100 lies just above 120, so it rounds up to 125.
        {100, {110, 125, 130, 145, 155, 165, 175, 185, 195}},
        {1000, {1100, 1200, 1305, 1405, 1505, 1605, 1705, 1805, 1905}},
        // Never the total itself: a change of 0 could not be confirmed.
        {0, {5, 10, 20, 50, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaymentCandidates(c.total), c.candidates) << "total " << c.total;
}

TEST(Payment, EveryCandidateLeavesChangeToGive) {
    for (int total :
         {-40, -1, 0, 1, 4, 5, 99, 101, 354, 99999, 1 << 24, INT_MAX / 2, INT_MAX - 3}) {
        const std::vector<int> c = PaymentCandidates(total);
        EXPECT_FALSE(c.empty()) << total;
        for (int pay : c)
            EXPECT_GT(pay, total) << total;
        EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), c.size()) << "no repeats: " << total;
    }
    EXPECT_TRUE(PaymentCandidates(INT_MAX).empty()) << "nothing exceeds the top of int";
}

TEST(Payment, TheSumIsDrawnFromTheCandidates) {
    testing_support::EngineFixture f; // the game's random source
    const std::vector<int> candidates = PaymentCandidates(12);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const int pay = ChoosePayment(12);
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), pay), candidates.end()) << pay;
        drawn.insert(pay);
    }
    EXPECT_EQ(drawn.size(), candidates.size()) << "each of them comes up";
}

} // namespace
