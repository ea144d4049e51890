// The main menu: the button tree with every group and its "Back", Escape from every level,
// the settings fields and what "Save" makes of their text, the resolution change that
// rebuilds the menu, and the warning of a modified installation.
#include "FrontEndFixtures.h"

#include "platform/Text.h"

namespace {

// Fixture for main-menu tests: OpenMenu starts a fresh menu state through the driver, and
// OptionsFile reads back whatever Save last wrote to Options.Ini in the test folder.
class MainMenuTest : public FrontEndDriver {
protected:
    // Returns the shared state so a test can keep the menu alive after leaving it, to inspect its
    // widgets or to compare it with the state that replaces it.
    std::shared_ptr<TMainMenuState> OpenMenu() {
        auto menu = std::make_shared<TMainMenuState>();
        Start(menu);
        return menu;
    }
    // Reads the file again on each call, so a check made after Save sees that write.
    std::string OptionsFile() const { return folder.Read("Options.Ini"); }
};

// Expected root buttons as "caption@position". The position scales with the horizontal scale: at
// 800 wide, Credits@412 becomes Credits@321.
const std::vector<std::string> ROOT = {"Singleplayer@0", "Credits@412", "Options@624", "Quit@824"};
// Buttons of the Options group. Its Back sits at 824, where Quit stands in the root group.
const std::vector<std::string> OPTIONS = {"GFX@0", "SFX@200", "Difficult@400", "Back@824"};

// Each case clicks event names in order. A leading underscore names a group's path, so
// "_Options._GFX.Back" is Back inside GFX inside Options. The case then compares every visible
// button with the expected list.
TEST_F(MainMenuTest, EveryGroupShowsItsButtonsAndBackShowsTheGroupItHid) {
    struct TCase {
        std::vector<std::string> clicks;
        std::vector<std::string> shown;
    };
    const TCase cases[] = {
        {{}, ROOT},
        {{"Singleplayer"}, {"New@0", "Load@200", "Back@824"}},
        {{"Singleplayer", "_Singleplayer.Back"}, ROOT},
        {{"Options"}, OPTIONS},
        {{"Options", "_Options.GFX"}, {"1280x1024@0", "1024x768@200", "800x600@400", "Back@824"}},
        {{"Options", "_Options.GFX", "_Options._GFX.Back"}, OPTIONS},
        {{"Options", "_Options.SFX"}, {"Save@624", "Back@824"}},
        {{"Options", "_Options.SFX", "_Options._SFX.Back"}, OPTIONS},
        {{"Options", "_Options.Difficult"}, {"Save@624", "Back@824"}},
        {{"Options", "_Options.Difficult", "_Options._Difficult.Back"}, OPTIONS},
        {{"Options", "_Options.Back"}, ROOT},
        // Down and up twice: nothing is left over from the first visit.
        {{"Options", "_Options.GFX", "_Options._GFX.Back", "_Options.SFX", "_Options._SFX.Back",
          "_Options.Back", "Singleplayer", "_Singleplayer.Back"},
         ROOT},
    };
    for (const TCase& c : cases) {
        // Prints the click list, so a failure names its case.
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        // Each case opens a new menu, so it starts at the root whatever the previous case left.
        OpenMenu();
        Clicks(c.clicks);
        EXPECT_EQ(VisibleButtons(), c.shown);
    }
}

TEST_F(MainMenuTest, LeafButtonsOpenTheirScreens) {
    struct TCase {
        std::vector<std::string> clicks;
        // A plain function pointer, so each lambda below must be captureless and can only look at
        // global state.
        bool (*isExpected)();
    };
    const TCase cases[] = {
        {{"Singleplayer", "_Singleplayer.New"}, [] { return Current<TNewGameState>() != nullptr; }},
        {{"Singleplayer", "_Singleplayer.Load"}, [] { return Current<TContinueState>() != nullptr; }},
        {{"Credits"}, [] { return Current<TCreditsState>() != nullptr; }},
        {{"Quit"}, [] { return GameManager.current == nullptr; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        // Holding the menu keeps its object alive, so its gadget list can still be checked after
        // it has been replaced.
        const auto menu = OpenMenu();
        Clicks(c.clicks);
        EXPECT_TRUE(c.isExpected());
        // The menu's widgets and particles went with it.
        EXPECT_TRUE(menu->gui->gadgets.Empty());
        EXPECT_TRUE(EmitterList.Empty());
    }
}

TEST_F(MainMenuTest, EscapeQuitsFromEveryLevelAndLeavesNoFieldBehind) {
    const std::vector<std::string> paths[] = {
        {},
        {"Singleplayer"},
        {"Options"},
        {"Options", "_Options.GFX"},
        {"Options", "_Options.SFX"},
        {"Options", "_Options.Difficult"},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(testing::PrintToString(path));
        OpenMenu();
        Clicks(path);
        // Confirms the clicks stayed inside the menu, so Escape is tested from the intended level
        // and not from another screen.
        ASSERT_NE(Current<TMainMenuState>(), nullptr);
        Press(KEY_ESCAPE);
        EXPECT_EQ(GameManager.current, nullptr);
        // The SFX and Difficult screens create text fields. Escape must remove them together with
        // the menu.
        EXPECT_TRUE(Fields().empty());
    }
}

TEST_F(MainMenuTest, ModifiedWarningIsDrawnInEveryFrame) {
    const TColour warning{255, 96, 96};
    // The text width serves both as the width of the box that is searched and as the least number
    // of lit pixels expected.
    const int width = TextWidth(MODIFIED_WARNING);
    for (const bool modified : {false, true}) {
        SCOPED_TRACE(modified ? "modified" : "untouched");
        GameModified = modified;
        OpenMenu();
        // An empty entry draws one frame without a click. The others walk into the SFX screen and
        // back out, so the warning is checked on each screen.
        for (const char* click : {"", "Options", "_Options.SFX", "_Options._SFX.Back"}) {
            if (*click)
                Click(click);
            else
                Frame();
            // Counts pixels close to the warning colour in a text-sized box at 10, 50.
            const int lit = CountNear(Screen(), 10, 50, width, TextHeight(MODIFIED_WARNING), warning);
            // More lit pixels than the text is wide, which is more than one row's worth.
            if (modified)
                EXPECT_GT(lit, width) << "after " << click;
            else
                EXPECT_EQ(lit, 0) << "after " << click;
        }
    }
}

TEST_F(MainMenuTest, VolumeFieldsShowTheSettingsAndSaveTakesFourCharacters) {
    struct TCase {
        const char* typed; // replaces the effects field's text
        float sfx;
        const char* fileLine;
    };
    // Per the test's name, Save reads only four characters: "0.123" becomes 0.12 both in the
    // variable and in the file. An empty text or "." both give 0.
    const TCase cases[] = {
        {"0.5", 0.5f, "SFX=0.50\r\n"},
        {"0.123", 0.12f, "SFX=0.12\r\n"}, // the field keeps what the file can hold
        {"5", 5.0f, "SFX=5.00\r\n"},      // no range check
        {"", 0.0f, "SFX=0.00\r\n"},
        {".", 0.0f, "SFX=0.00\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before opening the menu, so the fields show these values, 0.2 as "0.20".
        SfxVolume = 0.2f;
        MusicVolume = 0.75f;
        OpenMenu();
        Clicks({"Options", "_Options.SFX"});
        const auto fields = Fields();
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0]->caption, "Effects Level");
        EXPECT_EQ(fields[0]->GetText(), "0.20");
        EXPECT_EQ(fields[1]->caption, "Music Level");
        EXPECT_EQ(fields[1]->GetText(), "0.75");
        EXPECT_FALSE(fields[0]->focused);
        // 300 x 50, centred across the screen, 75 pixels above and below the centre line.
        EXPECT_EQ(fields[0]->x, 362);
        EXPECT_EQ(fields[0]->y, 309);
        EXPECT_EQ(fields[1]->y, 459);

        // Clicking 10 pixels inside the field's corner gives it the focus.
        ClickAt(fields[0]->x + 10, fields[0]->y + 10);
        ASSERT_TRUE(fields[0]->focused);
        // Four backspaces erase "0.20". The refused "x" then leaves only c.typed in the field.
        Type("\b\b\b\bx" + std::string(c.typed)); // letters are refused
        // Typing alone changes nothing. Only Save applies the text.
        EXPECT_EQ(SfxVolume, 0.2f) << "applied before Save";
        Click("_Options._SFX.Save");
        EXPECT_FLOAT_EQ(SfxVolume, c.sfx);
        // Save also re-reads the untouched music field, and "0.75" comes back as 0.75.
        EXPECT_EQ(MusicVolume, 0.75f);
        EXPECT_NE(OptionsFile().find(c.fileLine), std::string::npos) << OptionsFile();
        EXPECT_NE(OptionsFile().find("MUSIC=0.75\r\n"), std::string::npos);
        // Ends the menu so that the next case builds a fresh one.
        GameManager.SetGameState(nullptr);
    }
}

// The fields show the settings as the options file holds them, so that "Save" without
// typing writes the file back unchanged (the nine-digit text of 0.70 is 0.699999988).
TEST_F(MainMenuTest, SavingUntouchedFieldsKeepsWhatTheFileHolds) {
    // Save rewrites every key, in this order and with CRLF endings. The whole-file comparison at
    // the end depends on both.
    const std::string stored = "Screen=1024:768\r\nGFXDeept(0:Windowed,16,24,32)=0\r\nHRZ(0:Auto)=0\r\n"
                               "SFX=0.70\r\nMUSIC=0.12\r\nDIFFICULTY=0.29\r\nMAXPARTICLE=3000\r\n"
                               "STANDARTNAME=Pilot\r\n";
    folder.Write("Options.Ini", stored);
    // Loads the file into the settings globals before the menu reads them into its fields.
    LoadOptions();
    OpenMenu();
    Clicks({"Options", "_Options.SFX"});
    auto fields = Fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->GetText(), "0.70");
    EXPECT_EQ(fields[1]->GetText(), "0.12");
    Clicks({"_Options._SFX.Save", "_Options._SFX.Back", "_Options.Difficult"});
    fields = Fields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->GetText(), "0.29");
    Click("_Options._Difficult.Save");
    // Byte-for-byte equality: no value drifts when it goes through a float and back to text.
    EXPECT_EQ(OptionsFile(), stored);
}

