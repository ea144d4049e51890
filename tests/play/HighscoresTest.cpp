// The highscore list: its order and cut, the file with its check lines, the penalties for
// edited files, and how the list is drawn.
#include "play/Highscores.h"
#include "TestSupport.h"
#include "app/Fingerprint.h"
#include "app/Md5.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// One list entry as the tests compare it. The defaulted == lets a whole list be checked in one
// EXPECT_EQ, and highlighted defaults to false so most initialisers can leave it out.
struct TEntry {
    std::string name;
    int32_t points;
    bool highlighted = false;
    bool operator==(const TEntry&) const = default;
};

// Lets gtest print entries readably when a list comparison fails.
std::ostream& operator<<(std::ostream& out, const TEntry& entry) {
    return out << '{' << entry.name << ", " << entry.points << (entry.highlighted ? ", highlighted}" : "}");
}

// A name and its points line exactly as they stand in the file.
struct TRawEntry {
    std::string name;
    std::string points;
};

// A file whose check lines are made over the lines as written, the way a careful cheater
// would make them. With the points in plain decimal this is exactly what the game writes.
std::string FileOf(const std::vector<TRawEntry>& entries, const std::string& lineEnd = "\r\n") {
    // Each entry becomes three lines: the name, the points, and Md5Hex of name followed by points,
    // e.g. Md5Hex("Ada1200"). The end line follows, then the MD5 of all entry check strings
    // joined. An empty list gives just the end line and Md5Hex(""), the same file the load case
    // "the end line with the empty digest" uses.
    std::string text;
    std::string checks;
    for (const TRawEntry& entry : entries) {
        // The check is made over the points text as given, so "0300" gets a matching check line
        // and Load has to reject it on its own rule, not through the digest.
        const std::string check = Md5Hex(entry.name + entry.points);
        text += entry.name + lineEnd + entry.points + lineEnd + check + lineEnd;
        checks += check;
    }
    return text + "--[END]--" + lineEnd + Md5Hex(checks) + lineEnd;
}

// What a wiped file must equal byte for byte: the end line and the digest of nothing, with CRLF
// line ends.
const std::string EMPTY_LIST = FileOf({});
// Already in descending order, so loading and saving it changes nothing.
const std::vector<TRawEntry> TWO = {{"Ada", "1200"}, {"Bob", "300"}};

// Load's notices come out on stdout as "NOTICE: " plus the text converted from Latin-1 to UTF-8;
// LoadShowing captures that output so it can be compared with these strings.
std::string NoticeLine(const char* text) {
    return "NOTICE: " + Latin1ToUtf8(text) + "\n";
}
const std::string NO_NOTICE;
// Order matters: a file that can't be read to its digest line shows the truncation notice before
// the tamper notice.
const std::string BOTH_NOTICES =
    NoticeLine(HIGHSCORE_NOTICE_TRUNCATED) + NoticeLine(HIGHSCORE_NOTICE_TAMPERED);
const std::string TAMPER_NOTICE = NoticeLine(HIGHSCORE_NOTICE_TAMPERED);

// Replaces only the first occurrence. from must occur in text: find would return npos and replace
// would then throw std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Every test starts with an empty global list, HighscoreHalfWidth at 0, GameModified off and debug
// lines collected in log. TearDown undoes the injected write failure, the log sink and
// GameModified.
class Highscores : public testing::Test {
protected:
    // Load and Save find HIGHSCORE_FILE in this temporary folder, as every test here relies on.
    TTempFolder folder;
    std::vector<std::string> log;
    // Initialised when the fixture is constructed, before SetUp overwrites GameModified, so
    // TearDown can put back the value the test run had.
    bool wasModified = GameModified;

    void SetUp() override {
        THighscoreList::Clear();
        HighscoreHalfWidth = 0;
        GameModified = false;
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        THighscoreList::Clear();
        // -1 turns off the write failure that AnInterruptedSaveLeavesTheOldFileWhole injects, so
        // later tests write normally.
        SetAtomicWriteFailureAfter(-1);
        SetDebugLogSink({});
        GameModified = wasModified;
    }

