/*
 * Checks the stream helpers for settings files. ReadIniValue scans lines from the current position
 * for key=value, optionally wrapping to the start. FindLineContaining looks for a line holding a
 * given text, and PathOfFile cuts a backslash path after its last backslash. TCountingStream
 * counts ReadLine calls, so each lookup is held to the lines it reads and the position it leaves;
 * lookups in one case share a stream.
 */
#include "app/IniReader.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the lines a search reads, to hold the reader to one line per key read in order.
class TCountingStream final : public TStream {
public:
    // Every other call goes straight to the memory stream, so positions are real byte offsets.
    explicit TCountingStream(const std::string& bytes) : inner(OpenMemory(bytes)) {}
    std::string ReadLine() override {
        ++linesRead;
        return inner->ReadLine();
    }
    void WriteLine(const std::string& text) override { inner->WriteLine(text); }
    std::string ReadBytes(int64_t count) override { return inner->ReadBytes(count); }
    void WriteBytes(const std::string& bytes) override { inner->WriteBytes(bytes); }
    bool Eof() override { return inner->Eof(); }
    int64_t Pos() override { return inner->Pos(); }
    void Seek(int64_t pos) override { inner->Seek(pos); }
    int64_t Size() override { return inner->Size(); }
    void Close() override { inner->Close(); }

    int linesRead = 0;

private:
    TStreamPtr inner;
};

// The lines end at byte offsets 8, 18, 29, 40 and 49, which are the positions expected after a
// match.
const std::string SHIP = "[Ship]\r\n"
                         "Name=Fly\r\n"
                         "Speed=4=5\r\n"
                         "SFX = 0.5\r\n"
                         "Armor=3\r\n";

struct TLookup {
    const char* key;
    bool wrap;
    const char* value;
    int linesRead; // by this lookup alone
    // This is where the stream stands afterwards: just past the matching line, or where the search
    // began when nothing matched.
    int64_t posAfter;
};

struct TSearchCase {
    const char* name;
    std::string file;
    std::vector<TLookup> lookups; // run one after the other on the same stream
};

TEST(IniReaderTest, ReadIniValueStreamsThroughTheFile) {
    // Traced from 0, "name" reads [Ship] and Name (2 lines, ending at 18), "speed" reads one more
    // (29), and "armor" reads SFX and Armor (49). A key that is not found returns "0".
    const TSearchCase cases[] = {
        {"keys in file order cost one line each",
         SHIP,
         {{"name", true, "Fly", 2, 18}, {"speed", true, "4=5", 1, 29}, {"armor", true, "3", 2, 49}}},
        {"case does not matter, the rest of the value keeps its '='",
         SHIP,
         {{"SPEED", true, "4=5", 3, 29}, {"NaMe", true, "Fly", 4, 18}}},
        {"an earlier key is found through the wrap-around",
         SHIP,
         {{"armor", true, "3", 5, 49}, {"name", true, "Fly", 3, 18}}},
        {"without wrap an earlier key is missing",
         SHIP,
         {{"armor", true, "3", 5, 49}, {"name", false, "0", 1, 49}}},
        {"a missing key reads every line once and returns to where the search began",
         SHIP,
         {{"speed", true, "4=5", 3, 29}, {"shield", true, "0", 5, 29}}},
        {"blanks are part of the key", SHIP, {{"SFX", true, "0", 5, 0}, {"sfx ", true, " 0.5", 4, 40}}},
        {"lines without '=' never match a non-empty key",
         "[Ship]\r\nSpeed\r\n\r\nSpeed 4\r\n",
         {{"speed", true, "0", 4, 0}, {"[ship]", true, "0", 4, 0}}},
        {"LF line ends and a last line without line end",
         "A=1\nB=2\nC=3",
         {{"c", true, "3", 3, 11}, {"a", true, "1", 2, 4}}},
        {"the first match wins",
         "Key=first\r\nKey=second\r\n",
         {{"key", true, "first", 1, 11}, {"key", true, "second", 1, 23}, {"key", true, "first", 2, 11}}},
        {"an empty file", "", {{"key", true, "0", 1, 0}}},
    };
    for (const TSearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = std::make_shared<TCountingStream>(c.file);
        for (const TLookup& lookup : c.lookups) {
            SCOPED_TRACE(lookup.key);
            stream->linesRead = 0;
            // The value comes back as text. A missing key gives "0", not an empty string.
            EXPECT_EQ(ReadIniValue(stream, lookup.key, lookup.wrap), lookup.value);
            EXPECT_EQ(stream->linesRead, lookup.linesRead);
            EXPECT_EQ(stream->Pos(), lookup.posAfter);
        }
    }
}

TEST(IniReaderTest, FindLineContaining) {
    const std::string save = "Name=Kim\r\n<PLAYER>\r\nShip=Fly\r\n<NEXTLEVELS>\r\nPre.lv\r\n";
    const TStreamPtr stream = OpenMemory(save);
    EXPECT_EQ(FindLineContaining(stream, "<NEXTLEVELS>", false), "<NEXTLEVELS>");
    EXPECT_EQ(FindLineContaining(stream, "<PLAYER>", false), "") << "no wrap-around";
    // A miss without wrap-around leaves the stream at its end.
    EXPECT_EQ(stream->Pos(), static_cast<int64_t>(save.size()));
    EXPECT_EQ(FindLineContaining(stream, "PLAY", true), "<PLAYER>") << "part of a line, with wrap-around";
    EXPECT_EQ(FindLineContaining(stream, "player", true), "") << "case-sensitive";
    // A null stream gives "" here but "0" from ReadIniValue.
    EXPECT_EQ(FindLineContaining(nullptr, "x", true), "");
    EXPECT_EQ(ReadIniValue(nullptr, "x", true), "0");
}

TEST(IniReaderTest, PathOfFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"Data\\Ships\\X\\Ini.txt", "Data\\Ships\\X\\"},
        {"Ini.txt", ""},
        {"", ""},
        {"\\", "\\"},
        {"Data\\Level\\", "Data\\Level\\"},
        {"Data/Ships/Ini.txt", ""},
    };
    // Only backslashes separate folders, and the result keeps the last one. A path with only
    // forward slashes gives "".
    for (const auto& [path, folder] : cases) EXPECT_EQ(PathOfFile(path), folder) << path;
}

} // namespace
