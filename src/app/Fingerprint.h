// The data fingerprint: one MD5 over the contents of every file below the guarded data
// folders, compared at start-up with the one stored in "Checksum". A difference marks the
// installation as modified: the game still plays, but keeps no highscores.
#pragma once

#include <functional>
#include <string>

// Set when the installation or the running game was modified; never cleared in a run.
extern bool GameModified;

constexpr const char* CHECKSUM_FILE = "Checksum";

struct TGuardedFolder {
    const char* caption; // shown on the loading screen while the folder is read
    const char* folder;
};
constexpr TGuardedFolder GUARDED_FOLDERS[] = {
    {"Check Level", "Data\\Level"},    {"Check Enemies", "Data\\Enemy"},
    {"Check Shields", "Data\\Shield"}, {"Check Ships", "Data\\Ships"},
    {"Check Weapons", "Data\\Weapon"}, {"Check KIScripts", "Data\\KIScripts"},
    {"Check Enemy GFX", "Gfx\\Enemy"}, {"Check Boni GFX", "Gfx\\Boni"},
};

// Appends the digest of each file below the folder, depth first in listing order. Only
// contents and their order count, not names, sizes or dates. Missing or unreadable files
// and folders add nothing.
void AddFolderDigests(const std::string& folder, std::string& fingerprint);

// The digest of the whole installation below root ("" is the working directory), as
// "Checksum" holds it. onFolder is told each guarded folder's caption before it is read.
std::string DataDigest(const std::string& root = "",
                       const std::function<void(const std::string& caption)>& onFolder = {});

// The start-up check: a missing "Checksum" shows a notice and sets GameModified, a
// different one sets it silently.
void CheckDataFiles(const std::function<void(const std::string& caption)>& onFolder = {});
