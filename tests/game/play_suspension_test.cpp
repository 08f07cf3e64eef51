// Suspended play follows the set of open reasons: closing one panel while another is
// open keeps play suspended, and each reason stops only what it should.
#include <gtest/gtest.h>

#include "../support/game_world.h"
#include "engine/input/input.h"
#include "game/core/play_suspension.h"

using namespace Vellmora;
using testing_support::GameWorld;

namespace {

// Gathers the three things a suspension can switch, so that one comparison checks movement, look
// and pointer together and a failure prints them side by side.
struct Seen {
    bool moves, looks, locked;
    bool operator==(const Seen&) const = default;
};

Seen seen(GameWorld& w) {
    // The pointer counts as locked only when it is both in locked mode and hidden, so a locked but
    // still visible cursor reads as false.
    return {w.movement->enabled(), w.look->enabled(),
            engine::Input::cursorLock() == engine::CursorLockMode::Locked &&
                !engine::Input::cursorVisible()};
}

std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << "{moves " << s.moves << ", looks " << s.looks << ", locked " << s.locked << "}";
}

TEST(PlaySuspension, FollowsTheReasonsStillOpen) {
    GameWorld w;
    w.frames(1);
    PlaySuspension& play = *PlaySuspension::Get();
    const Seen walking{true, true, true};
    const Seen held{false, false, false};
    ASSERT_EQ(seen(w), walking);

    play.Suspend(SuspendReason::Map);
    play.Suspend(SuspendReason::Pause);
    // Pause was opened last and closes first. A single on/off flag would restart play here,
    // although the map is still open.
    play.Resume(SuspendReason::Pause);
    EXPECT_EQ(seen(w), held) << "the map is still open";
    play.Resume(SuspendReason::Pause);
    EXPECT_EQ(seen(w), held) << "resuming twice closes nothing else";
    play.Resume(SuspendReason::Map);
    EXPECT_EQ(seen(w), walking);

    play.Suspend(SuspendReason::Sleep);
    EXPECT_EQ(seen(w), (Seen{false, false, true})) << "sleeping keeps the pointer locked";
    // The naming panel opens on top of sleep and frees the pointer. Closing it must bring back
    // sleep's own state, with movement and look off and the pointer locked, and not the walking
    // state.
    play.Suspend(SuspendReason::ShopName);
    EXPECT_EQ(seen(w), held);
    play.Resume(SuspendReason::ShopName);
    EXPECT_EQ(seen(w), (Seen{false, false, true}));
    play.Resume(SuspendReason::Sleep);
    EXPECT_EQ(seen(w), walking);
}

TEST(PlaySuspension, APanelHoldsItsWorkModeUntilItClosesUnlessTheModeMovedOn) {
    GameWorld w;
    w.frames(1);
    PlaySuspension& play = *PlaySuspension::Get();
    play.Suspend(SuspendReason::ToolPanel);
    EXPECT_EQ(w.gm().CurrentMode, Mode::InMechanicSelecting);
    play.Resume(SuspendReason::ToolPanel);
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free);

    play.Suspend(SuspendReason::ToolPanel);
    // The mode changes while the panel is open. Resume may set Free only if the panel's own mode
    // is still current, otherwise it would cancel the placing that has just begun.
    w.gm().CurrentMode = Mode::InInventoryLocating; // a fitting chosen in the storage
    play.Resume(SuspendReason::ToolPanel);
    EXPECT_EQ(w.gm().CurrentMode, Mode::InInventoryLocating);
    EXPECT_TRUE(w.movement->enabled()) << "placing is walking";

    w.gm().CurrentMode = Mode::Free;
    play.Suspend(SuspendReason::Pause);
    EXPECT_EQ(w.gm().CurrentMode, Mode::Free) << "the pause menu leaves the mode alone";
}

TEST(PlaySuspension, OnATouchScreenThePointerIsNeverLocked) {
    GameWorld w(testing_support::scheme(ControllerType::Mobile));
    w.frames(1);
    PlaySuspension& play = *PlaySuspension::Get();
    // Sleep alone keeps the pointer locked on the default scheme, so it is tried here next to
    // Pause. After each Resume the pointer must be confined and visible, not locked.
    for (SuspendReason r : {SuspendReason::Pause, SuspendReason::Sleep}) {
        play.Suspend(r);
        play.Resume(r);
        EXPECT_EQ(engine::Input::cursorLock(), engine::CursorLockMode::Confined);
        EXPECT_TRUE(engine::Input::cursorVisible());
        EXPECT_TRUE(w.look->enabled());
    }
}

} // namespace
