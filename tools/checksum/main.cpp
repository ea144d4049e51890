// orvanta3-stamp <game folder>: writes the folder's data fingerprint into its "Checksum"
// file, so that a freshly built or installed game counts as unmodified.
#include "app/Fingerprint.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        PrintLine("usage: orvanta3-stamp <game folder>");
        return 2;
    }
    std::string root = argv[1];
    if (!root.empty() && root.back() != '/' && root.back() != '\\') root += '/';
    if (FileType(root) != FILETYPE_DIR) {
        PrintLine("orvanta3-stamp: " + root + " is not a folder");
        return 1;
    }
    const std::string digest = DataDigest(root);
    if (!WriteFileAtomically(root + CHECKSUM_FILE, digest)) {
        PrintLine("orvanta3-stamp: cannot write " + root + CHECKSUM_FILE);
        return 1;
    }
    PrintLine(root + CHECKSUM_FILE + ": " + digest);
    return 0;
}
