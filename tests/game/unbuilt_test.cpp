// Bodies that wait for a later feature say so once and are recorded, so that a
// whole-game test can tell that it ran into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/log_capture.h"
#include "app/headless_game.h"
#include "game/core/unbuilt.h"
#include "game/store/inventory_manager.h"

using namespace Vellmora;

namespace {

TEST(Unbuilt, SaysOnceAndRecordsUntilANewRecordStarts) {
    testsupport::LogCapture log;
    Unbuilt::Forget();
    Unbuilt::Reached("Probe::Twice");
    Unbuilt::Reached("Probe::Twice");
    Unbuilt::Reached("Probe::Once");
    const auto said = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
        return l.text == "not built yet: Probe::Twice";
    });
    EXPECT_EQ(said, 1);
    EXPECT_EQ(Unbuilt::ReachedNames(), (std::vector<std::string>{"Probe::Once", "Probe::Twice"}));
    EXPECT_TRUE(Unbuilt::ReachedAny("Probe::"));
    EXPECT_FALSE(Unbuilt::ReachedAny("Probe::Thrice"));
    Unbuilt::Forget();
    EXPECT_FALSE(Unbuilt::ReachedAny("Probe::"));
    Unbuilt::Reached("Probe::Twice");
    EXPECT_TRUE(Unbuilt::ReachedAny("Probe::Twice")) << "recorded again";
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const auto& l) { return l.text == "not built yet: Probe::Twice"; }),
              1)
        << "but not said again";
    // The same name straight after a new record started (every frame's townspeople
    // call the same body in a row).
    Unbuilt::Forget();
    Unbuilt::Reached("Probe::Twice");
    EXPECT_TRUE(Unbuilt::ReachedAny("Probe::Twice")) << "recorded again after the last call's name";
    Unbuilt::Forget();
}

TEST(Unbuilt, TheGameStartsWithTheInventoryAndSaysWhatOfItWaits) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5);
    // The rebuild of the saved store runs through the real inventory manager, and
    // the parts of it that wait are on the record rather than skipped without a word.
    ASSERT_NE(InventoryManager::Instance.get(), nullptr);
    EXPECT_FALSE(game.reachedStub("InventoryManager::LoadBuiltObjects"));
    EXPECT_FALSE(game.reachedStub("InventoryManager::LoadSellableObjects"));
    EXPECT_FALSE(game.reachedStub("buildStore")) << "the catalogue is wired into the store";
    EXPECT_FALSE(game.reachedStub("InventoryManager::ArrangeEverything"));
}

} // namespace
