// Process-level services for the program mains.
#include "platform/Backend.h"

#include "platform/GameFolders.h"

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

// Fills found even when no game data is there; the working directory changes only when the data
// folder holds game data.
bool EnterGameFolder(TGameFolders* found) {
    const TGameFolders folders = FindGameFolders(ProgramFolder());
    if (found) *found = folders;
    return HasGameData(folders.dataFolder) && EnterFolder(folders.dataFolder);
}

std::string AbsoluteHostPath(const std::string& hostPath) {
    // Empty and absolute paths pass through unchanged, as does any relative path when getcwd
    // fails.
    if (hostPath.empty() || hostPath[0] == '/') return hostPath;
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof(buffer))) return hostPath;
    return std::string(buffer) + "/" + hostPath;
}

bool EnterFolder(const std::string& hostPath) { return chdir(hostPath.c_str()) == 0; }

int FinishProgram(int exitCode) {
    std::fflush(stdout);
    std::fflush(stderr);
    return exitCode;
}
