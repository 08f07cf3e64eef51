// A short soak: the morning's work and then a few game hours in one process, with the
// live heap measured every hour. Frame times are printed, not judged: on a shared
// machine they measure the machine (vellmora-soak judges them).
#include <gtest/gtest.h>

#include <cstdio>

#include "soak/soak.h"

namespace {

TEST(Soak, AFewGameHoursKeepTheHeapFlat) {
    soak::SoakRun run;
    run.hours = 4;
    run.seed = 19;
    run.enforceFrameBudget = false;
    const soak::SoakFigures f = soak::runSoak(run);
    const std::string said = soak::describe(run, f);
    std::printf("%s", said.c_str());
    EXPECT_EQ(f.periods, 4) << said;
    EXPECT_TRUE(f.failures.empty()) << said;
}

} // namespace
