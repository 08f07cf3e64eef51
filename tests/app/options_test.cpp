/*
 * Feeds argument lists to the option parser and checks both outcomes: a refused list leaves a
 * message in the error, an accepted one leaves it empty and fills the options. Accepted options
 * are then carried one step further, into the number of frames a run lasts. The default data
 * folder is checked separately, straight from the environment. That last test changes process-wide
 * variables, so it saves them first and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/options.h"

namespace {

// The fragment is matched anywhere in the error, so the wording around it can change freely. Each
// case needs at least one argument, because the failure message reads `args[0]`.
struct BadCase {
    std::vector<std::string> args;
    const char* expectedFragment;
};

TEST(Options, RefusesUnknownAndMalformedOptions) {
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "positive whole number"},
        {{"--frames", "-5"}, "positive whole number"},
        {{"--frames", "0"}, "positive whole number"},
        {{"--frames", "12x"}, "positive whole number"},
        {{"--seconds", "nan"}, "positive number"},
        {{"--seconds", "-1"}, "positive number"},
        {{"--seconds", "inf"}, "positive number"},
        // Beyond a year: 1e300 frames do not fit in 64 bits, 1.5e17 s would never end.
        {{"--seconds", "1e300"}, "up to 31536000"},
        {{"--seconds", "1.5e17"}, "up to 31536000"},
        {{"--seconds", "31536000.5"}, "up to 31536000"},
        {{"--frames", "1892160001"}, "up to 1892160000"},
        {{"--frames", "9223372036854775807"}, "up to 1892160000"},
        {{"--seed", "-1"}, "whole number"},
        {{"--seed", "99999999999999999999999"}, "whole number"},
        {{"--data-dir"}, "needs a value"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--size", "100x100"}, "--size"},
        {{"--size", "big"}, "--size"},
        {{"--frames", "5", "--seconds", "2"}, "not both"},
    };
    for (const auto& c : cases) {
        const auto r = app::parseOptions(c.args);
        // A list that is wrongly accepted fails here too: its error is empty, and no fragment is
        // found in an empty string.
        EXPECT_NE(r.error.find(c.expectedFragment), std::string::npos)
            << "args[0]=" << c.args[0] << " error='" << r.error << "'";
    }
}

TEST(Options, ReadsEveryOption) {
    const auto r =
        app::parseOptions({"--headless", "--frames", "120", "--seed", "42", "--touch", "--data-dir",
                           "/tmp/x", "--screenshot", "a.png", "--size", "800x600"});
    // Stops the test on a refusal, before `*o.frames` below is read from options that may hold no
    // value.
    ASSERT_TRUE(r.error.empty()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.touch);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    // Parsed in a call of its own, since `--frames` and `--seconds` together are refused.
    EXPECT_DOUBLE_EQ(*app::parseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(Options, ARunLastsItsFramesOrItsSecondsAtSixtyAFrameAndAtLeastOneFrame) {
    struct Case {
        std::vector<std::string> args;
        std::int64_t frames;
    };
    // Seconds become frames at 60 each: 2.5 s gives 150, and 31536000 s gives 1892160000, exactly
    // the cap. 1e-9 s is far less than one frame and is raised to 1.
    const Case cases[] = {
        {{}, 300}, // the default length asked for below
        {{"--frames", "7"}, 7},
        {{"--seconds", "2.5"}, 150},
        {{"--seconds", "1e-9"}, 1},
        {{"--seconds", "31536000"}, app::kMaxRunFrames},
        {{"--frames", "1892160000"}, app::kMaxRunFrames},
    };
    for (const Case& c : cases) {
        const auto r = app::parseOptions(c.args);
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(app::runFrames(r.options, 5.0), c.frames) << ::testing::PrintToString(c.args);
    }
    app::Options unchecked; // set directly, past the parser: still no overflow
    unchecked.seconds = 1e300;
    // 1e300 s times 60 does not fit in a 64-bit count, so the result has to be held to the cap.
    EXPECT_EQ(app::runFrames(unchecked, 5.0), app::kMaxRunFrames);
}

TEST(Options, DataFolderFollowsXdgAndHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because a later `setenv` may invalidate the pointer `getenv` returned.
    // After this, `oldXdg` only tells whether the variable was set.
    const std::string saved = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(app::defaultDataDir(), "/data/here/vellmora-market");
    setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(app::defaultDataDir(), "/home/someone/.local/share/vellmora-market");
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was absent is removed again rather than left empty. The checks above are
    // EXPECTs, so a failure still reaches this restoring code.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
