// `recess`: the game's executable.
#include "app/lib/AdReport.h"
#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    // The dry run takes its own options and runs sessions as child processes of this executable.
    if (std::find(args.begin(), args.end(), "--ad-report") != args.end()) return RunAdReport(args);
    ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "recess: %s\nTry 'recess --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    return RunGame(parsed.options, processStart);
}
