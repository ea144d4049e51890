/*
 * Maps game paths onto host paths and opens, lists, reads and writes files there. Each function
 * taking a game path goes through HostPath, which turns backslashes into slashes, moves player
 * files into the folder set by KeepPlayerFilesIn, then matches each missing component against
 * folder listings ignoring ASCII case. Streams come in two kinds behind TStream: TFileStream over
 * an owned FILE*, and TMemoryStream over an owned byte string that drops writes.
 * WriteFileAtomically fills a unique temporary file beside the target, syncs it and renames it
 * over the target; SetAtomicWriteFailureAfter lets tests cut that write short.
 */
#include "platform/Files.h"

#include "platform/Diagnostics.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only ASCII letters fold; bytes above 127 keep their case, so accented Latin-1 letters in two
// spellings never match.
unsigned char LowerByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerByte(a[i]) != LowerByte(b[i])) return false;
    return true;
}

// The one order of folder entries on every machine: ASCII case folded first, then the plain
// bytes, so "A" and "a" still come in a fixed order.
bool FolderOrder(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = LowerByte(a[i]);
        const unsigned char y = LowerByte(b[i]);
        if (x != y) return x < y;
    }
    // When one name is a prefix of the other, ignoring case, the shorter comes first, e.g. "map"
    // before "Map2".
    if (a.size() != b.size()) return a.size() < b.size();
    // Only names equal ignoring case reach here; plain byte order puts capitals first, e.g. "A"
    // (65) before "a" (97).
    return a < b;
}

// Any kind of entry counts; stat follows links, so a link to nothing counts as absent.
bool Exists(const std::string& hostPath) {
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0;
}

std::vector<std::string> EntryNames(const std::string& hostFolder) {
    std::vector<std::string> names;
    // An empty folder means the working folder, matching Join, which gives the bare name for an
    // empty folder.
    DIR* folder = opendir(hostFolder.empty() ? "." : hostFolder.c_str());
    if (!folder) return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
    // Where entries differ only in case, HostPath's search takes the first in this order, e.g.
    // "Data" before "data", the same on every machine.
    std::sort(names.begin(), names.end(), FolderOrder);
    return names;
}

