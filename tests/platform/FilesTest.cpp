/*
 * Tests the file layer: streams that read lines the same way from files and memory, writing with
 * CR LF line ends, a fixed folder listing order, case-insensitive backslash game paths mapped onto
 * the host tree, and whole-file replacement under simulated write failures. Every test works
 * inside a TTempFolder, whose Write and Read helpers put files in place and check them while the
 * calls under test use the same relative paths. STREAM_KINDS runs each stream test once per kind
 * of stream.
 */
#include "platform/Files.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

// Both kinds of stream must behave alike: the loaders are tested on memory streams.
const struct {
    const char* name;
    // File streams write the bytes to stream.txt in the test folder and open it; memory streams
    // wrap the bytes and ignore the folder.
    std::function<TStreamPtr(const TTempFolder&, const std::string&)> open;
} STREAM_KINDS[] = {
    {"file",
     [](const TTempFolder& folder, const std::string& bytes) {
         folder.Write("stream.txt", bytes);
         return OpenRead("stream.txt");
     }},
    {"memory", [](const TTempFolder&, const std::string& bytes) { return OpenMemory(bytes); }},
};

// Relies on Eof turning true right after the last line, with or without a final line end.
std::vector<std::string> AllLines(TStream& stream) {
    std::vector<std::string> lines;
    while (!stream.Eof()) lines.push_back(stream.ReadLine());
    return lines;
}

TEST(FilesTest, LineEndsCrLfLfAndNulGiveTheSameLines) {
    TTempFolder folder;
    const std::vector<std::string> expected = {"Speed=4", "", "Name=G\xF6tz", "last"};
    // All four must give the same four lines: a final line end adds no empty line, NUL ends a line
    // like CR LF or LF, a lone CR inside a line is dropped, and the byte above 0x7F passes
    // through. The s suffix keeps the NULs in the string.
    const std::string contents[] = {
        "Speed=4\r\n\r\nName=G\xF6tz\r\nlast\r\n",
        "Speed=4\n\nName=G\xF6tz\nlast",
        "Speed=4\0\0Name=G\xF6tz\0last\0"s,
        "Spe\red=4\r\n\nName=G\xF6tz\r\nlast\r",
    };
    for (const auto& kind : STREAM_KINDS) {
        for (const std::string& bytes : contents) {
            const TStreamPtr stream = kind.open(folder, bytes);
            ASSERT_TRUE(stream) << kind.name;
            EXPECT_EQ(AllLines(*stream), expected) << kind.name << ": " << bytes;
            EXPECT_EQ(stream->ReadLine(), "") << "reading past the end gives empty lines";
        }
    }
}

TEST(FilesTest, PositionSeekAndEndOfFileRoundTrip) {
    TTempFolder folder;
    for (const auto& kind : STREAM_KINDS) {
        SCOPED_TRACE(kind.name);
        const TStreamPtr stream = kind.open(folder, "one\r\ntwo\r\nthree");
        // 3 + 2 + 3 + 2 + 5 bytes give 15, and the first CR LF ends at 5.
        EXPECT_EQ(stream->Size(), 15);
        EXPECT_EQ(stream->ReadLine(), "one");
        const int64_t second = stream->Pos();
        EXPECT_EQ(second, 5);
        EXPECT_EQ(stream->ReadLine(), "two");
        EXPECT_EQ(stream->ReadLine(), "three");
        EXPECT_TRUE(stream->Eof());
        stream->Seek(second);
        EXPECT_FALSE(stream->Eof());
        EXPECT_EQ(stream->ReadLine(), "two");
        // A negative seek lands on 0.
        stream->Seek(-7);
        EXPECT_EQ(stream->Pos(), 0);
        EXPECT_EQ(stream->ReadBytes(3), "one");
        // A negative count reads nothing; a count past the end reads only the 3 bytes from
        // position 12.
        EXPECT_EQ(stream->ReadBytes(-1), "");
        stream->Seek(12);
        EXPECT_EQ(stream->ReadBytes(1000000000000), "ree");
        EXPECT_TRUE(stream->Eof());
        // After Close the stream reports end of file and reads empty lines.
        stream->Close();
        EXPECT_TRUE(stream->Eof());
        EXPECT_EQ(stream->ReadLine(), "");
    }
}

