// The benchmarks run with the allocator set up as the program's own start sets it.
#include <benchmark/benchmark.h>

#include "state/app_shell.h"

int main(int argc, char** argv) {
    ini::setUpAllocator();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
