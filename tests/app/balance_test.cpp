// Reading the economy of played days: a first shop pays back within a few days, money
// stays bounded; and the chart is written as a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "balance/balance_report.h"

namespace {

// Days are numbered from 0, so "day 4" in an expected text is the fifth row. Fields not set here
// keep DayRow's defaults, which the expected texts below rely on.
std::vector<balance::DayRow> days(const std::vector<int>& money, int sold = 10) {
    std::vector<balance::DayRow> out;
    for (std::size_t i = 0; i < money.size(); ++i) {
        balance::DayRow r;
        r.day = static_cast<int>(i);
        r.money = money[i];
        r.sold = sold;
        out.push_back(r);
    }
    return out;
}

TEST(Balance, AFirstShopMustPayBackInAFewDaysAndMoneyMustNotRunAway) {
    struct Case {
        const char* what;
        std::vector<balance::DayRow> days;
        const char* says; ///< empty: the economy holds
    };
    // The cases sit on either side of each limit. Reaching 1000 on the fifth row is in time, on
    // the sixth it is too late; 100001 is just past a hundred times 1000. In the accelerating case
    // the gains are 200, 400, 800 and 1600, against a constant 200 in the steady one.
    const Case cases[] = {
        {"back on the third day, then steady", days({400, 800, 1100, 1300, 1500}), ""},
        {"back on the fifth day exactly", days({400, 500, 700, 900, 1000}), ""},
        {"back only on the sixth day", days({400, 500, 600, 700, 800, 1000}),
         "does not pay back within 5 game days: money 800 after day 4"},
        {"nothing sold at all", days({376, 376, 376, 376, 376}, 0), "; nothing was sold"},
        {"too short to tell", days({376, 500}), "too few days to tell"},
        {"past a hundred times the starting money", days({1500, 50000, 100001}),
         "money runs away: 100001"},
        {"each day's gain half as big again as the last", days({1100, 1300, 1700, 2500, 4100}),
         "money grows faster every day"},
        {"a steady gain is not running away", days({1200, 1400, 1600, 1800, 2000, 2200}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failures = balance::economyFailures(c.days);
        std::string all;
        for (const std::string& f : failures)
            all += f + "\n";
        // An empty text demands no failure at all; otherwise it is enough that the text appears
        // somewhere, and further failures are tolerated.
        if (*c.says == 0) {
            EXPECT_TRUE(failures.empty()) << all;
        } else {
            EXPECT_NE(all.find(c.says), std::string::npos) << all;
        }
    }
}

TEST(Balance, FindingsNameThePaybackDayAndTheMoneyAndCustomersADay) {
    struct Case {
        const char* what;
        std::vector<int> money;
        const char* says;
    };
    // In the last case the gain from the second day on is (1000 - 400) / 3 = 200 a day. The zeros
    // for earned and spent come from fields that days() leaves unset, not from the changes in
    // money.
    const Case cases[] = {
        {"back on the third day", {400, 800, 1100, 1300}, "paid back on day 2 (the 3. day played)"},
        {"never back", {400, 500, 600}, "has not paid back after 3 days: money 600"},
        {"a day's money from the start and from the second day on",
         {400, 600, 800, 1000},
         "money a day: +0 on average (earned 0, spent 0); from the second day on +200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string all;
        for (const std::string& f : balance::findings(days(c.money)))
            all += f + "\n";
        EXPECT_NE(all.find(c.says), std::string::npos) << all;
    }
    auto rows = days({400, 800});
    rows[0].customers = 3, rows[1].customers = 6;
    const auto lines = balance::findings(rows);
    // Stops the test here if the count is off, since lines[2] would otherwise read past the end.
    // The averages over the two rows are (3 + 6) / 2 = 4.5 customers and (10 + 10) / 2 = 10
    // products.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "customers a day: 4.5, products sold a day: 10.0");
}

// Each panel says what it shows: its title's letters stand in its top left corner,
// where without them there is only the panel's light ground.
TEST(Balance, EachPanelOfTheChartIsTitled) {
    const auto rows = days({376, 376, 500, 900, 1300});
    const int w = 960, h = 720;
    const auto c = balance::paintChart(rows, 1000, w, h);
    // Repeats the layout that the chart is expected to use: four equal panels share what the
    // margins and three gaps leave, 0.865 / 4 = 0.21625 of the height each. A change to the
    // chart's spacing has to be made here too, or the bands below miss the titles.
    const float margin = 0.03f, gap = 0.025f, panel = (1.0f - 2 * margin - 3 * gap) / 4.0f;
    for (int i = 0; i < 4; ++i) {
        // Heights are fractions that grow upwards, so panel 0 is the highest. Its top is 0.97, and
        // at 720 pixels the band scanned for its title covers rows 662 to 686.
        const float top = 1.0f - margin - static_cast<float>(i) * (panel + gap);
        int inked = 0;
        for (int y = static_cast<int>((top - 0.05f) * h); y < static_cast<int>((top - 0.015f) * h);
             ++y)
            for (int x = static_cast<int>((margin + 0.015f) * w); x < w / 2; ++x) {
                const engine::Color p = c.pixel(x, y);
                // All three channels must be dark, so light ground and strongly coloured lines do
                // not count as lettering.
                if (p.r < 0.5f && p.g < 0.5f && p.b < 0.5f) ++inked;
            }
        EXPECT_GT(inked, 200) << "panel " << i << " has no title";
    }
}

TEST(Balance, TheChartIsAPictureAndAnUnwritablePlaceSaysSo) {
    testsupport::TempDir dir;
    const auto rows = days({376, 376, 500, 900, 1300});
    ASSERT_TRUE(balance::writeChart(rows, 1000, dir.file("chart.png"), 320, 240));
    const std::string bytes = testsupport::readFile(dir.path() / "chart.png");
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are these
    // letters; the first is not a printable character and is skipped.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The folder "missing" is never created, so the write has to report failure instead of making
    // the folder itself.
    EXPECT_FALSE(balance::writeChart(rows, 1000, dir.file("missing/chart.png"), 320, 240));
}

} // namespace