    // Copies the global list in its current order into plain values that EXPECT_EQ can compare and
    // print.
    static std::vector<TEntry> Entries() {
        std::vector<TEntry> entries;
        for (const THighscorePtr& entry : *HighscoreEntries)
            entries.push_back({entry->name, entry->points, entry->highlighted});
        return entries;
    }
    // Load, returning what it showed in notice boxes.
    static std::string LoadShowing() {
        testing::internal::CaptureStdout();
        THighscoreList::Load();
        return testing::internal::GetCapturedStdout();
    }
    // Used to prove that Load and Save leave no temporary file beside the list.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Exact match on a whole logged line, not a substring search.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

// --- loading ---------------------------------------------------------------------------

struct TLoadCase {
    const char* what;
    std::string file;
    std::vector<TEntry> loaded;
    std::string notices;
    bool wiped; // the file is rewritten as an empty list; otherwise it stays as it was
};

TEST_F(Highscores, LoadAcceptsIntactFilesAndWipesEditedOrCutOnes) {
    const std::string two = FileOf(TWO);
    const std::vector<TEntry> twoLoaded = {{"Ada", 1200}, {"Bob", 300}};
    // "entries without the digest line" keeps everything up to the end line plus its CRLF (9
    // characters + 2 = 11) and drops only the final digest. The two 3 MiB cases (3 << 20 bytes)
    // differ in one way only: with an intact list in front the junk is ignored, and without one
    // the file is wiped.
    const std::vector<TLoadCase> cases = {
        {"an intact list", two, twoLoaded, NO_NOTICE, false},
        {"LF line ends", FileOf(TWO, "\n"), twoLoaded, NO_NOTICE, false},
        {"8-bit name, negative points",
         FileOf({{"J\xF6rg \xDF", "-5"}}),
         {{"J\xF6rg \xDF", -5}},
         NO_NOTICE,
         false},
        {"the end line with the empty digest", "--[END]--\r\n" + Md5Hex("") + "\r\n", {}, NO_NOTICE, false},
        {"an intact list, then junk past the first MiB", two + std::string(3 << 20, 'x'), twoLoaded,
         NO_NOTICE, false},
        {"an empty file", "", {}, BOTH_NOTICES, true},
        {"the end line alone", "--[END]--\r\n", {}, BOTH_NOTICES, true},
        {"entries without the digest line",
         two.substr(0, two.find("--[END]--") + 11),
         {},
         BOTH_NOTICES,
         true},
        {"cut inside an entry", "Ada\r\n1200\r\n", {}, BOTH_NOTICES, true},
        {"a points line with a leading zero",
         FileOf({{"Ada", "1200"}, {"Bob", "0300"}}),
         {},
         TAMPER_NOTICE,
         true},
        {"an edited name", Replaced(two, "Bob", "Rob"), {}, TAMPER_NOTICE, true},
        {"an edited score", Replaced(two, "\r\n300\r\n", "\r\n900\r\n"), {}, TAMPER_NOTICE, true},
        {"an edited entry check line",
         Replaced(two, Md5Hex("Ada1200"), Md5Hex("Ada1201")),
         {},
         TAMPER_NOTICE,
         true},
        {"garbage points", FileOf({{"Ada", "lots"}}), {}, TAMPER_NOTICE, true},
        {"points beyond 32 bits", FileOf({{"Ada", "99999999999"}}), {}, TAMPER_NOTICE, true},
        {"CR-only line ends", FileOf(TWO, "\r"), {}, BOTH_NOTICES, true},
        {"NUL bytes", std::string(4096, '\0'), {}, BOTH_NOTICES, true},
        {"a NUL byte inside a name", Replaced(two, "Ada", std::string("A\0da", 4)), {}, BOTH_NOTICES, true},
        {"a huge file", std::string(3 << 20, 'x'), {}, BOTH_NOTICES, true},
    };
    // Each case starts from a cleared list and a freshly written file, so entries from the
    // previous case can't leak into the next.
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        THighscoreList::Clear();
        folder.Write(HIGHSCORE_FILE, c.file);

        EXPECT_EQ(LoadShowing(), c.notices);
        EXPECT_EQ(Entries(), c.loaded);
        // A rejected file is rewritten as an empty list; an accepted one is left untouched,
        // including any junk after its digest.
        EXPECT_EQ(folder.Read(HIGHSCORE_FILE), c.wiped ? EMPTY_LIST : c.file);
        EXPECT_EQ(FolderNames(), std::vector<std::string>{HIGHSCORE_FILE}) << "no temporary file is left";
    }
}