TEST(FilesTest, WrittenLinesEndInCrLfAndKeepEightBitBytes) {
    TTempFolder folder;
    TStreamPtr out = OpenWrite("Out.txt");
    ASSERT_TRUE(out);
    out->WriteLine("SFX=0.20");
    out->WriteLine("");
    out->WriteBytes("gel\xF6scht\0!"s);
    // WriteLine adds CR LF, giving 8 + 2 and 0 + 2 bytes, and WriteBytes adds its 10 bytes, NUL
    // included, with no line end.
    EXPECT_EQ(out->Pos(), 10 + 2 + 10);
    EXPECT_EQ(out->Size(), 22);
    out->Close();
    EXPECT_EQ(folder.Read("Out.txt"), "SFX=0.20\r\n\r\ngel\xF6scht\0!"s);

    // Writing again truncates.
    out = OpenWrite("Out.txt");
    out->WriteLine("x");
    // Dropping the stream without Close still leaves its line in the file.
    out.reset();
    EXPECT_EQ(folder.Read("Out.txt"), "x\r\n");
}

TEST(FilesTest, HugeLinesAndNulBytesReadCompletely) {
    TTempFolder folder;
    const std::string line(10 * 1024 * 1024, 'x');
    for (const auto& kind : STREAM_KINDS) {
        // A 10 MiB line, a CR LF, then xxx, a NUL and tail.
        const TStreamPtr stream = kind.open(folder, line + "\r\n" + line.substr(0, 3) + "\0tail"s);
        EXPECT_EQ(stream->ReadLine().size(), line.size()) << kind.name;
        EXPECT_EQ(stream->ReadLine(), "xxx");
        EXPECT_EQ(stream->ReadLine(), "tail");
        EXPECT_TRUE(stream->Eof());
    }
}

TEST(FilesTest, FolderListingHasOneFixedOrder) {
    TTempFolder folder;
    for (const char* name : {"b", "A", "a", "_x", "B2", "\xE4", "Z"}) folder.Write("List/"s + name, "");
    folder.Write("List/Sub/inner", "");
    // The expected order sorts names as if lower-cased, puts A before a when they tie, a shorter
    // prefix first, and the byte above 0x7F after all ASCII names; the subfolder is listed but not
    // its contents.
    const std::vector<std::string> expected = {"_x", "A", "a", "b", "B2", "Sub", "Z", "\xE4"};
    EXPECT_EQ(ListFolder("List"), expected);
    // Folder lookups ignore case and a trailing backslash.
    EXPECT_EQ(ListFolder("list\\"), expected);
    EXPECT_TRUE(ListFolder("Missing").empty());
    EXPECT_TRUE(ListFolder("List\\b").empty()) << "a file is not a folder";
}

