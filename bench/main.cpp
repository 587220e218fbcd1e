// recess_bench: Google Benchmark's usual run, or with --table the budget table of the figures the game is
// held to. `--startup-probe DIR` and `--child-usage PROGRAM...` are the children some measurements run in.
#include "bench/ChildProcess.h"
#include "bench/GameLevels.h"
#include "bench/TableReporter.h"
#include "bench/app_bench.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void PrintHelp() {
    std::cout << "recess_bench [--table] [benchmark options]\n"
                 "  --table    run the benchmarks behind the budget table (unless --benchmark_filter is\n"
                 "             given) and print the table at the end; the usual output goes to stderr;\n"
                 "             exits with status 1 when a budget is missed\n\n";
    benchmark::PrintDefaultHelp();
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStart = std::chrono::steady_clock::now();
    if (argc >= 2 && std::string_view(argv[1]) == kStartupProbeArg)
        return RunStartupProbe(argc >= 3 ? argv[2] : "", mainStart);
    if (argc >= 2 && std::string_view(argv[1]) == kChildUsageArg)
        return RunAndReportUsage(std::vector<std::string>(argv + 2, argv + argc));

    bool table = false, filterGiven = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 0 && arg == "--table") {
            table = true;
            continue;
        }
        if (arg.rfind("--benchmark_filter", 0) == 0) filterGiven = true;
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data(), PrintHelp);
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    Debug::SetEchoLevel(LogLevel::Error);
    const std::vector<int> levels = GameLevels::Existing();
    RegisterAppBenchmarks(levels);

    if (!table) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    // With a filter of the caller's, a mini-game without a frame benchmark may just not have been asked for.
    std::vector<int> games;
    if (!filterGiven) {
        benchmark::SetBenchmarkFilter(TableReporter::Filter());
        for (int buildIndex : levels)
            games.push_back(GameLevels::GameNumber(buildIndex));
    }
    TableReporter reporter(games);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A missed budget fails the run, so scripts and CI can tell.
    return reporter.misses() > 0 ? 1 : 0;
}
