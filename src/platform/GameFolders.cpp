/*
 * Finds where the game's data lies and where the player's files go on a POSIX host. The layout is
 * Portable when the program's own folder holds "Data"; otherwise the data folder is the program
 * folder joined with a build-time relative path and tidied lexically. The player's folder comes
 * from XDG_DATA_HOME or HOME, with the password database standing in for an unset HOME.
 * PreparePlayerFolder then creates that folder and checks access, returning an empty string on
 * success or a message naming the folder that failed.
 */
#include "platform/GameFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifndef ORVANTA_DATA_FROM_PROGRAMS
#define ORVANTA_DATA_FROM_PROGRAMS "../share/games/orvanta3"
#endif

namespace {

constexpr const char* PLAYER_SUBFOLDER = "orvanta3";

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// "a/b/../c/./d/" -> "a/c/d", lexically: the installed data folder is named in the notice
// exactly as it is meant, without the games folder's detour.
std::string Normalised(const std::string& path) {
    // "/usr/games/../share/games/orvanta3" splits into usr, games, then ".." drops games, leaving
    // "/usr/share/games/orvanta3". The <= bound lets the part after the last slash be handled too.
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(pos, end - pos);
        if (part == "..") {
            // At the root of an absolute path a ".." is dropped; in a relative path it is kept, so
            // "../x" stays "../x".
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (!IsAbsolute(path.c_str())) parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    std::string result = IsAbsolute(path.c_str()) ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) result += (i ? "/" : "") + parts[i];
    // A path that cancels out entirely, such as "a/..", becomes ".".
    return result.empty() ? "." : result;
}

std::string Join(const std::string& folder, const std::string& name) {
    // Avoids a doubled slash when the folder is "/".
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Why(const std::string& folder, int error) {
    return folder + ": " + std::strerror(error);
}

} // namespace

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // readlink does not terminate the buffer, so only the returned length is used.
    if (length <= 0) return {};
    const std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool HasGameData(const std::string& hostFolder) {
    struct stat info;
    return !hostFolder.empty() && stat(Join(hostFolder, "Data").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TGameFolders FindGameFolders(const std::string& programFolder) {
    return FindGameFolders(programFolder, ORVANTA_DATA_FROM_PROGRAMS);
}

TGameFolders FindGameFolders(const std::string& programFolder, const std::string& dataFromPrograms) {
    // Only the presence of the data decides the layout; whether the folder is writable plays no
    // part.
    if (HasGameData(programFolder)) return {TLayout::Portable, programFolder};
    return {TLayout::Installed, Normalised(Join(programFolder, dataFromPrograms))};
}

std::string PlayerFolderFrom(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return Join(xdgDataHome, PLAYER_SUBFOLDER);
    if (IsAbsolute(home)) return Join(Join(home, ".local/share"), PLAYER_SUBFOLDER);
    return {};
}

std::string PlayerFolder() {
    const char* home = std::getenv("HOME");
    std::string passwdHome;
    if (!home) {
        // getpwuid_r with a buffer of the size the system suggests; a missing entry simply
        // leaves no home.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf may give -1 when the system sets no limit; then 16384 bytes are used.
        std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
        passwd entry;
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
            passwdHome = found->pw_dir;
        // home points into passwdHome, which lives until the call below. An empty passwdHome is
        // not absolute, so it yields an empty result.
        home = passwdHome.c_str();
    }
    return PlayerFolderFrom(std::getenv("XDG_DATA_HOME"), home);
}

std::string PreparePlayerFolder(const std::string& hostFolder) {
    if (!IsAbsolute(hostFolder.c_str())) return "no folder for the player's files";
    // Every missing folder on the way is made, so that a fresh home without ~/.local works.
    for (size_t pos = hostFolder.find('/', 1); ; pos = hostFolder.find('/', pos + 1)) {
        const std::string prefix = hostFolder.substr(0, pos);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return Why(prefix, errno);
        if (pos == std::string::npos) break;
    }
    struct stat info;
    // EEXIST is also returned for a file of that name, so the result is checked to be a folder the
    // process can read, write and enter.
    if (stat(hostFolder.c_str(), &info) != 0) return Why(hostFolder, errno);
    if (!S_ISDIR(info.st_mode)) return hostFolder + ": not a folder";
    if (access(hostFolder.c_str(), R_OK | W_OK | X_OK) != 0) return Why(hostFolder, errno);
    return {};
}