// Join("saves", "a") and Join("saves/", "a") both give "saves/a"; Join("", "a") gives "a".
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Opens a regular file for reading. Folders, pipes and devices are refused: reading a
// pipe named like a data file must not block the game.
int OpenRegularFile(const std::string& hostPath) {
    // O_NONBLOCK keeps open from waiting for a writer when the path is a pipe; it is cleared once
    // the file is known to be regular.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// One line from a byte source; next() gives the next byte or -1 at the end.
template <class TNextByte> std::string ReadLineFrom(TNextByte next) {
    std::string line;
    // Stops at a line feed, a NUL or the end, and drops carriage returns anywhere, so "ab\r\n"
    // gives "ab"; the end of the data and a blank line both give "".
    for (int c = next(); c >= 0 && c != '\n' && c != '\0'; c = next())
        if (c != '\r') line += static_cast<char>(c);
    return line;
}

// Owns its FILE* and closes it on destruction; copying is deleted so the file is never closed
// twice.
class TFileStream final : public TStream {
public:
    TFileStream(FILE* file, bool writable) : file(file), writable(writable) {}
    ~TFileStream() override { Close(); }
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::string ReadLine() override {
        if (!file) return {};
        return ReadLineFrom([this] {
            const int c = getc_unlocked(file);
            return c == EOF ? -1 : c;
        });
    }
    // Lines are written with CR LF, which ReadLine strips back off.
    void WriteLine(const std::string& text) override { WriteBytes(text + "\r\n"); }
    std::string ReadBytes(int64_t count) override {
        // The count is clamped to the bytes left by Size, so a negative or huge count never
        // allocates more; a short fread shrinks the result.
        const int64_t available = std::max<int64_t>(Size() - Pos(), 0);
        std::string bytes(static_cast<size_t>(std::clamp<int64_t>(count, 0, available)), '\0');
        if (bytes.empty()) return bytes;
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        return bytes;
    }
    void WriteBytes(const std::string& bytes) override {
        if (file && writable) std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    bool Eof() override {
        if (!file) return true;
        // A writable stream compares its position with Size, which flushes first so buffered
        // writes count; a read stream peeks one byte and pushes it back.
        if (writable) return Pos() >= Size();
        const int c = getc_unlocked(file);
        if (c == EOF) return true;
        ungetc(c, file);
        return false;
    }
    int64_t Pos() override { return file ? static_cast<int64_t>(ftello(file)) : 0; }
    void Seek(int64_t pos) override {
        // Negative positions become 0; positions past the end are passed to fseeko as they are.
        if (file) fseeko(file, static_cast<off_t>(std::max<int64_t>(pos, 0)), SEEK_SET);
    }
    int64_t Size() override {
        if (!file) return 0;
        if (writable) std::fflush(file);
        struct stat info;
        return fstat(fileno(file), &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
    }
    // Closing twice does nothing; afterwards the stream reads nothing and reports position 0 and
    // end of file.
    void Close() override {
        if (file) std::fclose(file);
        file = nullptr;
    }

private:
    FILE* file;
    bool writable;
};

class TMemoryStream final : public TStream {
public:
    explicit TMemoryStream(std::string bytes) : bytes(std::move(bytes)) {}

    std::string ReadLine() override {
        return ReadLineFrom(
            [this] { return pos < bytes.size() ? static_cast<unsigned char>(bytes[pos++]) : -1; });
    }
    void WriteLine(const std::string&) override {}
    std::string ReadBytes(int64_t count) override {
        // pos never exceeds the size (Seek clamps, reads advance at most to the end), so substr
        // always gets a valid start.
        const size_t n = static_cast<size_t>(std::clamp<int64_t>(count, 0, Size() - Pos()));
        const std::string result = bytes.substr(pos, n);
        pos += n;
        return result;
    }
    void WriteBytes(const std::string&) override {}
    bool Eof() override { return pos >= bytes.size(); }
    int64_t Pos() override { return static_cast<int64_t>(pos); }
    void Seek(int64_t target) override { pos = static_cast<size_t>(std::clamp<int64_t>(target, 0, Size())); }
    int64_t Size() override { return static_cast<int64_t>(bytes.size()); }
    // Closing empties the stream, so later reads give nothing.
    void Close() override {
        bytes.clear();
        pos = 0;
    }

private:
    std::string bytes;
    size_t pos = 0;
};

// -1 writes everything; any other value makes WriteAll stop after that many bytes and report
// failure.
int64_t atomicWriteFailureAfter = -1;

// Writes everything or reports failure; the test hook cuts the write short as a full disk
// or a crash would.
bool WriteAll(int fd, const std::string& bytes) {
    size_t limit = bytes.size();
    // E.g. 10 bytes with a limit of 4: four bytes go out, then false comes back because 4 differs
    // from 10.
    if (atomicWriteFailureAfter >= 0) limit = std::min(limit, static_cast<size_t>(atomicWriteFailureAfter));
    size_t done = 0;
    while (done < limit) {
        const ssize_t written = write(fd, bytes.data() + done, limit - done);
        // Interrupted writes are retried; a write of zero bytes counts as failure so the loop
        // cannot spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return limit == bytes.size();
}

// Makes the rename itself durable; a failure here does not make the write fail.
void SyncFolderOf(const std::string& hostPath) {
    const size_t slash = hostPath.rfind('/');
    // The folder keeps its slash: "saves/slot.dat" syncs "saves/"; a bare name syncs the working
    // folder.
    const std::string folder = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The player's files of the installed layout (KeepPlayerFilesIn).
struct {
    // Only the first component of a game path is compared with names, ignoring ASCII case: with
    // "Saves" listed, "saves/slot1.dat" moves into folder, "data/saves" does not.
    bool apart = false;
    std::string folder;
    std::vector<std::string> names;
} playerFiles;

bool IsPlayerFile(const std::string& path) {
    if (!playerFiles.apart) return false;
    const std::string first = path.substr(0, path.find('/'));
    return std::any_of(playerFiles.names.begin(), playerFiles.names.end(),
                       [&](const std::string& name) { return EqualIgnoringCase(first, name); });
}

} // namespace

// Replaces any earlier setting; an empty hostFolder gives player files no host path at all.
void KeepPlayerFilesIn(const std::string& hostFolder, const std::vector<std::string>& names) {
    playerFiles.apart = true;
    playerFiles.folder = hostFolder;
    playerFiles.names = names;
}

void KeepPlayerFilesBesideTheGame() {
    playerFiles = {};
}

std::string HostPath(const std::string& gamePath) {
    std::string path = gamePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (IsPlayerFile(path)) {
        // A player file with no folder maps to an empty host path, which ListFolder and
        // WriteFileAtomically refuse.
        if (playerFiles.folder.empty()) return {};
        path = Join(playerFiles.folder, path);
    }
    // Paths that already exist as written come back unchanged, with no folder scan.
    if (path.empty() || Exists(path)) return path;

    // Walk the components; the first one that matches nothing, even ignoring case, and
    // everything after it stay as written (a new file keeps the name the game gave it).
    std::string resolved;
    size_t pos = 0;
    // An absolute path starts from "/", so Join("/", "x") gives "/x".
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // The bound includes the end so a trailing slash yields a final empty component, which keeps
    // the slash in the result.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(pos, end - pos);
        std::string candidate = Join(resolved, component);
        // Empty, "." and ".." components stay as written; others are looked up only when the exact
        // spelling is missing.
        if (!component.empty() && component != "." && component != ".." && !Exists(candidate)) {
            const std::vector<std::string> names = EntryNames(resolved);
            const auto match = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
                return EqualIgnoringCase(name, component);
            });
            // E.g. "Levels/New.lvl" with a folder "levels" holding no such file gives
            // "levels/New.lvl".
            if (match == names.end()) return Join(resolved, path.substr(pos));
            candidate = Join(resolved, *match);
        }
        resolved = candidate;
        pos = end + 1;
    }
    return resolved;
}

TStreamPtr OpenRead(const std::string& path) {
    const int fd = OpenRegularFile(HostPath(path));
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    return std::make_shared<TFileStream>(file, false);
}

TStreamPtr OpenWrite(const std::string& path) {
    // The "e" flag opens with close-on-exec; the target is truncated at once, so a failed write
    // leaves it damaged, unlike WriteFileAtomically.
    FILE* file = std::fopen(HostPath(path).c_str(), "wbe");
    if (!file) return nullptr;
    return std::make_shared<TFileStream>(file, true);
}

TStreamPtr OpenMemory(const std::string& bytes) {
    return std::make_shared<TMemoryStream>(bytes);
}

int FileType(const std::string& path) {
    struct stat info;
    // Pipes, devices and other non-regular entries report FILETYPE_NONE.
    if (stat(HostPath(path).c_str(), &info) != 0) return FILETYPE_NONE;
    if (S_ISDIR(info.st_mode)) return FILETYPE_DIR;
    return S_ISREG(info.st_mode) ? FILETYPE_FILE : FILETYPE_NONE;
}

int64_t FileSize(const std::string& path) {
    struct stat info;
    if (stat(HostPath(path).c_str(), &info) != 0) return -1;
    // -1 for a missing path, 0 for folders and other non-regular entries.
    return S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
}

std::vector<std::string> ListFolder(const std::string& path) {
    const std::string host = HostPath(path);
    // An empty host path gives no entries rather than the working folder's.
    if (host.empty()) return {};
    return EntryNames(host);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = OpenRegularFile(HostPath(path));
    if (fd < 0) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // A read error clears what was read, so the caller never sees partial content.
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool CreateFolder(const std::string& path) {
    const std::string host = HostPath(path);
    if (mkdir(host.c_str(), 0777) == 0) return true;
    // An existing folder counts as success; an existing file of that name does not.
    return errno == EEXIST && FileType(path) == FILETYPE_DIR;
}

bool DeleteFile(const std::string& path) {
    return unlink(HostPath(path).c_str()) == 0;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string host = HostPath(path);
    // No host path: the temporary file would otherwise land in the working folder.
    if (host.empty()) return false;
    // The process id keeps names apart between processes and the serial within one; an existing
    // name is retried up to 100 times.
    static unsigned serial = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = host + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Errors other than an existing name end the attempts at once.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        DebugLog("Cannot create a temporary file beside " + path);
        return false;
    }
    // The data is synced before the rename, so the new name never points at unwritten content.
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // close runs even after a failed write, and its own error also fails the write.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), host.c_str()) == 0;
    if (!ok) {
        // On failure the temporary file goes and the target keeps its old content.
        unlink(temp.c_str());
        DebugLog("Cannot write " + path);
        return false;
    }
    SyncFolderOf(host);
    return true;
}

void SetAtomicWriteFailureAfter(int64_t bytes) {
    atomicWriteFailureAfter = bytes;
}
