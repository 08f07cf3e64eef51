// A few seconds of each fuzz target on a fixed seed: the save and the saved layout
// read whatever they are given without a fault, a hang or a lost save.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "fuzz/fuzz_run.h"
#include "fuzz/layout_target.h"
#include "fuzz/store_target.h"

namespace {

fuzz::FuzzRun shortRun() {
    fuzz::FuzzRun run;
    run.seconds = 4;
    run.seed = 19;
    return run;
}

TEST(Fuzz, TheStoreLoaderOpensAnySaveFolderAndKeepsWhatItSavesAfter) {
    testsupport::TempDir dir;
    fuzz::StoreTarget target(dir.file("save"));
    const fuzz::FuzzRun run = shortRun();
    const fuzz::FuzzReport r =
        fuzz::fuzzFor([&](const std::uint8_t* d, std::size_t n) { return target.run(d, n); }, run);
    EXPECT_LT(r.failedInput, 0) << fuzz::describe("store loader", run, r);
    EXPECT_GT(r.inputs, 1) << fuzz::describe("store loader", run, r);
}

TEST(Fuzz, TheSavedLayoutLoaderRecreatesOnlyFiniteRecordsAndNoMore) {
    fuzz::LayoutTarget target;
    const fuzz::FuzzRun run = shortRun();
    const fuzz::FuzzReport r =
        fuzz::fuzzFor([&](const std::uint8_t* d, std::size_t n) { return target.run(d, n); }, run);
    EXPECT_LT(r.failedInput, 0) << fuzz::describe("saved-layout loader", run, r);
    EXPECT_GT(r.inputs, 1) << fuzz::describe("saved-layout loader", run, r);
    EXPECT_GT(target.copiesMade(), 0) << "the inputs reached the loader";
}

TEST(Fuzz, AnInputIsTheSameBytesEveryTime) {
    EXPECT_EQ(fuzz::makeInput(7, 42, 4096), fuzz::makeInput(7, 42, 4096));
    EXPECT_NE(fuzz::makeInput(7, 42, 4096), fuzz::makeInput(7, 43, 4096));
}

} // namespace
