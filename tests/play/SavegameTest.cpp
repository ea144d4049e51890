// The savegame: the file as the game writes it, the round trip of every stored field, the
// modification flag, hand-edited and broken files, and saves that fail half-way.
#include "SavegameFixtures.h"

#include "app/Fingerprint.h"
#include "platform/Files.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Each test here pairs two helpers: Continue reads the savegame through TInGameState::Load, and
// ForgetTheGame empties the global pilot list and drops the current game so that the next load
// starts from nothing.
class SavegameTest : public SavegameFixture {
protected:
    // Loads the file as the continue screen does; the pilot, or null without one.
    static TPlayerPtr Continue(TInGameStatePtr* game = nullptr) {
        const TInGameStatePtr loaded = TInGameState::Load(SAVEGAME);
        // EXPECT is used because ASSERT cannot leave a function that returns a value, so a null
        // load still goes on to the pilot lookup.
        EXPECT_NE(loaded, nullptr);
        EXPECT_EQ(CurrentGame, loaded);
        if (game) *game = loaded;
        // The first pilot in the global list is taken as the loaded one; the tests that need a
        // single pilot also check the list's count.
        return PlayerList.Empty() ? nullptr : *PlayerList.begin();
    }
    static void ForgetTheGame() {
        // Clearing the pilots lets the count checks after the next load see only the pilots that
        // load made.
        PlayerList.Clear();
        CurrentGame = nullptr;
    }
};

TEST_F(SavegameTest, TheFileHoldsTheBankedCountersKeysShieldSlotsAndLevelChoiceLineByLine) {
    // Create puts the pilot in the global list, and that is how Save finds it without being passed
    // it.
    const TPlayerPtr p = TPlayer::Create("Nova", "Hawk");
    p->credits[0] = 40; // level halves are not saved
    p->credits[1] = 5;
    p->xp[0] = 3;
    p->shots[0] = 12;
    p->medals[2] = 1;
    p->shield = FindShield("Gorsan");
    p->weapons[0]->SetType("MG");
    // NewGame loads Pre.lv, and its single AddNextLevel line becomes the text under NEXTLEVELS.
    NewGame()->Save(SAVEGAME);
    // Hawk's two slots are written in order as a Weapontype line (group 1, then 2) followed by a
    // WeaponID line, and the unset slot has an empty ID; Credits=5 is the banked half, while the
    // 40 level credits, 3 xp and 12 shots are not written.
    EXPECT_EQ(folder.Read(SAVEGAME),
              "GameModified=0\r\n<PLAYER>\r\nName=Nova\r\nShipID=Hawk\r\nColor=000000\r\n"
              "Credits=5\r\nXP=0\r\nLives=3\r\nMedal0=0\r\nMedal1=0\r\nMedal2=1\r\n"
              "Medal3=0\r\nKills=0\r\nHits=0\r\nShots=0\r\n"
              "SteerkeyID0=37\r\nSteerInfoID0=Left\r\nSteerkeyID1=39\r\nSteerInfoID1=Right\r\n"
              "SteerkeyID2=38\r\nSteerInfoID2=Up\r\nSteerkeyID3=40\r\nSteerInfoID3=Down\r\n"
              "SteerkeyID4=32\r\nSteerInfoID4=Prim Fire\r\n"
              "SteerkeyID5=162\r\nSteerInfoID5=Sec Fire\r\n"
              "Shield=Gorsan\r\nWeapontype=1\r\nWeaponID=MG\r\nWeapontype=2\r\nWeaponID=\r\n"
              "<NEXTLEVELS>\r\nData\\Level\\Two.lv\r\n");

    // Without a shield there is no shield line; without a level no level choice.
    p->shield = nullptr;
    // The first line follows the global flag, so setting it turns the line to 1.
    GameModified = true;
    // Without a level the NEXTLEVELS header is still written, with nothing under it.
    CurrentGame->level = nullptr;
    CurrentGame->Save(SAVEGAME);
    const std::string text = folder.Read(SAVEGAME);
    EXPECT_TRUE(text.starts_with("GameModified=1\r\n<PLAYER>\r\n"));
    EXPECT_EQ(text.find("Shield="), std::string::npos);
    EXPECT_TRUE(text.ends_with("WeaponID=\r\n<NEXTLEVELS>\r\n"));
}

