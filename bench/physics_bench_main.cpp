// Entry point of the benchmark binary. Weak, so that another module's benchmark file
// (or a future benchmark_main link) may provide the one main without a clash.
#include <benchmark/benchmark.h>

__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
