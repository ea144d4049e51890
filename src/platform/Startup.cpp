// Process-level services for the program mains.
#include "platform/Backend.h"

#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

bool EnterGameFolder(const char*) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return false;
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    return chdir(path.substr(0, slash + 1).c_str()) == 0;
}

std::string AbsoluteHostPath(const std::string& hostPath) {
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
