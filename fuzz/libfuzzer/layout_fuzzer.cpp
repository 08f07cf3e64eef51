// libFuzzer's entry to the saved-layout loader (scripts/fuzz builds it with clang). One
// game runs for all inputs, as the seeded runs do.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "fuzz/layout_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::LayoutTarget* target = [] {
        engine::log::setLevel(engine::log::Level::Error);
        return new fuzz::LayoutTarget(); // lives until the fuzzer exits
    }();
    const std::string why = target->run(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "saved-layout loader: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
