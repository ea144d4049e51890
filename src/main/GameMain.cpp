// orvanta3: the game in a real window.
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>

int main(int, char** argv) {
    EnterGameFolder(argv[0]);
    if (!StartSdlBackend()) {
        std::fprintf(stderr, "orvanta3: the display could not be opened\n");
        return 1;
    }
    const int exitCode = RunGame();
    StopBackend();
    return FinishProgram(exitCode);
}
