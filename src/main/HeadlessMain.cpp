// orvanta3-headless SCRIPT: the game on the headless backend, driven by an input script.
#include "app/PlayerFiles.h"
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta3-headless SCRIPT\n");
        return 2;
    }
    // The script is read (and checked) before the data folder becomes the working folder.
    if (!StartHeadlessBackend(argv[1])) return 2;
    const int exitCode = EnterGameFolders() ? RunGame() : 1;
    StopBackend();
    return FinishProgram(exitCode);
}
