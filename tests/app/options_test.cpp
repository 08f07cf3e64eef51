#include <gtest/gtest.h>

#include <cstdlib>

#include "app/options.h"

namespace {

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
        EXPECT_NE(r.error.find(c.expectedFragment), std::string::npos)
            << "args[0]=" << c.args[0] << " error='" << r.error << "'";
    }
}

TEST(Options, ReadsEveryOption) {
    const auto r = app::parseOptions({"--headless", "--frames", "120", "--seed", "42", "--touch",
                                      "--data-dir", "/tmp/x", "--screenshot", "a.png", "--size",
                                      "800x600"});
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
    EXPECT_DOUBLE_EQ(*app::parseOptions({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(Options, DataFolderFollowsXdgAndHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(app::defaultDataDir(), "/data/here/vellmora-market");
    setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(app::defaultDataDir(), "/home/someone/.local/share/vellmora-market");
    setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

} // namespace
