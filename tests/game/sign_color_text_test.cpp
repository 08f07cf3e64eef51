/*
 * Checks the text form of a sign colour: numbers are written with at most three decimals, joined
 * by commas, and read back through a parser that returns nothing for malformed text. Writing loses
 * precision, so a round trip is compared with the rounded value.
 */
#include <gtest/gtest.h>

#include "game/world/sign_color_text.h"

using Vellmora::formatSignColor;
using Vellmora::formatThreeDecimals;
using Vellmora::parseSignColor;

namespace {

TEST(SignColorText, FormatsWithAtMostThreeDecimals) {
    // The exact tie 0.0625 becomes 0.063, so ties round away from zero; -0.0004 must give "0", not
    // "-0".
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1"},          {0.0f, "0"},          {0.25f, "0.25"},   {0.5f, "0.5"},
        {0.125f, "0.125"},    {1.0f / 3.0f, "0.333"}, {2.0f / 3.0f, "0.667"}, {0.1f, "0.1"},
        {0.0625f, "0.063"},   {0.9999f, "1"},       {0.0004f, "0"},    {-0.0004f, "0"},
        {-0.5f, "-0.5"},      {12.34567f, "12.346"}, {0.0015f, "0.002"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(formatThreeDecimals(v), text) << v;
    EXPECT_EQ(formatSignColor({1, 0, 0, 1}), "1,0,0,1");
    EXPECT_EQ(formatSignColor({0.25f, 0.5f, 0.125f, 1}), "0.25,0.5,0.125,1");
}

TEST(SignColorText, ReadsBackOnlyFourNumbers) {
    const auto ok = parseSignColor("0.25,0.5,0.125,1");
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, (engine::Color{0.25f, 0.5f, 0.125f, 1}));
    const auto loose = parseSignColor(" 1e-1 ,+0.5, .5 ,1.");
    ASSERT_TRUE(loose);
    EXPECT_FLOAT_EQ(loose->r, 0.1f);
    EXPECT_FLOAT_EQ(loose->b, 0.5f);

    // Near misses: wrong counts, an empty field, trailing text, hex, a bare exponent or point,
    // non-finite and overflowing numbers.
    const char* bad[] = {"",        "0.2,0.4,0.6",  "a,b,c,d", "1,0,0,1,1", "1,0,,1",
                         "1,0,0,1x", "1,0,0,0x10",  "1,0,0,e5", "1,0,0,.", "1,0,0,nan",
                         "1,0,0,inf", "1,0,0,1e99", "1;0;0;1",  "1,0,0,- 1"};
    for (const char* b : bad) EXPECT_FALSE(parseSignColor(b)) << b;
}

TEST(SignColorText, RoundTripsAndClampsToTheColourRange) {
    const engine::Color c{1.0f / 3.0f, 0.1f, 0.9f, 1.0f};
    const auto back = parseSignColor(formatSignColor(c));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->r, 0.333f, 1e-6f);
    // Out-of-range channels are clamped, not refused: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(*parseSignColor("2,-1,0.5,1"), (engine::Color{1, 0, 0.5f, 1}));
}

} // namespace
