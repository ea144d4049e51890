// orvanta3-headless SCRIPT: the game on the headless backend, driven by an input script.
#include "app/CommandLine.h"
#include "app/PlayerFiles.h"
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string USAGE = "usage: orvanta3-headless SCRIPT\n"
                          "Orvanta 3 without a display, driven by the input script SCRIPT\n"
                          "(one command a line; the README lists them).\n"
                          "\n"
                          "  --version   prints the version and exits\n"
                          "  -h, --help  prints this help and exits\n";

} // namespace

int main(int argc, char** argv) {
    switch (FindInfoOption(std::vector<std::string>(argv + 1, argv + argc))) {
    case TInfoOption::Help: std::fputs((USAGE + "\n" + FoldersInUse()).c_str(), stdout); return 0;
    case TInfoOption::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case TInfoOption::Unknown: std::fputs(USAGE.c_str(), stderr); return 2;
    case TInfoOption::None: break;
    }
    if (argc != 2) {
        std::fputs(USAGE.c_str(), stderr);
        return 2;
    }
    // The script is read (and checked) before the data folder becomes the working folder.
    if (!StartHeadlessBackend(argv[1])) return 2;
    const int exitCode = EnterGameFolders() ? RunGame() : 1;
    StopBackend();
    return FinishProgram(exitCode);
}
