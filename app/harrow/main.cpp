// harrow: the game, in a window or headless.
#include "harrow/Options.h"
#include "harrow/Runner.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "harrow: %s\n", error.c_str());
        return 64;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("harrow %s\n", HARROW_VERSION);
        return 0;
    }
    RunResult result = RunGame(options);
    Log::FlushRepeats(); // the counts of lines said again in the last second
    if (options.reportJson) std::printf("%s\n", ReportJson(result).c_str());
    if (!result.fatal.empty()) std::fprintf(stderr, "harrow: %s\n", result.fatal.c_str());
    return result.exitCode;
}
