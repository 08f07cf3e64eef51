// The benchmark binary's entry point. bench/CMakeLists.txt links no benchmark_main, and
// every helper's bench files go into the one binary: a weak main lets a single proper
// entry point (or benchmark_main, once linked) take over without a clash.
#include <benchmark/benchmark.h>

__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
