/*
 * Computes the data fingerprint by walking each guarded folder depth first, appending the hex MD5
 * of every readable file to one string, and hashing that string once more. CheckDataFiles compares
 * the result with the text stored in the checksum file and can only set GameModified, never clear
 * it.
 */
#include "app/Fingerprint.h"

#include "app/Md5.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"

bool GameModified = false;

namespace {

// Far beyond any real installation. They only keep folders that link back to their own
// parents from running the fingerprint (nearly) forever.
constexpr int MAX_FOLDER_DEPTH = 32;
constexpr int MAX_FOLDERS = 4096;

struct TWalkBudget {
    // The budget is shared by reference through one whole walk, so it caps all folders visited
    // together, while the depth caps nesting.
    int foldersLeft = MAX_FOLDERS;
};

void AddDigests(const std::string& folder, std::string& fingerprint, int depth, TWalkBudget& budget) {
    // A folder past either limit contributes nothing, not even its own files.
    if (depth > MAX_FOLDER_DEPTH || budget.foldersLeft <= 0) return;
    --budget.foldersLeft;
    for (const std::string& entry : ListFolder(folder)) {
        const std::string path = folder + "\\" + entry;
        switch (FileType(path)) {
        case FILETYPE_FILE: {
            std::string contents;
            if (ReadWholeFile(path, contents)) fingerprint += Md5Hex(contents);
            break;
        }
        case FILETYPE_DIR:
            AddDigests(path, fingerprint, depth + 1, budget);
            break;
        default:
            break;
        }
    }
}

} // namespace

void AddFolderDigests(const std::string& folder, std::string& fingerprint) {
    TWalkBudget budget;
    AddDigests(folder, fingerprint, 0, budget);
}

std::string DataDigest(const std::string& root, const std::function<void(const std::string&)>& onFolder) {
    std::string prefix = root;
    // A root of Game gains a trailing backslash; the empty root stays empty, so the paths stay
    // relative to the working directory.
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
    std::string fingerprint;
    for (const TGuardedFolder& guarded : GUARDED_FOLDERS) {
        if (onFolder) onFolder(guarded.caption);
        AddFolderDigests(prefix + guarded.folder, fingerprint);
    }
    return Md5Hex(fingerprint);
}

void CheckDataFiles(const std::function<void(const std::string&)>& onFolder) {
    const std::string digest = DataDigest("", onFolder);
    std::string stored;
    if (!ReadWholeFile(CHECKSUM_FILE, stored)) {
        Notify("Checksum gel\xF6scht, Game wurde modifiziert");
        GameModified = true;
    } else if (stored != digest) {
        GameModified = true;
    }
}
