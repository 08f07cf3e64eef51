// How long a run lasts and where its results may go: a window's length counts frames
// or real time, so a paused game still ends; an output path is checked up front.
#include <gtest/gtest.h>

#include <chrono>

#include "../support/engine_fixture.h"
#include "../support/temp_dir.h"
#include "app/output_file.h"
#include "app/run.h"

namespace {

// Each case builds a fresh engine, stops game time and runs the window loop to its end. If the
// loop measured its length in game time, it would never return here.
TEST(WindowLength, APausedGameStillEndsAfterItsFramesOrItsRealSeconds) {
    struct Case {
        const char* what;
        app::WindowLength length;
    };
    const Case cases[] = {
        {"five frames", {5, 0}},
        {"a fifth of a second", {0, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::EngineFixture f;
        engine::Time::setTimeScale(0); // as the pause menu leaves it
        // The count is taken before the run so that only the loop's own frames are compared.
        const std::int64_t before = f.eng->clock().frameCount();
        // A steady clock is not moved by changes to the system time, so the measured length cannot
        // shrink.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(app::runWindowed(*f.eng, c.length), 0);
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::int64_t stepped = f.eng->clock().frameCount() - before;
        EXPECT_EQ(f.eng->clock().time(), 0.0) << "no game time passed";
        if (c.length.frames > 0) {
            EXPECT_EQ(stepped, c.length.frames);
        }
        // Real time gives only a lower bound: how many frames fit into 0.2 s depends on the
        // machine, so at least one is asked for.
        if (c.length.realSeconds > 0) {
            EXPECT_GE(took, c.length.realSeconds);
            EXPECT_GT(stepped, 0);
        }
    }
}

TEST(OutputFile, APathIsWritableOnlyInAnExistingFolderAndNotAsAFolder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    // Serves two cases: a file that may be overwritten, and a path component that is not a folder
    // in `old.png/new.png`.
    testsupport::writeFile(dir.path() / "old.png", "x");
    struct Case {
        std::string path;
        const char* why; ///< empty: writable
    };
    const Case cases[] = {
        {dir.file("new.png"), ""},           {dir.file("old.png"), ""},
        {dir.file("sub/new.png"), ""},       {dir.file("missing/new.png"), "does not exist"},
        {dir.file("sub"), "it is a folder"}, {dir.file("old.png/new.png"), "does not exist"},
    };
    for (const Case& c : cases) {
        const std::string why = app::whyNotWritable(c.path);
        // An empty reason needs its own exact comparison, since an empty fragment would be found
        // in any message.
        if (*c.why == 0) {
            EXPECT_EQ(why, "") << c.path;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        }
    }
    // The check must not open the path for truncation or leave a trial file behind; either would
    // show here.
    EXPECT_EQ(testsupport::readFile(dir.path() / "old.png"), "x") << "nothing was changed";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.png")) << "nothing was created";
}

} // namespace