TEST(FilesTest, GamePathsMapBackslashesAndCase) {
    TTempFolder folder;
    folder.Write("Data/Level/Pre.lv", "12345");
    const struct {
        const char* gamePath;
        const char* host;
        int type;
        int64_t size;
    } cases[] = {
        {"Data\\Level\\Pre.lv", "Data/Level/Pre.lv", FILETYPE_FILE, 5},
        {"DATA\\level\\pre.LV", "Data/Level/Pre.lv", FILETYPE_FILE, 5},
        {"data\\LEVEL", "Data/Level", FILETYPE_DIR, 0},
        {"Data\\Level\\Missing.lv", "Data/Level/Missing.lv", FILETYPE_NONE, -1},
        {"daTa\\Nowhere\\pre.lv", "Data/Nowhere/pre.lv", FILETYPE_NONE, -1},
        {".\\data\\level\\pre.lv", "./Data/Level/Pre.lv", FILETYPE_FILE, 5},
    };
    // HostPath turns backslashes into slashes and gives each existing part its real spelling,
    // keeping the given spelling for parts that don't exist, as in Missing.lv and Nowhere/pre.lv;
    // missing paths have size -1 and folders 0.
    for (const auto& c : cases) {
        EXPECT_EQ(HostPath(c.gamePath), c.host);
        EXPECT_EQ(FileType(c.gamePath), c.type) << c.gamePath;
        EXPECT_EQ(FileSize(c.gamePath), c.size) << c.gamePath;
    }
    const TStreamPtr in = OpenRead("DATA\\LEVEL\\PRE.LV");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "12345");

    // A new file goes into the existing folder and keeps the name it was given.
    const TStreamPtr out = OpenWrite("data\\level\\New.Lv");
    ASSERT_TRUE(out);
    out->WriteLine("n");
    out->Close();
    EXPECT_EQ(folder.Read("Data/Level/New.Lv"), "n\r\n");
}

TEST(FilesTest, OnlyRegularFilesOpenForReading) {
    TTempFolder folder;
    folder.Write("Dir/file", "abc");
    std::string bytes = "stale";
    EXPECT_FALSE(OpenRead("Dir"));
    // A failed read empties the output string.
    EXPECT_FALSE(ReadWholeFile("Dir", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(OpenRead("Nope"));
    EXPECT_FALSE(ReadWholeFile("Nope", bytes));
    EXPECT_TRUE(ReadWholeFile("dir\\FILE", bytes));
    EXPECT_EQ(bytes, "abc");

    EXPECT_TRUE(CreateFolder("Dir\\New"));
    EXPECT_TRUE(CreateFolder("dir\\new")) << "an existing folder counts as created";
    EXPECT_EQ(FileType("Dir/New"), FILETYPE_DIR);
    // Deleting ignores case too; deleting a second time fails.
    EXPECT_TRUE(DeleteFile("DIR\\File"));
    EXPECT_EQ(FileType("Dir/file"), FILETYPE_NONE);
    EXPECT_FALSE(DeleteFile("Dir\\file"));
}

TEST(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    TTempFolder folder;
    folder.Write("Save/Savegame.txt", "old contents");

    ASSERT_TRUE(WriteFileAtomically("save\\Savegame.txt", "new contents\r\n"));
    EXPECT_EQ(folder.Read("Save/Savegame.txt"), "new contents\r\n");

    // A write that breaks off part-way (full disk, crash) leaves the old file and no
    // temporary file behind.
    for (const int64_t failAfter : {0, 3, 13}) {
        // Each failure point stops the write after that many of the 16 bytes; the old file must
        // stay whole and no extra file may be left in Save.
        SetAtomicWriteFailureAfter(failAfter);
        EXPECT_FALSE(WriteFileAtomically("Save\\Savegame.txt", "replacement text")) << failAfter;
        // -1 turns the simulated failure off again.
        SetAtomicWriteFailureAfter(-1);
        EXPECT_EQ(folder.Read("Save/Savegame.txt"), "new contents\r\n");
        EXPECT_EQ(ListFolder("Save"), std::vector<std::string>{"Savegame.txt"});
    }
    // A write shorter than the failure point completes.
    SetAtomicWriteFailureAfter(100);
    EXPECT_TRUE(WriteFileAtomically("Save\\Savegame.txt", "short"));
    SetAtomicWriteFailureAfter(-1);
    EXPECT_EQ(folder.Read("Save/Savegame.txt"), "short");

    // Empty contents still create a zero-size file.
    EXPECT_TRUE(WriteFileAtomically("Fresh.txt", ""));
    EXPECT_EQ(FileSize("Fresh.txt"), 0);
    // The target folder is not created, so the write fails.
    EXPECT_FALSE(WriteFileAtomically("NoSuchFolder\\File.txt", "x"));
}

} // namespace
