// orvanta3-headless SCRIPT: the game on the headless backend, driven by an input script.
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvanta3-headless SCRIPT\n");
        return 2;
    }
    // The script is read (and checked) before the game folder becomes the working folder.
    if (!StartHeadlessBackend(argv[1])) return 2;
    EnterGameFolder(argv[0]);
    const int exitCode = RunGame();
    StopBackend();
    return FinishProgram(exitCode);
}
