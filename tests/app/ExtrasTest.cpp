#include "app/Extras.h"

#include "platform/Files.h"
#include "platform/Graphics.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string DEFAULT_FILE = "Stretch=0\r\nPauseOnFocusLoss=1\r\n";

class ExtrasTest : public testing::Test {
protected:
    void TearDown() override {
        StretchPicture = false;
        PauseOnFocusLoss = true;
        SetStretchedPicture(true);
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
    PictureSize(1920, 1080, w, h); // the platform has the shape
    EXPECT_EQ(w, 1440);
}

// Whatever the file holds, each setting is 0, 1 or its default, and the file stays as the
// player left it.
TEST_F(ExtrasTest, EveryFileGivesDefinedSettings) {
    struct TCase {
        const char* name;
        std::string text;
        bool stretch, pause;
    };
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
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("Extras.ini", c.text);
        LoadExtras();
        EXPECT_EQ(StretchPicture, c.stretch);
        EXPECT_EQ(PauseOnFocusLoss, c.pause);
        EXPECT_EQ(folder.Read("Extras.ini"), c.text);
    }
}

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

TEST_F(ExtrasTest, AFailedWriteLeavesTheOldFileIntact) {
    folder.Write("Extras.ini", "Stretch=1\r\n");
    SetAtomicWriteFailureAfter(3);
    StretchPicture = false;
    SaveExtras();
    EXPECT_EQ(folder.Read("Extras.ini"), "Stretch=1\r\n");
}

} // namespace
