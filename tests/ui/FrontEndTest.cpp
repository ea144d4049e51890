// The new-game, continue and credits screens: the pilot name field, the game that "Start
// Game" sets up, the ways back to the main menu, the continue screen without a savegame,
// the layout of the credits, the star dust the title screens share, and their music.
#include "FrontEndFixtures.h"

#include "app/Md5.h"
#include "app/SoundManager.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Shop.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "particles/ParticleFixtures.h"
#include "platform/Audio.h"
#include "platform/Diagnostics.h"
#include "platform/detail/AudioBackend.h"
#include "play/InGameMenuState.h"

#include <functional>

namespace {

// Checks the new-game, continue and credits screens through the FrontEndDriver helpers: Start
// installs a screen, Type, Click and Press feed it input, Frame runs one update, and the checks
// read the shared globals PlayerList, CurrentGame, DefaultPilotName and GameManager. Every case
// ends with GameManager.SetGameState(nullptr), and cases that start a game also clear PlayerList
// and CurrentGame, so the next case begins from an empty state. StartGameTest first writes weapon,
// shield, ship and level files into the temporary folder and loads the weapons and shields. ROOT
// is the main menu's button list as VisibleButtons reports it.
const std::vector<std::string> ROOT = {"Singleplayer@0", "Credits@412", "Options@624", "Quit@824"};

using FrontEndTest = FrontEndDriver;

// Each default name must appear in one focused field as soon as the screen opens, and keys must
// reach it without a click. For example, six backspaces on "Pilot" empty the field, the sixth
// doing nothing, and then "Nova" is typed.
TEST_F(FrontEndTest, NameFieldIsFocusedWithTheDefaultNameAndTakesKeysAtOnce) {
    struct TCase {
        const char* defaultName;
        std::string typed;
        std::string shown;
    };
    const TCase cases[] = {
        {"Pilot", "", "Pilot"},
        {"Pilot", "\b", "Pilo"},
        {"Pilot", "\b\b\b\b\b\bNova", "Nova"},
        {"Kim", " J\xE4ger-7!", "Kim J\xE4ger-7!"}, // every character is accepted
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // Set before Start, because the field is expected to show this name as soon as the screen
        // is up.
        DefaultPilotName = c.defaultName;
        Start(std::make_shared<TNewGameState>());
        EXPECT_EQ(VisibleButtons(), (std::vector<std::string>{"Start Game@0", "Quit@824"}));
        const auto fields = Fields();
        ASSERT_EQ(fields.size(), 1u);
        const TInputFieldPtr& field = fields[0];
        EXPECT_TRUE(field->focused);
        EXPECT_EQ(field->caption, "Spielername");
        EXPECT_EQ(field->x, 362);
        EXPECT_EQ(field->y, 359);
        EXPECT_EQ(field->width, 300);
        EXPECT_EQ(field->height, 50);
        Type(c.typed);
        EXPECT_EQ(field->GetText(), c.shown);
        // Leaving the screen must take its field along, or the next case would find two fields.
        GameManager.SetGameState(nullptr);
        EXPECT_TRUE(Fields().empty());
    }
}

// Writes two weapons, two shields, a ship with three weapon slots and one level. The cases expect
// the lower-cost item of each kind, MG at 100 and Gorsan at 400, on the new ship. TearDown lets
// the driver finish first and then unloads the weapons and shields.
class StartGameTest : public FrontEndDriver {
protected:
    void SetUp() override {
        FrontEndDriver::SetUp();
        WriteWeaponFolder(folder, "MG", "Cost=100\nCondition=\n");
        WriteWeaponFolder(folder, "Laser", "Cost=250\nCondition=\n");
        WriteShieldFolder(folder, "Veyra",
                          "Description=V\nHitpoints=200\nLadezeit=1000\nEnergy=1\nCost=900\n");
        WriteShieldFolder(folder, "Gorsan",
                          "Description=G\nHitpoints=100\nLadezeit=1000\nEnergy=1\nCost=400\n");
        WriteShipFolder(
            folder, "Fly",
            "Name=Fly\r\nCost=1000\r\nTrunkMax=100\r\nEnergyMax=100\r\nEnergyLoadTime=1000\r\n"
            "Weaponslot(-10,0,0,1,Links)\r\nWeaponslot(10,0,0,1,Rechts)\r\nWeaponslot(0,-9,0,2,Bug)\r\n",
            16, 16);
        // The level's Name line is what CurrentGame->level->Name is checked against.
        folder.Write("Data\\Level\\Pre.lv",
                     "Name=Auftakt\r\nAddNextLevel=Data\\Level\\Two.lv\r\nENDPREINFO\r\n");
        LoadWeapons();
        LoadShields();
    }
    void TearDown() override {
        FrontEndDriver::TearDown();
        ClearWeapons();
        ClearShields();
    }
};

// The ship carries the trimmed name, while DefaultPilotName and the options text keep the typed
// one. For example, "  Ace " becomes "Ace" on the ship but stays "  Ace " as the default, and an
// emptied field gives "" for both.
TEST_F(StartGameTest, StartGameCreatesThePilotWithTheStartingEquipmentAndTheFirstLevel) {
    struct TCase {
        std::string typed;
        std::string pilot;       // as the ship carries it
        std::string defaultName; // as typed, kept for the next game
    };
    const TCase cases[] = {
        {"\b\b\b\b\bNova", "Nova", "Nova"},
        {"\b\b\b\b\b", "", ""},
        {"\b\b\b\b\b  Ace ", "Ace", "  Ace "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("[" + c.defaultName + "]");
        DefaultPilotName = "Pilot";
        const auto screen = std::make_shared<TNewGameState>();
        Start(screen);
        Type(c.typed);
        Click("Start Game");

        ASSERT_EQ(PlayerList.Count(), 1u);
        const TPlayerPtr player = *PlayerList.begin();
        EXPECT_EQ(player->pilotName, c.pilot);
        EXPECT_EQ(player->typeId, "Fly");
        ASSERT_NE(player->shield, nullptr);
        EXPECT_EQ(player->shield->Item->Name, "Gorsan");
        // Gorsan's file gives Hitpoints=100, and the charge is expected at that full value.
        EXPECT_EQ(player->shield->Charge, 100.0f);
        // One weapon for each of the three Weaponslot lines in the Fly ship file.
        ASSERT_EQ(player->weapons.size(), 3u);
        for (const TWeaponPtr& weapon : player->weapons) {
            ASSERT_NE(weapon->Type, nullptr);
            EXPECT_EQ(weapon->Type->Name, "MG");
        }
        ASSERT_NE(CurrentGame, nullptr);
        ASSERT_NE(CurrentGame->level, nullptr);
        EXPECT_EQ(CurrentGame->level->Name, "Auftakt");
        EXPECT_EQ(DefaultPilotName, c.defaultName);
        // The default name must be written to the options text as a STANDARTNAME line ended by
        // CRLF.
        EXPECT_NE(OptionsText().find("STANDARTNAME=" + c.defaultName + "\r\n"), std::string::npos);
        // The between-levels menu follows; the name field went with the screen.
        EXPECT_NE(Current<TInGameMenuState>(), nullptr);
        EXPECT_TRUE(Fields().empty());

        // Resets the screen, the player and the game so that the next case's Count() check sees
        // only its own pilot.
        GameManager.SetGameState(nullptr);
        PlayerList.Clear();
        CurrentGame = nullptr;
    }
}

// A game saved from the between-levels menu comes back through the continue screen and
// opens in the shop.
TEST_F(StartGameTest, ContinueLoadsTheSavegameIntoTheShop) {
    Start(std::make_shared<TNewGameState>());
    Type("\b\b\b\b\bNova");
    Click("Start Game");
    ASSERT_NE(CurrentGame, nullptr);
    // After the save the globals are emptied, so only loading the savegame can bring the pilot
    // back.
    ASSERT_TRUE(CurrentGame->Save(SAVEGAME_FILE));
    GameManager.SetGameState(nullptr);
    PlayerList.Clear();
    CurrentGame = nullptr;

    Start(std::make_shared<TContinueState>());
    Click("Continue");
    EXPECT_NE(Current<TShopState>(), nullptr);
    ASSERT_NE(CurrentGame, nullptr);
    ASSERT_EQ(PlayerList.Count(), 1u);
    const TPlayerPtr player = *PlayerList.begin();
    EXPECT_EQ(player->pilotName, "Nova");
    ASSERT_NE(player->shield, nullptr);
    EXPECT_EQ(player->shield->Item->Name, "Gorsan");
    for (const TWeaponPtr& weapon : player->weapons) {
        ASSERT_NE(weapon->Type, nullptr);
        EXPECT_EQ(weapon->Type->Name, "MG");
    }
}

// Each way either returns to a main menu showing exactly ROOT or leaves the same screen object
// current. No way may create a player or a game, or change the fixture's default name "Pilot".
// Continue without a savegame stays, because this fixture writes no savegame.
TEST_F(FrontEndTest, WaysBackLeadToAFreshMainMenu) {
    struct TCase {
        const char* name;
        std::function<TGameStatePtr()> make;
        std::function<void()> act;
        bool backToMenu;
    };
    const TCase cases[] = {
        {"new game, Quit", [] { return std::make_shared<TNewGameState>(); }, [] { Click("Quit"); }, true},
        {"new game, Escape", [] { return std::make_shared<TNewGameState>(); }, [] { Press(KEY_ESCAPE); },
         false},
        // An Escape pressed on the new-game screen does nothing, there or later: the menu
        // that "Quit" opens stays open.
        {"new game, Escape, Quit", [] { return std::make_shared<TNewGameState>(); },
         [] {
             Press(KEY_ESCAPE);
             Click("Quit");
         },
         true},
        {"continue, Quit", [] { return std::make_shared<TContinueState>(); }, [] { Click("Quit"); }, true},
        {"continue, Escape", [] { return std::make_shared<TContinueState>(); }, [] { Press(KEY_ESCAPE); },
         true},
        {"continue without a savegame", [] { return std::make_shared<TContinueState>(); },
         [] { Click("Continue"); }, false},
        {"credits, Escape", [] { return std::make_shared<TCreditsState>(); }, [] { Press(KEY_ESCAPE); },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TGameStatePtr screen = c.make();
        Start(screen);
        c.act();
        // One more update after the action, so the checks see the state after a frame has run.
        Frame();
        if (c.backToMenu) {
            ASSERT_NE(Current<TMainMenuState>(), nullptr);
            EXPECT_EQ(VisibleButtons(), ROOT);
        } else {
            // A pointer comparison: the very screen that was started is still current.
            EXPECT_EQ(GameManager.current, screen);
        }
        EXPECT_TRUE(PlayerList.Empty());
        EXPECT_EQ(CurrentGame, nullptr);
        EXPECT_EQ(DefaultPilotName, "Pilot");
        GameManager.SetGameState(nullptr);
        EXPECT_TRUE(Fields().empty());
    }
}

// The lit pixels of a band of rows: their leftmost and rightmost x, or -1 when none.
struct TSpan {
    int left = -1;
    int right = -1;
};
// Scans rows y to y + h - 1 across the full width, reading RGBA at (py * width + px) * 4. It keeps
// the smallest and largest lit x, so lit pixels at x 5 and 12 give {5, 12}. The rows must lie
// inside the picture, because no bounds are checked.
TSpan LitSpan(const TPixels& pixels, int y, int h, bool (*lit)(TColour)) {
    TSpan span;
    for (int py = y; py < y + h; ++py)
        for (int px = 0; px < pixels.width; ++px) {
            const uint8_t* p = &pixels.rgba[(static_cast<size_t>(py) * pixels.width + px) * 4];
            if (!lit({p[0], p[1], p[2]})) continue;
            if (span.left < 0 || px < span.left) span.left = px;
            span.right = std::max(span.right, px);
        }
    return span;
}

// The highscore file lists each entry as name, points and the MD5 of name plus points. It ends
// with "--[END]--" and the MD5 of all entry checks joined together. Both layouts are checked at
// two screen sizes.
TEST_F(FrontEndTest, CreditsCentreTheirLinesEndTheVersionAtTheCentreAndShowTheHighscores) {
    // Two entries with their check lines, and the check over both.
    std::string file;
    std::string checks;
    for (const auto& [name, points] :
         {std::pair<std::string, std::string>{"Ace", "15200"}, {"Kim", "9800"}}) {
        // For example, the first check is Md5Hex("Ace15200").
        const std::string check = Md5Hex(name + points);
        file += name + "\r\n" + points + "\r\n" + check + "\r\n";
        checks += check;
    }
    folder.Write("Highscores.txt", file + "--[END]--\r\n" + Md5Hex(checks) + "\r\n");

    const auto white = [](TColour c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const auto title = [](TColour c) { return c.r == 100 && c.g == 100 && c.b == 255; };
    const auto entry = [](TColour c) { return c.r == 200 && c.g == 200 && c.b == 200; };
    for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        OpenScreen(w, h);
        Start(std::make_shared<TCreditsState>());
        const TPixels screen = Screen();
        // The text rows are placed from a quarter of the height: 192 at 768 and 150 at 600.
        const int quarter = h / 4;
        const int lineHeight = TextHeight("X");
        // The star background must reach the last pixel, so it is tiled over the whole screen.
        EXPECT_TRUE(Near(Pixel(screen, w - 1, h - 1), STARS_COLOUR)); // tiled to the corner

        // The title is left-aligned at a quarter of the width, at row 10.
        const TSpan heading = LitSpan(screen, 10, lineHeight, white);
        EXPECT_GE(heading.left, w / 4);
        EXPECT_LT(heading.right, w / 4 + TextWidth(CREDITS_TITLE));
        for (const auto& [text, y] :
             {std::pair{CREDITS_AUTHOR, quarter}, std::pair{CREDITS_THANKS, quarter + 20}}) {
            const TSpan line = LitSpan(screen, y, lineHeight, white);
            EXPECT_GE(line.left, w / 2 - TextWidth(text) / 2) << text;
            EXPECT_LT(line.right, w / 2 + TextWidth(text) / 2 + 1) << text;
            // Besides lying inside the centred text box, the lit midpoint must be within 8 pixels
            // of the screen centre.
            EXPECT_LE(std::abs((line.left + line.right) / 2 - w / 2), 8) << text;
        }
        // The version line is right-aligned to the centre: its last lit pixel lies within 10
        // pixels left of w / 2.
        const TSpan version = LitSpan(screen, quarter + 40, lineHeight, white);
        EXPECT_GE(version.left, w / 2 - TextWidth(CREDITS_VERSION));
        EXPECT_LT(version.right, w / 2);
        EXPECT_GT(version.right, w / 2 - 10);

        // The list: its title at the list's row, the two entries below it, starting at
        // the same x.
        EXPECT_GE(LitSpan(screen, quarter + 80, lineHeight, title).left, 0);
        // The two entry rows start two line heights below the title row and cover two lines.
        const TSpan entries = LitSpan(screen, quarter + 80 + 2 * lineHeight, 2 * lineHeight, entry);
        // At 1024 wide the entries must start in the 8 pixels from 512 - 2 * HighscoreHalfWidth.
        EXPECT_GE(entries.left, w / 2 - 2 * HighscoreHalfWidth);
        EXPECT_LT(entries.left, w / 2 - 2 * HighscoreHalfWidth + 8);
        GameManager.SetGameState(nullptr);
    }
}

// The main menu's star dust goes when the menu leaves; the two title screens start their
// own, the credits have none. A data set without the effect shows none anywhere.
TEST_F(FrontEndTest, TitleScreensShowTheStarDust) {
    const std::function<TGameStatePtr()> screens[] = {
        [] { return std::make_shared<TMainMenuState>(); },
        [] { return std::make_shared<TNewGameState>(); },
        [] { return std::make_shared<TContinueState>(); },
        [] { return std::make_shared<TCreditsState>(); },
    };
    // Emitters expected per screen, by index, when the data has the effect: one each for the main
    // menu, new-game and continue screens, none for the credits.
    const size_t withDust[] = {1, 1, 1, 0};
    for (const bool dataHasDust : {false, true}) {
        if (dataHasDust) {
            // Writes a particle profile and an emitter named "StarDust" that emits it, then loads
            // them; the ASSERT confirms the screens can find it.
            particletest::WriteParticleProfile(folder, "Dust", {});
            particletest::WriteEmitterProfile(folder, "StarDust",
                                              {.rate = "50:50", .emissions = "EmissionPP=Dust\r\n"});
            LoadParticleData();
            ASSERT_NE(FindEmitterProfile("StarDust"), nullptr);
        }
        for (size_t i = 0; i < std::size(screens); ++i) {
            SCOPED_TRACE(std::to_string(i) + (dataHasDust ? " with dust" : " without dust"));
            Start(screens[i]());
            // Three frames give each screen time to start its emitter before the count is read.
            for (int frame = 0; frame < 3; ++frame) Frame();
            EXPECT_EQ(EmitterList.Count(), dataHasDust ? withDust[i] : 0u);
            GameManager.SetGameState(nullptr);
            // Leaving a screen must remove its emitters; the particles are cleared by hand so the
            // next screen starts with none.
            EXPECT_TRUE(EmitterList.Empty());
            ParticleList.Clear();
        }
    }
    FreeParticleData();
}

// The main menu and the screens of its look share the menu theme, which plays on from one
// to the next; the credits have their own track; every track plays at MusicVolume.
TEST_F(FrontEndTest, EachScreenPlaysItsTrack) {
    // Forgets any track left by an earlier test, then writes the menu and credits music. The sink
    // keeps only lines starting with "Music: " (rfind at position 0 is a prefix test).
    ForgetMusic();
    WriteTestMusic(folder, {MUSIC_MENU, MUSIC_CREDITS});
    std::vector<std::string> log;
    SetDebugLogSink([&log](const std::string& line) {
        if (line.rfind("Music: ", 0) == 0) log.push_back(line);
    });
    MusicVolume = 0.35f;
    const struct {
        const char* what;
        std::function<void()> act;
        const char* track;
        // A running total: a step that adds no line shows that the track was not restarted.
        size_t changes; // "Music: " lines so far
    } steps[] = {
        {"main menu", [this] { Start(std::make_shared<TMainMenuState>()); }, MUSIC_MENU, 1},
        {"credits", [] { Click("Credits"); }, MUSIC_CREDITS, 2},
        {"back from the credits", [] { Press(KEY_ESCAPE); }, MUSIC_MENU, 3},
        {"new game",
         [] {
             // The new-game screen shares the menu look, so the count stays at 3 and the theme
             // plays on.
             Clicks({"Singleplayer", "_Singleplayer.New"});
         },
         MUSIC_MENU, 3},
        {"its Quit", [] { Click("Quit"); }, MUSIC_MENU, 3},
        {"continue",
         [] {
             Clicks({"Singleplayer", "_Singleplayer.Load"});
         },
         MUSIC_MENU, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Moves the headless clock past the fade, so that UpdateMusic can finish the switch. The
        // chosen track and the sounding one can then both be compared.
        HeadlessAdvanceClock(1000); // the fade
        UpdateMusic();
        EXPECT_EQ(MusicTrack(), step.track);
        EXPECT_EQ(MusicSounding(), step.track);
        EXPECT_EQ(log.size(), step.changes);
        EXPECT_EQ(MusicVolumeLevel(), 0.35f);
    }
    // The last step left the continue screen current.
    EXPECT_NE(Current<TContinueState>(), nullptr);
    // The sink's lambda refers to the local log, so it must be removed before log goes out of
    // scope.
    SetDebugLogSink({});
    ForgetMusic();
}

} // namespace