// Characters typed while no field has the focus go nowhere: neither into the field the
// player clicks later on the same screen nor into the next screen's name field.
TEST_F(MainMenuTest, TextTypedWithoutAFocusedFieldIsDropped) {
    OpenMenu();
    Clicks({"Options", "_Options.SFX"});
    // Typed while neither field has the focus.
    Type("5");
    const auto fields = Fields();
    ASSERT_EQ(fields.size(), 2u);
    ClickAt(fields[0]->x + 10, fields[0]->y + 10);
    ASSERT_TRUE(fields[0]->focused);
    // Any queued "5" would reach the now-focused field during this frame. The field must still
    // read "0.20".
    Frame();
    EXPECT_EQ(fields[0]->GetText(), "0.20");
    GameManager.SetGameState(nullptr);

    OpenMenu();
    // Enter and "7x" on the root screen, where there is no field.
    Press(KEY_ENTER);
    Type("7x");
    Clicks({"Singleplayer", "_Singleplayer.New"});
    ASSERT_NE(Current<TNewGameState>(), nullptr);
    // Two frames give the new-game screen time to take up any input left waiting.
    Frame();
    Frame();
    ASSERT_EQ(Fields().size(), 1u);
    // The name field holds its default, with none of the "7x" typed on the menu.
    EXPECT_EQ(Fields()[0]->GetText(), "Pilot");
}

