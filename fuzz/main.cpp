// vellmora-fuzz: runs the fuzz targets of the save and of the saved layout for a given
// time on inputs from a seeded generator, and prints the figures.
//
//   vellmora-fuzz [store|layout|all] [--seconds S] [--seed N] [--input K]
//
// --seconds is per target (default 60); --input replays one input of the seed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "fuzz/fuzz_run.h"
#include "fuzz/layout_target.h"
#include "fuzz/store_target.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: vellmora-fuzz [store|layout|all] [--seconds S] [--seed N] [--input K]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string which = "all";
    fuzz::FuzzRun run;
    run.seconds = 60;
    long only = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        char* end = nullptr;
        if (a == "store" || a == "layout" || a == "all") {
            which = a;
        } else if (a == "--seconds" && hasValue) {
            run.seconds = std::strtod(argv[++i], &end);
            if (*end || !(run.seconds > 0)) return usage();
        } else if (a == "--seed" && hasValue) {
            run.seed = std::strtoull(argv[++i], &end, 10);
            if (*end) return usage();
        } else if (a == "--input" && hasValue) {
            only = std::strtol(argv[++i], &end, 10);
            if (*end || only < 0) return usage();
        } else {
            return usage();
        }
    }
    // The loaders say what they skip and move aside; thousands of inputs need not.
    engine::log::setLevel(engine::log::Level::Error);

    char dirTemplate[] = "/tmp/vellmora-fuzz-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::perror("vellmora-fuzz: a working folder");
        return 1;
    }
    int failed = 0;
    const auto go = [&](const std::string& name, const fuzz::Target& target) {
        if (only >= 0) {
            const auto input = fuzz::makeInput(run.seed, only, run.maxBytes);
            const std::string why = target(input.data(), input.size());
            std::printf("%s: input %ld of seed %llu: %s\n", name.c_str(), only,
                        static_cast<unsigned long long>(run.seed),
                        why.empty() ? "held" : why.c_str());
            failed += !why.empty();
            return;
        }
        const fuzz::FuzzReport r = fuzz::fuzzFor(target, run);
        std::printf("%s\n", fuzz::describe(name, run, r).c_str());
        std::fflush(stdout);
        failed += r.failedInput >= 0;
    };
    if (which == "store" || which == "all") {
        fuzz::StoreTarget store(std::string(dir) + "/store");
        go("store loader", [&](const std::uint8_t* d, std::size_t n) { return store.run(d, n); });
    }
    if (which == "layout" || which == "all") {
        fuzz::LayoutTarget layout;
        go("saved-layout loader",
           [&](const std::uint8_t* d, std::size_t n) { return layout.run(d, n); });
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return failed ? 1 : 0;
}
