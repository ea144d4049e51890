// orvanta3-check [game folder]: reads a game folder with the game's own loaders and prints
// every problem the game would only log or silently ignore, one "file:line: message" a
// line. Exit status 0 when the data is clean, 1 when a problem was found, 2 when the
// folder cannot be read. Without an argument it checks the game's own data: the folder the
// program lies in, or the installed data folder.
#include "Checker.h"

#include "app/CommandLine.h"
#include "app/PlayerFiles.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/GameFolders.h"
#include "platform/Graphics.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string USAGE = "usage: orvanta3-check [game folder]\n"
                          "Finds mistakes in Orvanta 3's game data; without a folder, in the data the\n"
                          "game itself reads.\n"
                          "\n"
                          "  --version   prints the version and exits\n"
                          "  -h, --help  prints this help and exits\n";

} // namespace

int main(int argc, char** argv) {
    switch (FindInfoOption(std::vector<std::string>(argv + 1, argv + argc))) {
    case TInfoOption::Help: std::fputs((USAGE + "\n" + FoldersInUse()).c_str(), stdout); return 0;
    case TInfoOption::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case TInfoOption::Unknown: std::fputs(USAGE.c_str(), stdout); return 2;
    case TInfoOption::None: break;
    }
    if (argc > 2) {
        std::fputs(USAGE.c_str(), stdout);
        return 2;
    }
    TGameFolders found;
    const bool entered = argc == 2 ? EnterFolder(argv[1]) : EnterGameFolder(&found);
    if (!entered || FileType("Data") != FILETYPE_DIR) {
        PrintLine("orvanta3-check: " + std::string(argc == 2 ? argv[1] : found.dataFolder.c_str()) +
                  " is not a game folder");
        return 2;
    }
    // Pictures and sounds load through the headless backend, exactly as the game loads them.
    StartHeadlessForTests();
    SetDebugLogSink({});
    if (!OpenGraphics(1024, 768, 0, 0)) {
        PrintLine("orvanta3-check: cannot open the headless drawing surface");
        return 2;
    }
    TChecker checker;
    checker.Run();
    for (const TProblem& problem : checker.Problems())
        PrintLine(problem.file + ":" + std::to_string(problem.line) + ": " + problem.message);
    CloseGraphics();
    StopBackend();
    if (!checker.Problems().empty())
        PrintLine("orvanta3-check: " + std::to_string(checker.Problems().size()) + " problem(s)");
    return FinishProgram(checker.Problems().empty() ? 0 : 1);
}