// Unlike the volume, the variable keeps the whole parsed value (2.125). The file line holds four
// characters of it: 1.50, 2.12, -3.0.
TEST_F(MainMenuTest, DifficultySaveTakesTheWholeText) {
    struct TCase {
        const char* typed;
        float difficulty;
        const char* fileLine;
    };
    const TCase cases[] = {
        {"1.5", 1.5f, "DIFFICULTY=1.50\r\n"},
        {"", 0.0f, "DIFFICULTY=0.00\r\n"},
        {"2.125", 2.125f, "DIFFICULTY=2.12\r\n"},
        {"-3", -3.0f, "DIFFICULTY=-3.0\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset each case, so the field starts as "1.00".
        Difficulty = 1.0f;
        OpenMenu();
        Clicks({"Options", "_Options.Difficult"});
        const auto fields = Fields();
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0]->caption, "Difficult");
        EXPECT_EQ(fields[0]->GetText(), "1.00");
        ClickAt(fields[0]->x + 10, fields[0]->y + 10);
        Type("\b\b\b\b" + std::string(c.typed));
        Click("_Options._Difficult.Save");
        EXPECT_FLOAT_EQ(Difficulty, c.difficulty);
        EXPECT_NE(OptionsFile().find(c.fileLine), std::string::npos) << OptionsFile();
        GameManager.SetGameState(nullptr);
    }
}

