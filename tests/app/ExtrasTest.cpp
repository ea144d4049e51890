/*
 * Checks Extras.ini: LoadExtras reads it into the globals StretchPicture, PauseOnFocusLoss,
 * PadDeadZone and PadPointerSpeed, writing the defaults when the file is missing, and SaveExtras
 * writes them back. These globals are shared by all tests, so TearDown puts them, the stretched
 * picture and the pad settings back to their defaults and clears the injected write failure. Files
 * are read and written through the fixture's TTempFolder.
 */
#include "app/Extras.h"

#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/detail/Pad.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The exact bytes a missing file is written with: CR LF line ends, keys in this order, switches as
// 0 or 1.
const std::string DEFAULT_FILE = "Stretch=0\r\nPauseOnFocusLoss=1\r\nPadDeadZone=20\r\nPadPointerSpeed=12\r\n";

class ExtrasTest : public testing::Test {
protected:
    void TearDown() override {
        StretchPicture = false;
        PauseOnFocusLoss = true;
        PadDeadZone = 20;
        PadPointerSpeed = 12;
        SetStretchedPicture(true);
        SetPadSettings(PAD_DEFAULT_DEAD_ZONE, PAD_DEFAULT_POINTER_SPEED);
        // Passing -1 clears the injected failure so later saves in other tests are not affected.
        SetAtomicWriteFailureAfter(-1);
    }
    TTempFolder folder;
};

TEST_F(ExtrasTest, AMissingFileIsWrittenWithTheDefaults) {
    StretchPicture = true;
    PauseOnFocusLoss = false;
    LoadExtras();
    EXPECT_FALSE(StretchPicture);
    EXPECT_TRUE(PauseOnFocusLoss);
    EXPECT_EQ(folder.Read("Extras.ini"), DEFAULT_FILE);
    int w = 0, h = 0;
    // With stretching off, 1080 rows give 1080 * 4 / 3 = 1440 columns.
    PictureSize(1920, 1080, w, h); // the platform has the shape
    EXPECT_EQ(w, 1440);
}

// Whatever the file holds, each switch is 0, 1 or its default, each number plain digits
// within its limits or its default, and the file stays as the player left it.
TEST_F(ExtrasTest, EveryFileGivesDefinedSettings) {
    // The member defaults are stretch off, pause on, dead zone 20 and speed 12, so a case listing
    // only a name and a text expects every setting at its default.
    struct TCase {
        const char* name;
        std::string text;
        bool stretch = false, pause = true;
        int deadZone = 20, speed = 12;
    };
    // Accepted limits are dead zone 0 to 90 and speed 1 to 100. Out of range, signed, fractional,
    // blank-led, word or overlong values fall back to the default, while leading zeros are read
    // ("007" gives 7). The 17-byte binary case holds NULs and still finds Stretch=1 on its last
    // line.
    const TCase cases[] = {
        {"written", "Stretch=1\r\nPauseOnFocusLoss=0\r\n", true, false},
        {"other order, LF only", "PauseOnFocusLoss=0\nStretch=1\n", true, false},
        {"keys without case", "stretch=1\r\npauseonfocusloss=1\r\n", true, true},
        {"empty", "", false, true},
        {"other keys only", "Volume=3\r\n", false, true},
        {"not 0 or 1", "Stretch=yes\r\nPauseOnFocusLoss=2\r\n", false, true},
        {"blank values", "Stretch=\r\nPauseOnFocusLoss=\r\n", false, true},
        {"a key without its value", "Stretch\r\nPauseOnFocusLoss\r\n", false, true},
        {"one setting", "PauseOnFocusLoss=0\r\n", false, false},
        {"binary", std::string("\0\xFF=\x01\r\n\0Stretch=1", 17), true, true},
        {"pad numbers", "PadDeadZone=35\r\nPadPointerSpeed=20\r\n", false, true, 35, 20},
        {"pad limits", "PadDeadZone=0\r\nPadPointerSpeed=100\r\n", false, true, 0, 100},
        {"the other pad limits", "PadDeadZone=90\r\nPadPointerSpeed=1\r\n", false, true, 90, 1},
        {"beyond the limits", "PadDeadZone=91\r\nPadPointerSpeed=0\r\n"},
        {"signs and fractions", "PadDeadZone=-5\r\nPadPointerSpeed=12.5\r\n"},
        {"blanks and words", "PadDeadZone= 30\r\nPadPointerSpeed=fast\r\n"},
        {"huge, leading zeros", "PadDeadZone=99999999999999999999\r\nPadPointerSpeed=007\r\n", false, true, 20, 7},
        {"empty numbers", "PadDeadZone=\r\nPadPointerSpeed=\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("Extras.ini", c.text);
        LoadExtras();
        EXPECT_EQ(StretchPicture, c.stretch);
        EXPECT_EQ(PauseOnFocusLoss, c.pause);
        EXPECT_EQ(PadDeadZone, c.deadZone);
        EXPECT_EQ(PadPointerSpeed, c.speed);
        // Loading never rewrites a file that exists, even one whose values were refused.
        EXPECT_EQ(folder.Read("Extras.ini"), c.text);
    }
}

// The first 60 frames with the stick fully deflected bring the movement to its steady rate. The
// next frame must then move the pointer by exactly the speed read from the file.
TEST_F(ExtrasTest, ThePointerSpeedReachesTheController) {
    for (const int speed : {5, 30}) {
        folder.Write("Extras.ini", "PadPointerSpeed=" + std::to_string(speed) + "\r\n");
        LoadExtras();
        ShowPointer();
        HeadlessMouseMove(0, 0);
        Pad::Axis(TPadAxis::LX, 1);
        for (int frame = 0; frame < 60; ++frame) Pad::Frame(4096, 768);
        const int before = MouseX();
        Pad::Frame(4096, 768);
        Pad::Reset();
        EXPECT_EQ(MouseX() - before, speed);
    }
}

// All four combinations are saved and loaded. The globals are flipped in between, so a load that
// did nothing would fail.
TEST_F(ExtrasTest, WrittenSettingsReadBackUnchanged) {
    for (const bool stretch : {false, true})
        for (const bool pause : {false, true}) {
            StretchPicture = stretch;
            PauseOnFocusLoss = pause;
            SaveExtras();
            StretchPicture = !stretch;
            PauseOnFocusLoss = !pause;
            LoadExtras();
            EXPECT_EQ(StretchPicture, stretch);
            EXPECT_EQ(PauseOnFocusLoss, pause);
        }
}

// With a write failure injected, the file must still hold the old Stretch=1 in full rather than
// the new value or a partial file.
TEST_F(ExtrasTest, AFailedWriteLeavesTheOldFileIntact) {
    folder.Write("Extras.ini", "Stretch=1\r\n");
    SetAtomicWriteFailureAfter(3);
    StretchPicture = false;
    SaveExtras();
    EXPECT_EQ(folder.Read("Extras.ini"), "Stretch=1\r\n");
}

} // namespace
