// Files and folders. Paths are relative to the game folder and written with "\"; they are
// mapped to the host's separator, and a path that does not exist as written is resolved
// component by component without regard to case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStream {
public:
    virtual ~TStream() = default;
    // Bytes up to LF or NUL; CR bytes are dropped; empty at the end of the file.
    virtual std::string ReadLine() = 0;
    virtual void WriteLine(const std::string& text) = 0; // text + CR LF
    virtual std::string ReadBytes(int64_t count) = 0;
    virtual void WriteBytes(const std::string& bytes) = 0;
    virtual bool Eof() = 0;
    virtual int64_t Pos() = 0;
    virtual void Seek(int64_t pos) = 0;
    virtual int64_t Size() = 0;
    virtual void Close() = 0;
};
using TStreamPtr = std::shared_ptr<TStream>;

TStreamPtr OpenRead(const std::string& path);
TStreamPtr OpenWrite(const std::string& path); // creates or truncates
// A read stream over text already in memory (used by tests and fuzzers).
TStreamPtr OpenMemory(const std::string& bytes);

constexpr int FILETYPE_NONE = 0;
constexpr int FILETYPE_FILE = 1;
constexpr int FILETYPE_DIR = 2;
int FileType(const std::string& path);
int64_t FileSize(const std::string& path); // -1 when missing
// Entry names without "." and "..", sorted by byte value after ASCII lower-casing (ties by
// plain byte value), so every machine lists a folder in the same order. Empty when missing.
std::vector<std::string> ListFolder(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool CreateFolder(const std::string& path);
bool DeleteFile(const std::string& path);

// Writes the file so that it is always either the complete old or the complete new
// version: a temporary file in the same folder, flushed, then renamed over the old one.
// Returns false (old file untouched) when anything fails.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// Test hook: makes the next atomic writes fail after writing this many bytes (-1: off).
void SetAtomicWriteFailureAfter(int64_t bytes);

// The host path for a game path ("\" mapped, case resolved). Exposed for tools and tests.
std::string HostPath(const std::string& gamePath);

// The installed layout keeps the player's own files apart from the game's data: a game path
// whose first component is one of the names (compared without regard to case) lies in the
// player's folder instead of the working folder. With an empty folder such paths lie
// nowhere: every operation on them fails, and nothing of the player's lands among the
// data. Until this is called, every path is relative to the working folder.
void KeepPlayerFilesIn(const std::string& hostFolder, const std::vector<std::string>& names);
void KeepPlayerFilesBesideTheGame(); // undoes it (tests)
