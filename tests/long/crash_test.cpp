// The self-playing game killed with SIGKILL at a few dozen random moments, continuing
// one save from run to run: after every kill the save opens and holds what was saved,
// money matches the bot's finished actions, and nothing bought is lost or doubled.
#include <gtest/gtest.h>

#include <cstdio>

#include "../support/temp_dir.h"
#include "crash/crash_harness.h"

namespace {

TEST(CrashHarness, ASaveKilledAtRandomMomentsAlwaysOpensAndKeepsItsInvariants) {
    testsupport::TempDir dir;
    crash::CrashRun run;
    run.game = std::string(VELLMORA_BINARY_DIR) + "/vellmora";
    run.folder = dir.file("play");
    run.kills = 9; // a third of each kind of kill moment; vellmora-crash runs the thousand
    run.seed = 19;
    run.maxSeconds = 14;
    const crash::CrashFigures f = crash::runCrashes(run);
    const std::string said = crash::describe(f);
    std::printf("%s", said.c_str());
    EXPECT_EQ(f.kills, run.kills);
    EXPECT_EQ(f.opened, run.kills) << said;
    EXPECT_TRUE(f.failures.empty()) << said;
    // The runs got into play and did things, or there was nothing to check.
    EXPECT_GT(f.savesReturned, 0) << said;
    EXPECT_GT(f.actionsDone, 0) << said;
}

} // namespace
