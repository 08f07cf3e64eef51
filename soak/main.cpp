// vellmora-soak: the game plays itself for days in one process and the soak watches
// its heap and frame times; build it with the sanitizers (scripts/test's build) for
// leak and memory error reports at exit.
//
//   vellmora-soak [--days N] [--hours H] [--seed S] [--touch]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "soak/soak.h"

int main(int argc, char** argv) {
    soak::SoakRun run;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        char* end = nullptr;
        if (a == "--touch") {
            run.scheme = Vellmora::ControllerType::Mobile;
        } else if (a == "--days" && i + 1 < argc) {
            run.days = static_cast<int>(std::strtol(argv[++i], &end, 10));
            if (*end || run.days <= 0) return 2;
        } else if (a == "--hours" && i + 1 < argc) {
            run.hours = std::strtod(argv[++i], &end);
            if (*end || !(run.hours > 0)) return 2;
        } else if (a == "--seed" && i + 1 < argc) {
            run.seed = std::strtoull(argv[++i], &end, 10);
            if (*end) return 2;
        } else {
            std::fprintf(stderr,
                         "usage: vellmora-soak [--days N] [--hours H] [--seed S] [--touch]\n");
            return 2;
        }
    }
    engine::log::setLevel(engine::log::Level::Warning);
    run.progress = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const soak::SoakFigures f = soak::runSoak(run);
    std::fputs(soak::describe(run, f).c_str(), stdout);
    return f.failures.empty() ? 0 : 1;
}
