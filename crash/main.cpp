// vellmora-crash: plays the game by itself and kills it with SIGKILL at random moments,
// checking the save after every kill, and prints the figures.
//
//   vellmora-crash [--kills N] [--seed S] [--max-seconds X] [--folder DIR] [--game PATH]
//
// Defaults: 1000 kills, each run killed within 20 s, a fresh folder under /tmp (kept,
// with the save, the journal and the runs' output), the game built beside this command.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "crash/crash_harness.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vellmora-crash [--kills N] [--seed S] [--max-seconds X] "
                         "[--folder DIR] [--game PATH]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    crash::CrashRun run;
    run.kills = 1000;
    run.maxSeconds = 20;
    run.game =
        (std::filesystem::absolute(argv[0]).parent_path().parent_path() / "vellmora").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const char* v = argv[++i];
        char* end = nullptr;
        if (a == "--kills") {
            run.kills = static_cast<int>(std::strtol(v, &end, 10));
            if (*end || run.kills <= 0) return usage();
        } else if (a == "--seed") {
            run.seed = std::strtoull(v, &end, 10);
            if (*end) return usage();
        } else if (a == "--max-seconds") {
            run.maxSeconds = std::strtod(v, &end);
            if (*end || !(run.maxSeconds > run.minSeconds)) return usage();
        } else if (a == "--folder") {
            run.folder = v;
        } else if (a == "--game") {
            run.game = v;
        } else {
            return usage();
        }
    }
    if (run.folder.empty()) {
        char tmpl[] = "/tmp/vellmora-crash-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) {
            std::perror("vellmora-crash: a working folder");
            return 1;
        }
        run.folder = dir;
    }
    std::printf("vellmora-crash: %d kills of %s, save and journal in %s\n", run.kills,
                run.game.c_str(), run.folder.c_str());
    run.progress = [&](int k, const std::string& what) {
        if (what != "held" || (k + 1) % 50 == 0) {
            std::printf("kill %d: %s\n", k, what.c_str());
            std::fflush(stdout);
        }
    };
    const crash::CrashFigures f = crash::runCrashes(run);
    std::fputs(crash::describe(f).c_str(), stdout);
    return f.failures.empty() ? 0 : 1;
}
