// `recess`: the game's executable.
#include "app/lib/CommandLine.h"
#include "app/lib/GameApp.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Parses the arguments, then reports a problem with status 2, prints the usage, or returns
// RunGame's status.
int main(int argc, char** argv) {
    // Taken before anything else so that start-up timing includes the parsing.
    const auto processStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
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