TEST_F(MainMenuTest, BackFromTheSettingsRemovesTheFields) {
    struct TCase {
        const char* open;
        const char* back;
        size_t fields;
    };
    const TCase cases[] = {
        {"_Options.SFX", "_Options._SFX.Back", 2},
        {"_Options.Difficult", "_Options._Difficult.Back", 1},
    };
    // Colour of the field background, searched for inside the first field.
    const TColour fill{0, 8, 162};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.open);
        OpenMenu();
        Clicks({"Options", c.open});
        ASSERT_EQ(Fields().size(), c.fields);
        // The fields are drawn from the frame after the click. A strip inside the first
        // field, left of its text:
        Frame();
        // The strip is 100 x 10 = 1000 pixels, starting 3 pixels right of the field's left edge at
        // 362 and inside its 309 to 359 rows. Over 900 matches means the field is drawn.
        EXPECT_GT(CountNear(Screen(), 365, 345, 100, 10, fill), 900);
        Click(c.back);
        EXPECT_TRUE(Fields().empty());
        Frame();
        // After Back and one frame, the field is no longer drawn, not only no longer listed.
        EXPECT_EQ(CountNear(Screen(), 365, 345, 100, 10, fill), 0);
        EXPECT_EQ(VisibleButtons(), OPTIONS);
        // Opened again, the fields are fresh.
        Click(c.open);
        EXPECT_EQ(Fields().size(), c.fields);
        GameManager.SetGameState(nullptr);
    }
}

TEST_F(MainMenuTest, ResolutionChangeReopensTheWindowAndRebuildsTheMenuAtTheRoot) {
    struct TCase {
        int fromWidth, fromHeight;
        const char* event;
        int width, height;
        const char* fileLine;
    };
    const TCase cases[] = {
        {1280, 1024, "_Options._GFX.1024", 1024, 768, "Screen=1024:768\r\n"},
        {1024, 768, "_Options._GFX.800", 800, 600, "Screen=800:600\r\n"},
        {800, 600, "_Options._GFX.1280", 1280, 1024, "Screen=1280:1024\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.event);
        // Each case starts at a different size from its target, so the change is real.
        OpenScreen(c.fromWidth, c.fromHeight);
        const auto before = OpenMenu();
        Clicks({"Options", "_Options.GFX", c.event});
        EXPECT_EQ(GraphicsWidth(), c.width);
        EXPECT_EQ(GraphicsHeight(), c.height);
        // For example 800 / 1024 = 0.78125. It is computed the same way, so exact equality holds.
        EXPECT_EQ(ScaleX, static_cast<float>(c.width) / 1024.0f);
        // The screen line comes first in the written file.
        EXPECT_TRUE(OptionsFile().starts_with(c.fileLine)) << OptionsFile();
        const auto after = Current<TMainMenuState>();
        ASSERT_NE(after, nullptr);
        // The menu is a new object, not the old one kept and reset.
        EXPECT_NE(after, before);
        // The fresh menu stands at the root, its buttons placed with the new scale.
        const float scaleX = static_cast<float>(c.width) / 1024.0f;
        // Positions are truncated: at 800 wide, 412, 624 and 824 become 321, 487 and 643.
        EXPECT_EQ(VisibleButtons(),
                  (std::vector<std::string>{"Singleplayer@0",
                                            "Credits@" + std::to_string(static_cast<int>(412 * scaleX)),
                                            "Options@" + std::to_string(static_cast<int>(624 * scaleX)),
                                            "Quit@" + std::to_string(static_cast<int>(824 * scaleX))}));
        // Quit's y scales with the height: at 600 tall, 718 * 600 / 768 = 560.9375.
        EXPECT_FLOAT_EQ(Button("Quit")->y, 718 * static_cast<float>(c.height) / 768.0f);
        Frame();
        // The next frame is drawn at the new width.
        EXPECT_EQ(Screen().width, c.width);
        GameManager.SetGameState(nullptr);
    }
}

} // namespace
