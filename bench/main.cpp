#include <benchmark/benchmark.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    engine::SetLogQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
