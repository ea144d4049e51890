// orvanta3: the game in a real window.
#include "app/PlayerFiles.h"
#include "app/ProgramEntry.h"
#include "platform/Backend.h"

#include <cstdio>

int main(int, char**) {
    if (!StartSdlBackend()) {
        std::fprintf(stderr, "orvanta3: the display could not be opened\n");
        return 1;
    }
    // The backend comes first: a missing data folder is told in a notice box.
    const int exitCode = EnterGameFolders() ? RunGame() : 1;
    StopBackend();
    return FinishProgram(exitCode);
}