TEST_F(SavegameTest, SaveAndLoadBringBackEveryStoredFieldWithAFullShieldAndNoLevelHalves) {
    struct TCase {
        const char* name;
        // Builds the pilot to save; Create registers it, so the save picks it up.
        std::function<TPlayerPtr()> pilot;
        // These lines replace the level's own next levels before saving, so they are what the file
        // holds.
        std::vector<std::string> nextLevels;
    };
    const TCase cases[] = {
        {"a seasoned pilot with changed groups",
         [] {
             const TPlayerPtr p = SeasonedPilot("Ann Lee", "Hawk");
             p->weapons[0]->SetType("Laser");
             p->weapons[1]->SetType("MG");
             // Group 9 matches none of Hawk's slot groups, yet it must survive the round trip.
             p->weapons[1]->Group = 9;
             return p;
         },
         {"Data\\Level\\B.lv", "Data\\Level\\C.lv"}},
        // Create makes zudodir rich; the saved amount is what he has.
        {"zudodir", [] { return SeasonedPilot("zudodir", "Fly"); }, {"Data\\Level\\B.lv"}},
        {"names that look like section markers",
         [] {
             // The section markers stand after "Name=" and not at the start of a line; the Color
             // line reads Color== and must give back "=".
             const TPlayerPtr p = SeasonedPilot("<PLAYER> <NEXTLEVELS>", "Fly");
             p->controlNames[0] = "<NEXTLEVELS>";
             p->controlNames[1] = "<PLAYER>";
             p->color = "=";
             // With no shield, the file has no Shield line and the loaded pilot must have none
             // either.
             p->shield = nullptr;
             // Fly has three slots, so the third slot can hold a weapon.
             p->weapons[2]->SetType("MG");
             return p;
         },
         {"Data\\Level\\B.lv"}},
        {"key codes above 127, no level choice",
         [] {
             const TPlayerPtr p = TPlayer::Create("Kai", "Fly");
             // The codes 255, 128, 200 and 201, along with 0 and 1, must come back unchanged.
             p->SetKeys(255, 128, 200, 201, 0, 1);
             return p;
         },
         {}},
        {"an empty line among the levels",
         [] { return TPlayer::Create("Lu", "Hawk"); },
         {"", "Data\\Level\\X.lv"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TPlayerPtr saved = c.pilot();
        const TInGameStatePtr game = NewGame();
        game->level->nextLevels = c.nextLevels;
        ASSERT_TRUE(game->Save(SAVEGAME));

        // The loaded pilot has zero level halves, so the saved one is zeroed the same way before
        // its fields are printed; the line reads right to left and sets all five to 0.
        saved->credits[0] = saved->xp[0] = saved->kills[0] = saved->hits[0] = saved->shots[0] = 0;
        // A loaded shield is fully charged: Titan's charge of 10 is expected back as its 250
        // hitpoints.
        if (saved->shield) saved->shield->Charge = static_cast<float>(saved->shield->Item->Hitpoints);
        // The expected text is taken before ForgetTheGame, while the saved pilot is still whole.
        const std::string expected = StoredFields(*saved);
        ForgetTheGame();

        TInGameStatePtr loaded;
        const TPlayerPtr p = Continue(&loaded);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(PlayerList.Count(), 1u);
        EXPECT_EQ(StoredFields(*p), expected);
        // A loaded pilot starts with full hull and full energy.
        EXPECT_EQ(p->hull, static_cast<float>(p->hullMax));
        EXPECT_EQ(p->energy, static_cast<float>(p->energyMax));
        ASSERT_NE(loaded->level, nullptr);
        // The level is reloaded from Pre.lv, named Auftakt, but its next levels come from the
        // savegame and not from Pre.lv's own line.
        EXPECT_EQ(loaded->level->Name, "Auftakt");
        EXPECT_EQ(loaded->level->nextLevels, c.nextLevels);
        ForgetTheGame();
    }
}

TEST_F(SavegameTest, ALoadedFlagMarksTheGameModifiedAndNeverClearsIt) {
    struct TCase {
        // The global flag when the game is saved, so this is what is written to the file.
        bool whenSaved;
        // The flag in memory just before the load.
        bool whenLoaded;
        bool after;
    };
    // The result is whenSaved OR whenLoaded: a file holding 1 sets the flag, and a file holding 0
    // never clears a flag that is already set.
    const TCase cases[] = {
        {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.whenSaved) + " " + std::to_string(c.whenLoaded));
        GameModified = c.whenSaved;
        // The pilot gives the save a pilot block to load back.
        TPlayer::Create("Mo", "Fly");
        NewGame()->Save(SAVEGAME);
        ForgetTheGame();
        GameModified = c.whenLoaded;
        Continue();
        EXPECT_EQ(GameModified, c.after);
        ForgetTheGame();
    }
}

TEST_F(SavegameTest, EditedAndBrokenFilesGiveDefinedGames) {
    struct TCase {
        const char* name;
        std::string file;
        // Most cases expect exactly one pilot; a 0 skips every per-pilot check.
        size_t players = 1;
        std::string pilot{};
        std::string ship = "Fly";
        int32_t credits = 0;
        int32_t xp = 0;
        std::vector<int> keys{}; // compared when given
        std::string control0{};
        std::string shield{};               // "" for none
        std::vector<std::string> weapons{}; // type names, "" for an empty slot
        std::vector<int> groups{};          // compared when given
        bool modified = false;
        std::vector<std::string> nextLevels{};
        // When not empty, this text must appear in the log captured during the load.
        std::string logged{};
    };
    // A valid level choice with one entry, appended to most of the files.
    const std::string levels = "<NEXTLEVELS>\r\nData\\Level\\B.lv\r\n";
    // Fields left at their defaults give the expected result when a value is unset: ship Fly, no
    // shield, no weapon slots, an empty level list, a clear flag and nothing required in the log;
    // keys and groups are compared only when a case lists them.
    const TCase cases[] = {
        // Each key is looked for from the last one on and round to the top of the block, so
        // one weapon pair serves every slot.
        {.name = "keys in lower case",
         .file = "gamemodified=1\r\n<PLAYER>\r\nname=Bo\r\nshipid=Fly\r\ncredits=12\r\nxp=34\r\n"
                 "steerkeyid0=65\r\nsteerinfoid0=Links\r\nshield=Gorsan\r\nweapontype=2\r\nweaponid=MG\r\n" +
                 levels,
         .pilot = "Bo",
         .credits = 12,
         .xp = 34,
         .control0 = "Links",
         .shield = "Gorsan",
         .weapons = {"MG", "MG", "MG"},
         .groups = {2, 2, 2},
         .modified = true,
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "keys in any order",
         .file = "<PLAYER>\r\nWeaponID=Laser\r\nXP=5\r\nShipID=Hawk\r\nCredits=7\r\nName=Di\r\n" + levels,
         .pilot = "Di",
         .ship = "Hawk",
         .credits = 7,
         .xp = 5,
         .weapons = {"Laser", "Laser"},
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "missing keys read as 0",
         .file = "<PLAYER>\r\nShipID=Fly\r\n",
         .pilot = "0",
         .keys = {0, 0, 0, 0, 0, 0},
         .control0 = "0",
         .weapons = {"", "", ""},
         .groups = {0, 0, 0},
         .logged = "Can\xB4t find Shield: 0"},
        {.name = "garbage numbers",
         .file = "<PLAYER>\r\nName=Ed\r\nShipID=Fly\r\nCredits=abc\r\nXP=12xyz\r\nSteerkeyID0=$41\r\n"
                 "SteerkeyID1= 66\r\nSteerkeyID2=\r\n" +
                 levels,
         .pilot = "Ed",
         .credits = 0,
         .xp = 12,
         .keys = {65, 66, 0, 0, 0, 0},
         .control0 = "0",
         .weapons = {"", "", ""},
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "key codes and groups above 255 keep their low 8 bits",
         .file =
             "<PLAYER>\r\nName=Fe\r\nShipID=Fly\r\nSteerkeyID0=293\r\nSteerkeyID1=-1\r\nSteerkeyID2=256\r\n"
             "SteerkeyID3=511\r\nSteerkeyID4=4294967328\r\nSteerkeyID5=162\r\n"
             "Weapontype=258\r\nWeaponID=MG\r\nWeapontype=-255\r\nWeaponID=\r\nWeapontype=2\r\nWeaponID="
             "\r\n" +
             levels,
         .pilot = "Fe",
         .keys = {37, 255, 0, 255, 32, 162},
         .control0 = "0",
         .weapons = {"MG", "", ""},
         .groups = {2, 1, 2},
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "a ship id naming no folder has no slots; the weapon lines are not read",
         .file =
             "<PLAYER>\r\nName=Gil\r\nShipID=Nowhere\r\nShield=Gorsan\r\nWeapontype=1\r\nWeaponID=MG\r\n" +
             levels,
         .pilot = "Gil",
         .ship = "",
         .shield = "Gorsan",
         .weapons = {},
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "unknown shield and weapon names leave them empty",
         .file = "<PLAYER>\r\nName=Hal\r\nShipID=Fly\r\nShield=Titanic\r\nWeapontype=1\r\nWeaponID=Phaser\r\n"
                 "Weapontype=1\r\nWeaponID=mg\r\nWeapontype=2\r\nWeaponID=\r\n" +
                 levels,
         .pilot = "Hal",
         .weapons = {"", "", ""},
         .groups = {1, 1, 2},
         .nextLevels = {"Data\\Level\\B.lv"},
         .logged = "Can\xB4t find Weapon: Phaser"},
        {.name = "zudodir keeps the saved credits",
         .file = "<PLAYER>\r\nName=zudodir\r\nShipID=Fly\r\nCredits=250\r\n" + levels,
         .pilot = "zudodir",
         .credits = 250,
         .weapons = {"", "", ""},
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "an empty level choice",
         .file = "<PLAYER>\r\nName=Ida\r\nShipID=Fly\r\n<NEXTLEVELS>\r\n",
         .pilot = "Ida",
         .weapons = {"", "", ""}},
        {.name = "no level choice at all",
         .file = "<PLAYER>\r\nName=Jo\r\nShipID=Fly\r\n",
         .pilot = "Jo",
         .weapons = {"", "", ""},
         .logged = "Savegame without next levels"},
        {.name = "levels that do not exist and empty lines are kept for the menu to skip",
         .file = "<PLAYER>\r\nName=Ken\r\nShipID=Fly\r\n<NEXTLEVELS>\r\nData\\Level\\Gone."
                 "lv\r\n\r\nData\\Level\\B.lv",
         .pilot = "Ken",
         .weapons = {"", "", ""},
         .nextLevels = {"Data\\Level\\Gone.lv", "", "Data\\Level\\B.lv"}},
        // A pilot block that comes before the flag is not looked for.
        {.name = "the flag below the pilot",
         .file = "<PLAYER>\r\nName=Lee\r\nShipID=Fly\r\n" + levels + "GameModified=1\r\n",
         .players = 0,
         .modified = true,
         .nextLevels = {"Data\\Level\\B.lv", "GameModified=1"}},
        // Line ends of CR alone make the whole file one line.
        {.name = "CR-only line ends",
         .file = "GameModified=1\r<PLAYER>\rName=Max\rShipID=Fly\r<NEXTLEVELS>\rData\\Level\\B.lv\r",
         .players = 0,
         .modified = true},
        {.name = "NUL bytes end lines",
         .file =
             "GameModified=0\r\n<PLAYER>\r\nName=Ned\0dy\r\nShipID=Fly\r\n<NEXTLEVELS>\r\nData\\Level\\B.lv\0x\r\n"s,
         .pilot = "Ned",
         .weapons = {"", "", ""},
         .nextLevels = {"Data\\Level\\B.lv", "x"}},
        {.name = "only the first of two pilot blocks",
         .file = "<PLAYER>\r\nName=Ola\r\nShipID=Fly\r\nCredits=10\r\nWeapontype=1\r\nWeaponID=MG\r\n"
                 "<PLAYER>\r\nName=Pat\r\nShipID=Hawk\r\nCredits=20\r\nXP=9\r\nWeapontype=1\r\nWeaponID="
                 "Laser\r\n" +
                 levels,
         .pilot = "Ola",
         .credits = 10,
         .xp = 0,
         .weapons = {"MG", "MG", "MG"},
         .nextLevels = {"Data\\Level\\B.lv"}},
        // Keys above the block are not the pilot's: reading them would walk back before the
        // block's start, and the block would be found again and again.
        {.name = "keys above the pilot block",
         .file = "WeaponID=MG\r\nCredits=99\r\nName=Zed\r\n<PLAYER>\r\nShipID=Fly\r\n" + levels,
         .pilot = "0",
         .credits = 0,
         .weapons = {"", "", ""},
         .nextLevels = {"Data\\Level\\B.lv"}},
        // The list runs to the end of the file: what the game saved for a level list
        // that names "<PLAYER>" loads back as that list, not as a pilot.
        {.name = "a pilot marker among the next levels",
         .file = "GameModified=0\r\n<NEXTLEVELS>\r\n<PLAYER>\r\nShipID=Fly\r\n<NEXTLEVELS>\r\nB.lv\r\n",
         .players = 0,
         .nextLevels = {"<PLAYER>", "ShipID=Fly", "<NEXTLEVELS>", "B.lv"}},
        {.name = "no pilot block",
         .file = "GameModified=0\r\n" + levels,
         .players = 0,
         .nextLevels = {"Data\\Level\\B.lv"}},
        {.name = "an empty file", .file = "", .players = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the flag first means only the file can set it.
        GameModified = false;
        folder.Write(SAVEGAME, c.file);
        // The capture starts before the load so that the load's messages are caught.
        TLogCapture log;
        TInGameStatePtr game;
        const TPlayerPtr p = Continue(&game);
        // Every file in this list still gives a game, unlike the refused files in the next test.
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(PlayerList.Count(), c.players);
        EXPECT_EQ(GameModified, c.modified);
        // Each game still gets its level from Pre.lv; only the next-level list comes from the
        // savegame, and it is empty when the file has none.
        ASSERT_NE(game->level, nullptr);
        EXPECT_EQ(game->level->nextLevels, c.nextLevels);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The check on p also covers a count that came out wrong, so a null pilot is never
        // dereferenced.
        if (c.players == 0 || !p) {
            ForgetTheGame();
            continue;
        }
        EXPECT_EQ(p->pilotName, c.pilot);
        // An unknown ship id leaves the type id empty, and the ship has no slots.
        EXPECT_EQ(p->typeId, c.ship);
        EXPECT_EQ(p->credits[1], c.credits);
        EXPECT_EQ(p->xp[1], c.xp);
        if (!c.keys.empty()) {
            // In the low-8-bits case, 293 gives 293-256 = 37, -1 gives 255, and 4294967328
            // (2^32+32) gives 32; in the garbage case "$41" reads as hexadecimal 41, which is 65,
            // and "12xyz" reads its leading digits as 12.
            EXPECT_EQ(std::vector<int>(p->keys, p->keys + CONTROL_COUNT), c.keys);
        }
        if (!c.control0.empty()) {
            EXPECT_EQ(p->controlNames[0], c.control0);
        }
        EXPECT_EQ(p->shield ? p->shield->Item->Name : "", c.shield);
        std::vector<std::string> weapons;
        std::vector<int> groups;
        for (const TWeaponPtr& slot : p->weapons) {
            // An empty slot is listed as "", so the lists line up with the ship's slot count.
            weapons.push_back(slot->Type ? slot->Type->Name : "");
            groups.push_back(slot->Group);
        }
        EXPECT_EQ(weapons, c.weapons);
        if (!c.groups.empty()) {
            // Group 258 keeps 2 and -255 keeps 1, since -255 + 256 = 1; in the lower-case case,
            // the single weapontype=2 pair fills all three of Fly's slots.
            EXPECT_EQ(groups, c.groups);
        }
        ForgetTheGame();
    }
}

// A savegame with one level line, padded to the size.
std::string SavegameOfSize(size_t size) {
    // The header is a valid savegame, and the padding forms a single level line with no line end;
    // size must be at least the header's length.
    std::string text = "GameModified=1\r\n<PLAYER>\r\nName=Big\r\nShipID=Fly\r\n<NEXTLEVELS>\r\n";
    // For example, 64u << 10 is 65536 bytes in all, the header plus one line of x's.
    return text + std::string(size - text.size(), 'x');
}

// Files far larger than any savegame the game writes are refused, so their lines do not
// become thousands of level files for the menu to try.
TEST_F(SavegameTest, FilesThatGiveNoGameChangeNothing) {
    struct TCase {
        const char* name;
        std::function<void()> make;
    };
    // 50u << 20 is 52,428,800 bytes, and (64u << 10) + 1 is 65,537, one byte past the largest size
    // accepted.
    const TCase cases[] = {
        {"no file", [] {}},
        {"a folder of that name",
         [this] { std::filesystem::create_directory(folder.Path() + "/" + SAVEGAME); }},
        {"a 50 MB file", [this] { folder.Write(SAVEGAME, SavegameOfSize(50u << 20)); }},
        {"one byte over 64 KiB", [this] { folder.Write(SAVEGAME, SavegameOfSize((64u << 10) + 1)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the folder an earlier case may have made under that name.
        std::filesystem::remove_all(folder.Path() + "/" + SAVEGAME);
        c.make();
        // A running game, a pilot and a clear flag are set up before the load, so a refused load
        // must leave all three as they were.
        const TPlayerPtr running = TPlayer::Create("Running", "Fly");
        const TInGameStatePtr game = NewGame();
        GameModified = false;
        EXPECT_EQ(TInGameState::Load(SAVEGAME), nullptr);
        EXPECT_EQ(CurrentGame, game);
        ASSERT_EQ(PlayerList.Count(), 1u);
        EXPECT_EQ(*PlayerList.begin(), running);
        EXPECT_FALSE(GameModified);
        ForgetTheGame();
    }
    // Exactly 65536 bytes is still accepted, which fixes the limit between the two sizes.
    folder.Write(SAVEGAME, SavegameOfSize(64u << 10));
    const TInGameStatePtr game = TInGameState::Load(SAVEGAME);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PlayerList.Count(), 1u);
    // The run of x's counts as one next level.
    EXPECT_EQ(game->level->nextLevels.size(), 1u);
}

TEST_F(SavegameTest, WithoutTheFirstLevelTheContinuedGameHasNoLevelChoice) {
    SeasonedPilot("Una", "Fly");
    NewGame()->Save(SAVEGAME);
    ForgetTheGame();
    // The continued game reloads its level from this first level file, so removing it leaves the
    // game with no level, while the pilot still loads.
    std::filesystem::remove(folder.Path() + "/Data/Level/Pre.lv");
    TInGameStatePtr game;
    const TPlayerPtr p = Continue(&game);
    ASSERT_NE(p, nullptr);
    // 1234 is SeasonedPilot's banked credit count.
    EXPECT_EQ(p->credits[1], 1234);
    EXPECT_EQ(game->level, nullptr);
}

TEST_F(SavegameTest, ASaveThatFailsHalfWayLeavesThePreviousSavegame) {
    const TPlayerPtr p = SeasonedPilot("Vic", "Hawk");
    const TInGameStatePtr game = NewGame();
    ASSERT_TRUE(game->Save(SAVEGAME));
    const std::string previous = folder.Read(SAVEGAME);
    p->credits[1] = 99999;
    // The new text is one byte longer, because Credits=99999 replaces Credits=1234, so failing
    // after previous.size() bytes stops one byte short of the whole new file.
    for (const int64_t after : {int64_t{0}, int64_t{20}, static_cast<int64_t>(previous.size())}) {
        SCOPED_TRACE(after);
        // The write fails after this many bytes; it is reset to -1 straight away so the read and
        // later saves are unaffected, and TearDown resets it as well.
        SetAtomicWriteFailureAfter(after);
        EXPECT_FALSE(game->Save(SAVEGAME));
        SetAtomicWriteFailureAfter(-1);
        // The earlier file must still be there, byte for byte.
        EXPECT_EQ(folder.Read(SAVEGAME), previous);
    }
    // A folder that does not exist makes Save report false.
    EXPECT_FALSE(game->Save("NoSuchFolder\\Savegame.txt"));
    // After the failures the same game saves normally and writes the new credits.
    ASSERT_TRUE(game->Save(SAVEGAME));
    EXPECT_NE(folder.Read(SAVEGAME).find("Credits=99999\r\n"), std::string::npos);
}

} // namespace
