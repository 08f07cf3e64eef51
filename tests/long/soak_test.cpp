// A short soak: the morning's work and then a few game hours in one process, with the
// live heap measured every hour and every frame's simulation timed.
#include <gtest/gtest.h>

#include <cstdio>

#include "soak/soak.h"

namespace {

TEST(Soak, AFewGameHoursKeepTheHeapFlatAndEveryFrameWithinItsBudget) {
    soak::SoakRun run;
    run.hours = 4;
    run.seed = 19;
    const soak::SoakFigures f = soak::runSoak(run);
    const std::string said = soak::describe(run, f);
    std::printf("%s", said.c_str());
    EXPECT_EQ(f.periods, 4) << said;
    EXPECT_TRUE(f.failures.empty()) << said;
}

} // namespace