// Load is not preceded by Clear here: an entry already in memory survives a missing file, and only
// a log line records the failed read.
TEST_F(Highscores, AMissingFileIsAFirstRun) {
    THighscoreList::Add("Kept", 10, false);
    EXPECT_EQ(LoadShowing(), NO_NOTICE);
    EXPECT_EQ(Entries(), (std::vector<TEntry>{{"Kept", 10}}));
    EXPECT_TRUE(FolderNames().empty()) << "nothing is written";
    EXPECT_TRUE(Logged("Failed to load Highscores.txt"));
}

// --- order, cut and the file written back ------------------------------------------------

TEST_F(Highscores, CompareOrdersHigherScoresFirst) {
    // Compare returns -1 when the left entry has more points, 1 when it has fewer, and 0 for equal
    // points whatever the highlight.
    const THighscorePtr a = THighscoreList::Add("A", 100, false);
    const THighscorePtr b = THighscoreList::Add("B", 100, true);
    const THighscorePtr c = THighscoreList::Add("C", 99, false);
    const struct {
        const THighscorePtr& left;
        const THighscorePtr& right;
        int expected;
    } cases[] = {{a, a, 0}, {a, b, 0}, {a, c, -1}, {c, a, 1}};
    for (const auto& k : cases)
        EXPECT_EQ(THighscoreList::Compare(*k.left, *k.right), k.expected) << k.left->name << k.right->name;
}

