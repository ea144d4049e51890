/*
 * Checks how the options file is read, written and created: each test seeds the option globals
 * (the screen mode, volumes, difficulty, particle limit and pilot name) through SetSettings, runs
 * LoadOptions or SaveOptions against Options.Ini in a fresh temporary folder, and compares both
 * the globals and the exact file bytes. Reading takes the first three lines by position and the
 * later five by key, and stops at the first line without '='. The fixture puts the built-in values
 * back before each test and undoes the write-failure hook and the headless desktop mode
 * afterwards, because the globals and hooks outlive a test.
 */
#include "app/Options.h"

#include "app/VirtualScreen.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace std::string_literals;

namespace {

// The nine option globals in the order SetSettings and ExpectSettings use them, so one brace list
// can both seed and check them.
struct TSettings {
    int32_t width, height, depth, hz;
    float sfx, music, difficulty;
    int32_t maxParticles;
    std::string pilot;
};

// The values the settings have when the program starts.
const TSettings BUILT_IN = {0, 0, 0, 0, 0, 0, 1.0f, 0, "Pilot"};

void SetSettings(const TSettings& s) {
    ScreenWidth = s.width;
    ScreenHeight = s.height;
    ScreenDepth = s.depth;
    ScreenHz = s.hz;
    SfxVolume = s.sfx;
    MusicVolume = s.music;
    Difficulty = s.difficulty;
    MaxParticles = s.maxParticles;
    DefaultPilotName = s.pilot;
}

// Floats are compared with EXPECT_FLOAT_EQ (a few ulps apart), so texts such as "0.30" match 0.3f.
void ExpectSettings(const TSettings& s) {
    EXPECT_EQ(ScreenWidth, s.width);
    EXPECT_EQ(ScreenHeight, s.height);
    EXPECT_EQ(ScreenDepth, s.depth);
    EXPECT_EQ(ScreenHz, s.hz);
    EXPECT_FLOAT_EQ(SfxVolume, s.sfx);
    EXPECT_FLOAT_EQ(MusicVolume, s.music);
    EXPECT_FLOAT_EQ(Difficulty, s.difficulty);
    EXPECT_EQ(MaxParticles, s.maxParticles);
    EXPECT_EQ(DefaultPilotName, s.pilot);
}

// The three positional lines; their key texts are what SaveOptions writes, although loading
// ignores the keys.
const std::string SCREEN_LINES = "Screen=1280:1024\r\nGFXDeept(0:Windowed,16,24,32)=32\r\nHRZ(0:Auto)=60\r\n";
const std::string FULL_FILE = SCREEN_LINES +
                              "SFX=0.50\r\nMUSIC=0.30\r\nDIFFICULTY=1.50\r\nMAXPARTICLE=2000\r\n"
                              "STANDARTNAME=Kim\r\n";

class OptionsTest : public testing::Test {
protected:
    void SetUp() override { SetSettings(BUILT_IN); }
    void TearDown() override {
        SetAtomicWriteFailureAfter(-1);
        // Later tests that create a missing file see the same desktop mode whatever an earlier
        // test set.
        HeadlessSetDesktopMode(1024, 768, 32, 60);
    }
    TTempFolder folder;
};

TEST_F(OptionsTest, MissingFileIsCreatedFromTheDesktopMode) {
    HeadlessSetDesktopMode(1280, 1024, 32, 60);
    // When the file is missing the pilot name is taken as it is, while the other settings get the
    // defaults shown below.
    DefaultPilotName = "Kim"; // kept as it is
    LoadOptions();
    ExpectSettings({1280, 1024, 32, 60, 0.2f, 0.2f, 1.0f, 3000, "Kim"});
    EXPECT_EQ(folder.Read("Options.Ini"), "Screen=1280:1024\r\n"
                                          "GFXDeept(0:Windowed,16,24,32)=32\r\n"
                                          "HRZ(0:Auto)=60\r\n"
                                          "SFX=0.20\r\n"
                                          "MUSIC=0.20\r\n"
                                          "DIFFICULTY=1.00\r\n"
                                          "MAXPARTICLE=3000\r\n"
                                          "STANDARTNAME=Kim\r\n");
}

struct TLoadCase {
    const char* name;
    std::string file;
    TSettings expected;
};

TEST_F(OptionsTest, LoadingFollowsTheFileRules) {
    const std::string tenMegabytes(10 * 1024 * 1024, '7');
    // When a file is read, a later key that is absent becomes 0 (difficulty 0, not the built-in
    // 1.0), but only once all three leading lines held an '='. A line without '=', or a missing
    // line, stops reading and leaves everything after it untouched. Example of wrapping:
    // 99999999999 − 23·4294967296 = 1215752191, and 4294967328 − 4294967296 = 32. The integer read
    // of "1e99" stops at the 'e' and gives 1, while SFX overflows to infinity.
    const TLoadCase cases[] = {
        {"a complete file", FULL_FILE, {1280, 1024, 32, 60, 0.5f, 0.3f, 1.5f, 2000, "Kim"}},
        {"keys in any order after line 3",
         SCREEN_LINES +
             "STANDARTNAME=Kim\r\nMAXPARTICLE=2000\r\nDIFFICULTY=1.50\r\nMUSIC=0.30\r\nSFX=0.50\r\n",
         {1280, 1024, 32, 60, 0.5f, 0.3f, 1.5f, 2000, "Kim"}},
        {"the first three keys play no part",
         "Aufloesung=800:600\r\nFarbtiefe=16\r\nx=75\r\n",
         {800, 600, 16, 75, 0, 0, 0, 0, "Pilot"}},
        {"no colon: the width is the whole text, the height 0",
         "Screen=800\r\nD=0\r\nH=0\r\n",
         {800, 0, 0, 0, 0, 0, 0, 0, "Pilot"}},
        {"a colon before the '=' is not the one",
         "Res:x=640:480\r\nD=0\r\nH=0\r\n",
         {640, 480, 0, 0, 0, 0, 0, 0, "Pilot"}},
        {"keys match without regard to case",
         SCREEN_LINES + "sfx=0.5\r\nMusic=0.25\r\n",
         {1280, 1024, 32, 60, 0.5f, 0.25f, 0, 0, "Pilot"}},
        {"a blank before the '=' is part of the key",
         SCREEN_LINES + "SFX =0.5\r\n",
         {1280, 1024, 32, 60, 0, 0, 0, 0, "Pilot"}},
        {"STANDARTNAME=0 keeps the default name",
         SCREEN_LINES + "STANDARTNAME=0\r\n",
         {1280, 1024, 32, 60, 0, 0, 0, 0, "Pilot"}},
        {"the last five lines missing", SCREEN_LINES, {1280, 1024, 32, 60, 0, 0, 0, 0, "Pilot"}},
        {"a first line without '=' stops reading at once", "Screen 1280:1024\r\n" + FULL_FILE, BUILT_IN},
        {"a second line without '=' keeps the screen size only",
         "Screen=1280:1024\r\nGFXDeept 32\r\nHRZ(0:Auto)=60\r\nSFX=0.5\r\n",
         {1280, 1024, 0, 0, 0, 0, 1.0f, 0, "Pilot"}},
        {"an empty file", "", BUILT_IN},
        {"huge numbers wrap or saturate, never trap",
         "Screen=99999999999:-99999999999\r\nD=4294967328\r\nH=1e99\r\nSFX=1e99\r\nDIFFICULTY=123456789\r\n"
         "MAXPARTICLE=99999999999999999999\r\n",
         {1215752191, -1215752191, 32, 1, INFINITY, 0, 123456792.0f, 1661992959, "Pilot"}},
        {"garbage numbers are 0",
         "Screen=abc:def\r\nD=--3\r\nH=$\r\nSFX=x0.5\r\nMUSIC=.\r\nMAXPARTICLE=%\r\n",
         {0, 0, 0, 0, 0, 0, 0, 0, "Pilot"}},
        {"a 10 MB line",
         SCREEN_LINES + "SFX=0." + tenMegabytes + "\r\nMAXPARTICLE=12\r\n",
         {1280, 1024, 32, 60, 0.7777778f, 0, 0, 12, "Pilot"}},
        {"a 10 MB line without '=' in place of the first", tenMegabytes + "\r\n" + FULL_FILE, BUILT_IN},
        {"a NUL byte ends a line",
         SCREEN_LINES + "SFX=0.75\0MUSIC=0.5\r\nSTANDARTNAME=K\0m\r\n"s,
         {1280, 1024, 32, 60, 0.75f, 0.5f, 0, 0, "K"}},
        // With CR only, the whole file is one line: the screen size comes from it ("600"
        // starts the text after the colon), then the missing second line stops reading.
        {"only CR line ends",
         "Screen=800:600\rGFXDeept(0:Windowed,16,24,32)=32\rHRZ(0:Auto)=60\rSFX=0.50\rMUSIC=0.30\r",
         {800, 600, 0, 0, 0, 0, 1.0f, 0, "Pilot"}},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the built-in values, so whatever a case leaves untouched shows up
        // as BUILT_IN.
        SetSettings(BUILT_IN);
        folder.Write("Options.Ini", c.file);
        LoadOptions();
        ExpectSettings(c.expected);
        // The file is compared byte for byte, embedded NULs included, so loading must never save.
        EXPECT_EQ(folder.Read("Options.Ini"), c.file) << "reading never rewrites the file";
    }
}

// The saved text is the value's first four characters after rounding to hundredths. 1234.5 keeps
// "1234", -0.5 keeps its sign in "-0.5", and 10.0 loses its second decimal.
TEST_F(OptionsTest, FloatsAreWrittenAsTheirFirstFourCharacters) {
    const std::pair<float, const char*> cases[] = {
        {0.25f, "0.25"},
        {0.123f, "0.12"},
        {0.2f, "0.20"},
        {1.0f, "1.00"},
        {1.5f, "1.50"},
        {0.05f, "0.05"},
        {10.0f, "10.0"},
        {0.0f, "0.00"},
        {1234.5f, "1234"},
        {-0.5f, "-0.5"},
        // The nearest floats lie just below these; they must not lose a hundredth.
        {0.12f, "0.12"},
        {0.7f, "0.70"},
        {0.9f, "0.90"},
        {0.29f, "0.29"},
    };
    for (const auto& [value, text] : cases) {
        // The same value goes into all three float settings, so each float key is checked with one
        // expected text.
        SetSettings({800, 600, 0, 0, value, value, value, 5, "Kim"});
        SaveOptions();
        const std::string shortText = text;
        EXPECT_EQ(folder.Read("Options.Ini"),
                  "Screen=800:600\r\nGFXDeept(0:Windowed,16,24,32)=0\r\nHRZ(0:Auto)=0\r\nSFX=" + shortText +
                      "\r\nMUSIC=" + shortText + "\r\nDIFFICULTY=" + shortText +
                      "\r\nMAXPARTICLE=5\r\nSTANDARTNAME=Kim\r\n");
    }
}

// Every text from 0.00 to 9.99 that the file may hold reads back as a float whose setting
// text is that text again: the options menu shows it and "Save" writes it unchanged.
TEST_F(OptionsTest, EveryStoredTextIsTheSettingTextOfItsValue) {
    // Counts the texts that fail, so that a wide fault shows as one total besides the individual
    // failures.
    int drifted = 0;
    for (int hundredths = 0; hundredths < 1000; ++hundredths) {
        char text[8];
        // Builds "h.hh" texts, for example 347 gives "3.47", which is the form SaveOptions writes
        // for values below 10.
        std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
        if (SettingText(TextToFloat(text)) != text) {
            ++drifted;
            ADD_FAILURE() << text << " shows as " << SettingText(TextToFloat(text));
        }
    }
    EXPECT_EQ(drifted, 0);
}

TEST_F(OptionsTest, WrittenSettingsReadBackUnchanged) {
    // A depth of 0 and a name with a blank must also survive the round trip.
    SetSettings({1920, 1080, 0, 144, 0.12f, 0.9f, 2.5f, 1500, "Ada Lovelace"});
    SaveOptions();
    const std::string first = folder.Read("Options.Ini");
    SetSettings(BUILT_IN);
    LoadOptions();
    ExpectSettings({1920, 1080, 0, 144, 0.12f, 0.9f, 2.5f, 1500, "Ada Lovelace"});
    SaveOptions();
    // The second save equals the first, so load followed by save leaves the file unchanged.
    EXPECT_EQ(folder.Read("Options.Ini"), first);
}

TEST_F(OptionsTest, AFailedWriteLeavesTheOldFileIntact) {
    folder.Write("Options.Ini", FULL_FILE);
    SetSettings({640, 480, 16, 50, 0.9f, 0.9f, 0.5f, 10, "Other"});
    // Failing after 0 bytes up to part-way through the text: in every case the old file stays
    // whole.
    for (const int64_t failAfter : {0, 1, 20, 80}) {
        SetAtomicWriteFailureAfter(failAfter);
        SaveOptions();
        EXPECT_EQ(folder.Read("Options.Ini"), FULL_FILE) << "failing after " << failAfter << " bytes";
    }
    int files = 0;
    // Only Options.Ini may remain in the folder, so a temporary file from a failed save must be
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename(), "Options.Ini") << "no temporary file is left behind";
        ++files;
    }
    EXPECT_EQ(files, 1);

    // With the hook switched off the same settings do save, which shows that the failures came
    // from the hook alone.
    SetAtomicWriteFailureAfter(-1);
    SaveOptions();
    LoadOptions();
    ExpectSettings({640, 480, 16, 50, 0.9f, 0.9f, 0.5f, 10, "Other"});
}

} // namespace
