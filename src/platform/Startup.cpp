// Process-level services for the program mains.
#include "platform/Backend.h"

#include "platform/GameFolders.h"

#include <cstdio>
#include <string>
#include <unistd.h>

bool EnterGameFolder(TGameFolders* found) {
    const TGameFolders folders = FindGameFolders(ProgramFolder());
    if (found) *found = folders;
    return HasGameData(folders.dataFolder) && EnterFolder(folders.dataFolder);
}

bool EnterFolder(const std::string& hostPath) { return chdir(hostPath.c_str()) == 0; }

int FinishProgram(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    return exitCode;
}
