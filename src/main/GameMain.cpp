// orvanta3: the game in a real window.
#include "app/CommandLine.h"
#include "app/PlayerFiles.h"
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>
#include <string>
#include <vector>

// Exit codes: 2 for a bad command line, 0 after help or version, 1 when the display or the data
// folder fails; otherwise RunGame's code goes through FinishProgram.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    TCommandLine options;
    std::string error;
    if (!ParseCommandLine(arguments, options, error)) {
        std::fprintf(stderr, "orvanta3: %s\n%s", error.c_str(), CommandLineUsage("orvanta3").c_str());
        return 2;
    }
    if (options.help) {
        std::fputs((CommandLineUsage("orvanta3") + "\n" + FoldersInUse()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    TWindowOptions window;
    window.renderer = options.renderer;
    // Made absolute before EnterGameFolders changes the working folder, so a relative path refers
    // to where the program was started.
    window.frameTimesPath = AbsoluteHostPath(options.frameTimesPath);
    if (!StartSdlBackend(window)) {
        std::fprintf(stderr, "orvanta3: the display could not be opened\n");
        return 1;
    }
    // The backend comes first: a missing data folder is told in a notice box.
    const int exitCode = EnterGameFolders() ? RunGame() : 1;
    // Runs whether or not the folders were entered, because the backend was started before them.
    StopBackend();
    return FinishProgram(exitCode);
}