// Sort has to be stable: equal scores keep the order they were added in, so a new score sits below
// loaded ones of the same value.
TEST_F(Highscores, SortPutsEqualScoresInTheirOldOrder) {
    const struct {
        const char* what;
        std::vector<TEntry> added;
        std::vector<TEntry> sorted;
    } cases[] = {
        {"a new score equal to a loaded one",
         {{"Old", 500}, {"Top", 700}, {"New", 500, true}},
         {{"Top", 700}, {"Old", 500}, {"New", 500, true}}},
        {"a run of equal scores",
         {{"A", 100}, {"B", 100}, {"Best", 200}, {"C", 100}, {"Low", -3}},
         {{"Best", 200}, {"A", 100}, {"B", 100}, {"C", 100}, {"Low", -3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        THighscoreList::Clear();
        for (const TEntry& entry : c.added) THighscoreList::Add(entry.name, entry.points, entry.highlighted);
        EXPECT_TRUE(THighscoreList::Sort());
        EXPECT_EQ(Entries(), c.sorted);
    }
}

// Twelve entries in the file: all twelve load, Sort keeps the ten best, and the file that
// is written next holds those ten.
TEST_F(Highscores, TwelveEntriesAreCutToTen) {
    // The file order puts 30 first and 10 third. After sorting, 30 is the tenth best and 10 the
    // twelfth, so one checks the last kept place and the other the cut.
    std::vector<TRawEntry> file;
    for (const int points : {30, 120, 10, 110, 20, 100, 90, 80, 70, 60, 50, 40})
        file.push_back({"P" + IntToText(points), IntToText(points)});
    folder.Write(HIGHSCORE_FILE, FileOf(file));
    EXPECT_EQ(LoadShowing(), NO_NOTICE);
    ASSERT_EQ(HighscoreEntries->Count(), 12u);
    const THighscorePtr kept = HighscoreEntries->First();
    ASSERT_EQ(kept->points, 30);
    auto third = HighscoreEntries->begin();
    // Advances twice, to the third entry.
    ++ ++third;
    const THighscorePtr cut = *third;
    ASSERT_EQ(cut->points, 10);

    EXPECT_TRUE(THighscoreList::Sort());
    std::vector<TRawEntry> best;
    // 120 down to 30 in steps of 10: ten entries, the expected saved file.
    for (int points = 120; points >= 30; points -= 10)
        best.push_back({"P" + IntToText(points), IntToText(points)});
    EXPECT_EQ(HighscoreEntries->Count(), 10u);
    // The held pointers keep both objects alive after Sort; link.Linked tells whether each one is
    // still in the list.
    EXPECT_TRUE(kept->link.Linked());
    EXPECT_FALSE(cut->link.Linked()) << "entries past the tenth place leave the list";

    THighscoreList::Save();
    EXPECT_EQ(folder.Read(HIGHSCORE_FILE), FileOf(best));
}

// The block of lines is centred by half the widest line among the ten shown; characters
// without a glyph take no room.
TEST_F(Highscores, SortMeasuresTheWidestShownLine) {
    THighscoreList::Add("J\xF6rg", 12345, false); // "Jrg   12345": 11 glyphs
    THighscoreList::Add("Ada", 5, false);
    for (int i = 0; i < 9; ++i) THighscoreList::Add("P", 1000 + i, false);
    THighscoreList::Add("A very long name that is not shown", 1, true); // cut
    HighscoreHalfWidth = 999;
    EXPECT_TRUE(THighscoreList::Sort());
    // Only the top ten are measured: 12345 and the nine P scores. Ada and the long name are cut.
    // The widest shown line has 11 glyphs of 8 pixels, so the half width is 44. Starting from 999
    // shows Sort sets the value fresh and does not keep a larger old one.
    EXPECT_EQ(HighscoreHalfWidth, 11 * 8 / 2);
}

TEST_F(Highscores, SaveWritesTheCheckLinesAndLoadsBackUnhighlighted) {
    // Saved as "Ada". The highlight is never written, so the reloaded entries all come back
    // unhighlighted.
    THighscoreList::Add(" \t Ada\x1F ", 1200, true); // blanks and control characters trimmed
    const THighscorePtr gone = THighscoreList::Add("Gone", 50, false);
    THighscoreList::Add("J\xF6rg", -7, false);
    THighscoreList::Add("Zero", 0, true);
    gone->Remove();
    EXPECT_FALSE(gone->link.Linked());

    THighscoreList::Save();
    // The file keeps the added order (-7 before 0), so Save writes the list as it stands and does
    // not sort it.
    EXPECT_EQ(folder.Read(HIGHSCORE_FILE), FileOf({{"Ada", "1200"}, {"J\xF6rg", "-7"}, {"Zero", "0"}}));

    THighscoreList::Clear();
    EXPECT_EQ(LoadShowing(), NO_NOTICE);
    EXPECT_EQ(Entries(), (std::vector<TEntry>{{"Ada", 1200}, {"J\xF6rg", -7}, {"Zero", 0}}));
}

TEST_F(Highscores, APilotNamedLikeTheEndLineKeepsTheList) {
    THighscoreList::Add("Ada", 1200, true);
    // Save writes this name with one space appended so its line differs from the end line. The
    // reload yields HIGHSCORE_END_LINE again, so Load trims that space.
    THighscoreList::Add(HIGHSCORE_END_LINE, 900, true);
    THighscoreList::Add("Bob", 300, true);
    THighscoreList::Save();
    EXPECT_EQ(folder.Read(HIGHSCORE_FILE), FileOf({{"Ada", "1200"}, {"--[END]-- ", "900"}, {"Bob", "300"}}));

    THighscoreList::Clear();
    EXPECT_EQ(LoadShowing(), NO_NOTICE);
    EXPECT_EQ(Entries(), (std::vector<TEntry>{{"Ada", 1200}, {HIGHSCORE_END_LINE, 900}, {"Bob", 300}}));
}

TEST_F(Highscores, AnInterruptedSaveLeavesTheOldFileWhole) {
    const std::string old = FileOf(TWO);
    folder.Write(HIGHSCORE_FILE, old);
    THighscoreList::Add("Neo", 5000, true);
    // Failing after 0, 10 and 60 bytes covers a failure before any output, inside the first entry
    // and further on. Each time the old file must remain as it was.
    for (const int64_t failAfter : {0, 10, 60}) {
        SetAtomicWriteFailureAfter(failAfter);
        THighscoreList::Save();
        EXPECT_EQ(folder.Read(HIGHSCORE_FILE), old) << "failing after " << failAfter << " bytes";
    }
    EXPECT_EQ(FolderNames(), std::vector<std::string>{HIGHSCORE_FILE});
    EXPECT_TRUE(Logged("Failed to write Highscores.txt"));
    // A failed save changes only the disk; the list in memory is kept, highlight included.
    EXPECT_EQ(Entries(), (std::vector<TEntry>{{"Neo", 5000, true}})) << "the list stays in memory";
}

// The end of a game: Clear, Load, the pilot's score, Sort, Save.
TEST_F(Highscores, AModifiedGameEntersNoScore) {
    const struct {
        bool modified;
        std::vector<TEntry> listed;
        std::vector<TRawEntry> written;
    } cases[] = {
        {false,
         {{"Ada", 1200}, {"Neo", 500, true}, {"Bob", 300}},
         {{"Ada", "1200"}, {"Neo", "500"}, {"Bob", "300"}}},
        {true, {{"Ada", 1200}, {"Bob", 300}}, TWO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modified ? "modified" : "clean");
        GameModified = c.modified;
        folder.Write(HIGHSCORE_FILE, FileOf(TWO));
        THighscoreList::Clear();
        EXPECT_EQ(LoadShowing(), NO_NOTICE);
        // AddGameScore returns null and adds nothing while GameModified is set. Otherwise Neo's
        // 500 lands between 1200 and 300, highlighted in memory but written plain.
        EXPECT_EQ(THighscoreList::AddGameScore("Neo", 500) != nullptr, !c.modified);
        EXPECT_TRUE(THighscoreList::Sort());
        THighscoreList::Save();
        EXPECT_EQ(Entries(), c.listed);
        EXPECT_EQ(folder.Read(HIGHSCORE_FILE), FileOf(c.written));
    }
}

// --- drawing ---------------------------------------------------------------------------

TEST_F(Highscores, DrawCentresTheTitleAndAlignsTheLines) {
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 0));
    SetClearColor(0, 0, 0);
    ClearScreen();
    THighscoreList::Add("Zed", 5, true);
    THighscoreList::Add("Ada", 1200, false);
    ASSERT_TRUE(THighscoreList::Sort());
    // "Ada   1200" has 10 glyphs of 8 pixels; half of 80 is 40.
    ASSERT_EQ(HighscoreHalfWidth, 40); // "Ada   1200"

    // The boxes below assume 8 by 16 pixel glyph cells, so this odd scale would spoil them unless
    // Draw sets its own.
    SetScale(2, 3); // Draw sets its own scale
    ASSERT_TRUE(THighscoreList::Draw(512, 100));
    TPixels screen;
    ASSERT_TRUE(ReadBackBuffer(screen));
    CloseGraphics();

    // Where each text may light pixels, in which colour, and the glyph cell of its first
    // character, which must show something (so the lines start where they should).
    const struct TBox {
        const char* what;
        int x, y, w;
        int r, g, b;
        int lit = 0;
        int litInFirstCell = 0;
    } expected[] = {
        {"title", 512 - 14 * 4, 100, 14 * 8, 100, 100, 255},
        {"Ada, row 2", 512 - 40, 100 + 2 * 16, 10 * 8, 200, 200, 200},
        {"Zed, row 3 (highlighted)", 512 - 40, 100 + 3 * 16, 7 * 8, 255, 200, 0},
    };
    auto boxes = std::vector<TBox>(std::begin(expected), std::end(expected));
    int stray = 0;
    // Every pixel that is not black must lie in exactly one expected box and have that box's
    // colour; anything else counts as stray.
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const uint8_t* p = &screen.rgba[(size_t(y) * screen.width + x) * 4];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const TBox& b) {
                // The title is a 14-glyph line centred on x = 512. The entries start 40 pixels
                // left of centre, in rows 2 and 3 of 16 pixels below y = 100. Row 1 stays empty.
                return b.x <= x && x < b.x + b.w && b.y <= y && y < b.y + 16;
            });
            if (box == boxes.end()) {
                ++stray;
                continue;
            }
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{box->r, box->g, box->b}))
                << box->what << " at " << x << "," << y;
            ++box->lit;
            // The first 8-pixel glyph cell must show something, so a line that starts too far
            // right fails even if its colours are right.
            if (x < box->x + 8) ++box->litInFirstCell;
        }
    }
    EXPECT_EQ(stray, 0) << "pixels outside the title and the two lines";
    for (const TBox& box : boxes) {
        EXPECT_GT(box.lit, 0) << box.what;
        EXPECT_GT(box.litInFirstCell, 0) << box.what;
    }
}

} // namespace
