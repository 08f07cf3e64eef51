// vellmora-balance: the game plays itself for N days and the economy of those days is
// written to balance.csv and drawn in balance.png (panels from the top: money with the
// starting money dashed, products sold, boxes of goods waiting, customers served), and
// read for where the catalogue's economy fails.
//
//   vellmora-balance [--days N] [--out DIR] [--seed S] [--touch]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/autopilot/autopilot.h"
#include "app/headless_game.h"
#include "balance/balance_report.h"
#include "engine/core/log.h"

// Reads the options, starts a headless game, lets the autopilot play it day by day and turns each
// day's summary into one row. The rows and the first day's opening money then go to the CSV, the
// chart and the economy checks. It returns 2 for a bad command line and 1 when the game cannot be
// entered or the chart cannot be written; a failing economy is only printed and leaves the exit
// code alone.
int main(int argc, char** argv) {
    int days = 7;
    std::string out = ".";
    app::HeadlessGameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        char* end = nullptr;
        if (a == "--touch") {
            o.scheme = Vellmora::ControllerType::Mobile;
        } else if (a == "--days" && i + 1 < argc) {
            days = static_cast<int>(std::strtol(argv[++i], &end, 10));
            // Trailing text, as in "7x", leaves *end non-zero. An empty argument parses as 0 and
            // is turned away by the range test.
            if (*end || days <= 0) return 2;
        } else if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            o.seed = std::strtoull(argv[++i], &end, 10);
            if (*end) return 2;
        } else {
            std::fprintf(stderr,
                         "usage: vellmora-balance [--days N] [--out DIR] [--seed S] [--touch]\n");
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::string csvPath = (std::filesystem::path(out) / "balance.csv").string();
    const std::string pngPath = (std::filesystem::path(out) / "balance.png").string();
    engine::log::setLevel(engine::log::Level::Warning);

    app::HeadlessGame game(o);
    app::autopilot::Autopilot pilot(game);
    if (const auto in = pilot.enter(); !in.done()) {
        std::fprintf(stderr, "vellmora-balance: the game could not be started: %s\n",
                     in.detail.c_str());
        return 1;
    }
    std::vector<balance::DayRow> rows;
    // -1 marks the opening money as not yet known. days is at least 1 here, so the loop runs
    // before the chart and the rules read it.
    int startingMoney = -1;
    for (int d = 0; d < days; ++d) {
        const app::autopilot::DaySummary day = pilot.playDay();
        if (startingMoney < 0) startingMoney = day.moneyAtStart;
        rows.push_back(balance::rowOf(day));
        std::fputs(app::autopilot::describe(day).c_str(), stdout);
        // Flushing after each day shows progress during a long run even when stdout is a pipe or a
        // file.
        std::fflush(stdout);
    }
    // The temporary stream closes at the end of this statement, so the CSV is flushed before the
    // chart is drawn.
    std::ofstream(csvPath) << balance::csv(rows);
    const bool drawn = balance::writeChart(rows, startingMoney, pngPath);
    std::printf("wrote %s and %s%s\n", csvPath.c_str(), pngPath.c_str(),
                drawn ? "" : " (the chart could not be written)");
    balance::EconomyRules rules;
    rules.startingMoney = startingMoney;
    for (const std::string& f : balance::findings(rows, rules))
        std::printf("%s\n", f.c_str());
    const auto failures = balance::economyFailures(rows, rules);
    if (failures.empty())
        std::printf(
            "the economy held: the first shop paid back in time and money stayed bounded\n");
    for (const std::string& f : failures)
        std::printf("the economy fails: %s\n", f.c_str());
    return drawn ? 0 : 1;
}
