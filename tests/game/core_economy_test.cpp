// Money and experience: the store is the truth, the HUD shows plain integers, one
// experience point per 100 of balance growth, saturating sums on untrusted saves.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../support/game_world.h"
#include "../support/watched_store.h"
#include "app/headless_game.h"
#include "engine/core/scene.h"
#include "game/core/saved_keys.h"

using namespace Vellmora;
using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using testing_support::savedGame;
using testing_support::tuned;

namespace {

// Counts store commits during a single gain. With the mark at 1000 a gain of 50 is below the 100
// needed, so one commit is enough; with the mark at 0 the balance of 1005 earns a point, and
// experience and mark are committed as well.
TEST(Economy, AMoneyGainCommitsOnlyWhatItMustAndTheHudShowsItAtOnce) {
    struct Case {
        const char* what;
        int mark; ///< "LastXPEarnedMoney" before the gain
        int gain;
        int commits;
        const char* money;
        const char* experience;
    };
    const Case cases[] = {
        {"no point earned: the money alone", 1000, 50, 1, "1050", "1"},
        {"a point earned: money, experience and the new mark", 0, 5, 3, "1005", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_shared<testing_support::WatchedStore>();
        int saves = 0;
        // Counts from here on, including the mark set on the next line and whatever start-up
        // commits, which is why the test compares with a count taken just before the gain.
        store->onSave = [&](const engine::PreferenceStore&) { ++saves; };
        store->setInt("LastXPEarnedMoney", c.mark);
        app::HeadlessGameOptions o;
        o.store = store;
        o.start = app::StartAt::Gameplay;
        app::HeadlessGame game(o);
        game.runSeconds(2.5);
        AdvancedGameManager* gm = game.get<AdvancedGameManager>();
        ASSERT_NE(gm, nullptr);
        const int before = saves;
        // Store, HUD and playerValues are checked straight after this call, so it must update them
        // itself and not leave that to a later frame.
        gm->Get(CollactableType::Money, c.gain);
        EXPECT_EQ(saves - before, c.commits);
        // The same frame: no step in between.
        EXPECT_EQ(game.text("Text_Money"), c.money);
        EXPECT_EQ(game.text("Text_Experience"), c.experience);
        EXPECT_EQ(gm->playerValues.Money, std::stoi(c.money));
        EXPECT_EQ(gm->playerValues.Experience, std::stoi(c.experience));
    }
}

TEST(Economy, ANewGameShowsTheStartingMoneyAndExperience) {
    GameWorld w;
    w.frames(1);
    EXPECT_EQ(w.text("Text_Money"), "1000");
    EXPECT_EQ(w.text("Text_Experience"), "1");
    EXPECT_EQ(w.gm().playerValues.Money, 1000);
    EXPECT_EQ(w.gm().playerValues.Experience, 1);
    EXPECT_FALSE(w.store().hasKey("Money")) << "reading a default writes nothing";
}

// One sequence, each step on the state the previous one left.
struct EarnStep {
    const char* what;
    // True calls Spend with the amount, false calls Get with it.
    bool spend;
    int amount;
    // The state expected after the step: stored balance, stored experience and stored
    // "LastXPEarnedMoney".
    int money, experience, mark;
};

// A point is due when the balance stands at least 100 above the mark, and the mark then jumps to
// the balance itself. So the first sale of 5 moves it from 0 to 1005, and the surplus above 100 is
// not carried over. Spending leaves the mark alone: after the fall to 300, the balance has to pass
// its old level and reach 1305 before the next point.
TEST(Economy, ExperienceFollowsBalanceGrowthSinceTheLastPoint) {
    const EarnStep steps[] = {
        {"first sale of 5: balance 1005 against mark 0", false, 5, 1005, 2, 1005},
        {"a sale of 50 reaches 1055 only", false, 50, 1055, 2, 1005},
        {"1105 is the mark plus 100", false, 50, 1105, 3, 1105},
        {"1200 is not 100 above the mark of 1105", false, 95, 1200, 3, 1105},
        {"1205 is", false, 5, 1205, 4, 1205},
        {"spending lowers the balance, not the mark", true, 905, 300, 4, 1205},
        {"climbing back to 1304 is not enough", false, 1004, 1304, 4, 1205},
        {"1305 is", false, 1, 1305, 5, 1305},
        {"one gain of 1000 gives one point, not ten", false, 1000, 2305, 6, 2305},
    };
    GameWorld w;
    w.frames(1);
    for (const EarnStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.spend)
            w.gm().Spend(s.amount);
        else
            w.gm().Get(CollactableType::Money, s.amount);
        // The fallback of -1 occurs in no step, so a missing key fails here instead of passing as
        // a balance.
        EXPECT_EQ(w.store().getInt("Money", -1), s.money);
        EXPECT_EQ(w.store().getInt("Experience", 1), s.experience);
        EXPECT_EQ(w.store().getInt("LastXPEarnedMoney", 0), s.mark);
        EXPECT_EQ(w.text("Text_Money"), std::to_string(s.money));
        EXPECT_EQ(w.text("Text_Experience"), std::to_string(s.experience));
    }
}

TEST(Economy, ExperienceGainsNeverTouchTheMoneyMark) {
    GameWorld w;
    w.frames(1);
    w.gm().Get(CollactableType::Experience, 3);
    // The new game's 1 point plus 3 gives 4. The starting point counts although it was not in the
    // store before.
    EXPECT_EQ(w.store().getInt("Experience", 0), 4);
    EXPECT_FALSE(w.store().hasKey("LastXPEarnedMoney"));
    EXPECT_FALSE(w.store().hasKey("Money"));
    EXPECT_EQ(w.text("Text_Experience"), "4");
}

TEST(Economy, SalariesCanTakeTheBalanceBelowZero) {
    GameWorld w(savedGame([](engine::PreferenceStore& s) { s.setInt("Money", 3); }));
    w.frames(1);
    // 3 - 5 gives -2: a spend is not refused for lack of money and does not stop at zero.
    w.gm().Spend(5);
    EXPECT_EQ(w.store().getInt("Money", 0), -2);
    EXPECT_EQ(w.text("Text_Money"), "-2");
}

TEST(Economy, AnUnknownCollectableKindChangesNothing) {
    GameWorld w;
    w.frames(1);
    // 7 stands for a kind that Get does not handle. The empty store afterwards shows that neither
    // money, experience nor mark was written, not even with its old value.
    w.gm().Get(static_cast<CollactableType>(7), 50);
    EXPECT_EQ(w.store().size(), 0u);
}

// Saved values the game did not write (an edited or damaged save): the game reads
// what the design says and sums stop at the ends of int.
struct BadSave {
    const char* what;
    // Fills the store before the game starts, so the bad value is what the game first reads.
    std::function<void(engine::PreferenceStore&)> save;
    std::function<void(AdvancedGameManager&)> act; ///< may be empty
    // The HUD texts expected after the first frame and, where there is one, the action.
    std::string money, experience;
};

TEST(Economy, UntrustedSavesGiveDefinedResults) {
    // Balances run from -INT_MAX to INT_MAX, so negating one of them stays within int. INT_MIN as
    // an amount has no positive counterpart: spending it from 0 would give 2147483648, which stops
    // at INT_MAX. That case also shows that Spend awards no experience however much the balance
    // grows, while the gain at INT_MAX does earn a point, since the mark is still 0.
    const BadSave cases[] = {
        {"money saved as text reads as the starting amount",
         [](engine::PreferenceStore& s) { s.setString("Money", "lots"); },
         {},
         "1000",
         "1"},
        {"experience saved as a float reads as the start",
         [](engine::PreferenceStore& s) { s.setFloat("Experience", 3.5f); },
         {},
         "1000",
         "1"},
        {"negative money is shown as it is",
         [](engine::PreferenceStore& s) { s.setInt("Money", -500); },
         {},
         "-500",
         "1"},
        {"a gain at the top of int stays there",
         [](engine::PreferenceStore& s) { s.setInt("Money", INT_MAX); },
         [](AdvancedGameManager& gm) { gm.Get(CollactableType::Money, 10); },
         std::to_string(INT_MAX), "2"},
        // The game's balances stop at -INT_MAX as they stop at INT_MAX: the lowest int
        // is no balance it makes, and reads as the lowest one it does.
        {"a saved lowest int reads as the lowest balance",
         [](engine::PreferenceStore& s) { s.setInt("Money", INT_MIN); },
         {},
         std::to_string(-INT_MAX),
         "1"},
        {"a spend at the bottom stays there",
         [](engine::PreferenceStore& s) { s.setInt("Money", -INT_MAX); },
         [](AdvancedGameManager& gm) { gm.Spend(10); }, std::to_string(-INT_MAX), "1"},
        {"negative experience reads as none",
         [](engine::PreferenceStore& s) { s.setInt("Experience", INT_MIN); },
         {},
         "1000",
         "0"},
        {"spending the most negative price gives the most money",
         [](engine::PreferenceStore& s) { s.setInt("Money", 0); },
         [](AdvancedGameManager& gm) { gm.Spend(INT_MIN); }, std::to_string(INT_MAX), "1"},
        {"a mark at the top of int never wraps into an award",
         [](engine::PreferenceStore& s) {
             // The gain brings the balance to exactly INT_MAX, equal to the mark, so the growth is
             // 0 and no point is due. Adding 100 to this mark in int would overflow, and a wrapped
             // result would look like growth.
             s.setInt("Money", INT_MAX - 5);
             s.setInt("LastXPEarnedMoney", INT_MAX);
         },
         [](AdvancedGameManager& gm) { gm.Get(CollactableType::Money, 5); },
         std::to_string(INT_MAX), "1"},
        {"experience at the top of int stays there",
         [](engine::PreferenceStore& s) { s.setInt("Experience", INT_MAX); },
         [](AdvancedGameManager& gm) { gm.Get(CollactableType::Experience, 1); }, "1000",
         std::to_string(INT_MAX)},
        {"a huge negative gain stops at the bottom",
         [](engine::PreferenceStore& s) { s.setInt("Money", -10); },
         [](AdvancedGameManager& gm) { gm.Get(CollactableType::Money, INT_MIN); },
         std::to_string(-INT_MAX), "1"},
    };
    for (const BadSave& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w(savedGame(c.save));
        w.frames(1);
        // Cases without an action leave this empty, and calling an empty std::function throws.
        if (c.act) c.act(w.gm());
        EXPECT_EQ(w.text("Text_Money"), c.money);
        EXPECT_EQ(w.text("Text_Experience"), c.experience);
    }
}

TEST(Economy, AMegabyteProfileNameIsKeptWithoutHarm) {
    // 1 << 20 is 1048576 characters. The string is declared before the world because the save
    // function refers to it.
    const std::string huge(1 << 20, 'n');
    GameWorld w(savedGame([&](engine::PreferenceStore& s) { s.setString("ProfileName", huge); }));
    w.frames(1);
    EXPECT_EQ(w.gm().playerValues.Name.size(), huge.size());
    EXPECT_EQ(w.text("Text_Money"), "1000");
    // Replaces the name in playerValues and in the store within the call; no frame runs before the
    // checks.
    w.gm().Set_ProfileName("Ada");
    EXPECT_EQ(w.gm().playerValues.Name, "Ada");
    EXPECT_EQ(w.store().getString("ProfileName"), "Ada");
}

TEST(Economy, TheSnapshotReadsThePlayersHealth) {
    GameWorldOptions o;
    o.extra = [](engine::Scene&) {
        // If there is no player the health stays unset, and the test fails on the value instead of
        // crashing.
        if (auto* p = HeroPlayerScript::Instance.get()) p->Health = 73;
    };
    GameWorld w(o);
    // No frame has run yet, so the value must have been picked up while the world was being built.
    EXPECT_FLOAT_EQ(w.gm().playerValues.Health, 73.0f) << "read when the manager is created";
}

// The flag has to be set through the tuning hook, since isShopOpen is already decided when the
// constructor returns. With the sign in use the store starts closed and without it open.
TEST(Economy, TheHangingSignDecidesWhetherTheStoreStartsOpen) {
    for (bool sign : {true, false}) {
        GameWorld w(tuned(
            [sign](AdvancedGameManager& gm, engine::Scene&) { gm.isHangingSignActive = sign; }));
        EXPECT_EQ(w.gm().isShopOpen, !sign);
    }
}

TEST(Economy, HiredStaffComeBackActive) {
    // Declared outside the hook, which fills them in while the world is built, so the test can
    // look at the same objects afterwards. The scene owns them.
    engine::GameObject* cashier = nullptr;
    engine::GameObject* cleaner = nullptr;
    GameWorldOptions o;
    // The cleaner has no saved key, so the two objects differ in nothing but the saved hire.
    o.save = [](engine::PreferenceStore& s) { s.setInt("cashierHired", 1); };
    o.tune = [&](AdvancedGameManager& gm, engine::Scene& s) {
        cashier = &s.createObject("Cashier");
        cleaner = &s.createObject("Cleaner");
        gm.Cashier = cashier;
        gm.Cleaner = cleaner;
    };
    GameWorld w(o);
    EXPECT_TRUE(w.gm().cashierHired);
    EXPECT_FALSE(w.gm().cleanerHired);
    EXPECT_TRUE(cashier->activeSelf());
    EXPECT_FALSE(cleaner->activeSelf());
}

} // namespace
