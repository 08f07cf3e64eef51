// libFuzzer's entry to the store loader (scripts/fuzz builds it with clang).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/store_target.h"

namespace {

std::string workFolder() {
    // mkdtemp writes the final name over the X's, so this must be a writable array; the returned
    // pointer leads into it and is copied into the string on return.
    char tmpl[] = "/tmp/vellmora-fuzz-store-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) std::abort();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made on the first call and kept, so later inputs reuse the folder.
    static fuzz::StoreTarget target(workFolder());
    const std::string why = target.run(data, size);
    if (!why.empty()) {
        std::fprintf(stderr, "store loader: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
