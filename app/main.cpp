/*
 * Turns the command line into an exit code: 2 for arguments that parseOptions refuses, checked
 * before help, 0 after printing help, otherwise the result of app::run.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "vellmora";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vellmora: %s (try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage(program).c_str(), stdout);
        return 0;
    }
    return app::run(parsed.options);
}
