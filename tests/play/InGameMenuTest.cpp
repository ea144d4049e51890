// The between-levels menu on the headless backend, driven with the mouse: the level
// buttons, choosing a level, saving, the ways back to the main menu, and a whole game
// saved here and continued from the main menu.
#include "SavegameFixtures.h"

#include "app/GameClock.h"
#include "play/StatisticsState.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A game whose levels end in the statistics screen, whether or not the game's own
// factory for that screen is wired yet.
class TPlayedGame : public TInGameState {
protected:
    TGameStatePtr StatisticsState(bool final) override {
        auto screen = std::make_shared<TStatisticsState>();
        screen->final = final;
        return screen;
    }
};

class InGameMenuTest : public SavegameFixture {
protected:
    void SetUp() override {
        SavegameFixture::SetUp();
        folder.Write("Data\\Level\\A.lv", LevelFile("Alpha", {"Data\\Level\\C.lv", "Data\\Level\\D.lv"}));
        folder.Write("Data\\Level\\C.lv", LevelFile("Gamma", {}));
        folder.Write("Data\\Level\\D.lv", LevelFile("Delta", {}));
    }
    // A pilot and a game on the first level with this level choice; the menu, current.
    std::shared_ptr<TInGameMenuState> OpenMenu(const std::vector<std::string>& nextLevels) {
        if (PlayerList.Empty()) SeasonedPilot("Ray", "Fly");
        NewGame()->level->nextLevels = nextLevels;
        const auto menu = std::make_shared<TInGameMenuState>();
        Start(menu);
        return menu;
    }
};

const std::vector<std::string> BOTTOM_BAR = {"Save Save @624,718", "Quit Quit @824,718"};

TEST_F(InGameMenuTest, EveryLevelThatLoadsGetsAButtonInTheNextFreePlace) {
    struct TCase {
        const char* name;
        std::vector<std::string> nextLevels;
        std::vector<std::string> buttons;
        std::vector<std::string> levels; // names of levels[], "-" for an empty entry
    };
    const TCase cases[] = {
        {"the second of three is missing",
         {"Data\\Level\\A.lv", "Data\\Level\\Missing.lv", "Data\\Level\\C.lv"},
         {"Level0 Alpha @412,100", "Level1 Gamma @412,150"},
         {"Alpha", "Gamma", "-"}},
        {"none loads", {"Data\\Level\\Missing.lv", ""}, {}, {"-", "-"}},
        {"all load",
         {"Data\\Level\\D.lv", "Data\\Level\\C.lv", "Data\\Level\\A.lv"},
         {"Level0 Delta @412,100", "Level1 Gamma @412,150", "Level2 Alpha @412,200"},
         {"Delta", "Gamma", "Alpha"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto menu = OpenMenu(c.nextLevels);
        ASSERT_EQ(GameManager.current, menu);
        EXPECT_EQ(Buttons("Level"), c.buttons);
        std::vector<std::string> all = c.buttons;
        all.insert(all.end(), BOTTOM_BAR.begin(), BOTTOM_BAR.end());
        EXPECT_EQ(Buttons(), all);
        EXPECT_EQ(menu->levelCount, static_cast<int32_t>(c.nextLevels.size()));
        std::vector<std::string> levels;
        for (const TLevelPtr& level : menu->levels) levels.push_back(level ? level->Name : "-");
        EXPECT_EQ(levels, c.levels);

        // The background centred on the screen, the bar along the bottom edge.
        const TPixels pixels = Screen();
        EXPECT_TRUE(Near(Pixel(pixels, 512, 384), BACK_COLOUR));
        EXPECT_TRUE(Near(Pixel(pixels, 100, 740), {150, 150, 150}));
        EXPECT_FALSE(Near(Pixel(pixels, 512, 300), BACK_COLOUR));
        GameManager.SetGameState(nullptr);
    }
}

// Keys pressed in the menu stay there: an Escape would otherwise end the level in its
// first frame, a P pause it.
TEST_F(InGameMenuTest, ChoosingALevelStartsItInTheRunningGame) {
    struct TCase {
        const char* button;
        const char* level;
        std::vector<int> keysPressedBefore;
    };
    const TCase cases[] = {
        {"Level0", "Gamma", {}},
        {"Level1", "Alpha", {KEY_ESCAPE, KEY_PAUSE}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.button);
        OpenMenu({"Data\\Level\\C.lv", "Data\\Level\\A.lv"});
        const TInGameStatePtr game = CurrentGame;
        const TPlayerPtr p = *PlayerList.begin();
        p->x = p->y = 10;
        p->hull = 1;
        for (const int key : c.keysPressedBefore) Press(key);
        ClickOn(c.button);

        ASSERT_EQ(GameManager.current, game);
        ASSERT_NE(game->level, nullptr);
        EXPECT_EQ(game->level->Name, c.level);
        EXPECT_EQ(p->x, 432.0f);
        EXPECT_EQ(p->y, 768.0f);
        EXPECT_EQ(p->hull, static_cast<float>(p->hullMax));
        EXPECT_EQ(p->shield->Charge, 250.0f);
        Frame();
        EXPECT_EQ(GameManager.current, game);
        EXPECT_FALSE(GamePaused);
        GameManager.SetGameState(nullptr);
        PlayerList.Clear();
    }
}

TEST_F(InGameMenuTest, SaveWritesTheSavegameEachTimeAndTheMenuStays) {
    const auto menu = OpenMenu({"Data\\Level\\A.lv"});
    const TPlayerPtr p = *PlayerList.begin();
    for (const int32_t credits : {1234, 77}) {
        SCOPED_TRACE(credits);
        p->credits[1] = credits;
        ClickOn("Save");
        EXPECT_NE(folder.Read(SAVEGAME).find("Credits=" + std::to_string(credits) + "\r\n"),
                  std::string::npos);
        EXPECT_EQ(GameManager.current, menu);
        EXPECT_EQ(Buttons("Level"), std::vector<std::string>{"Level0 Alpha @412,100"});
    }
    // A save that cannot be written is not announced; the old file stays.
    SetAtomicWriteFailureAfter(10);
    p->credits[1] = 5;
    ClickOn("Save");
    EXPECT_NE(folder.Read(SAVEGAME).find("Credits=77\r\n"), std::string::npos);
    EXPECT_EQ(GameManager.current, menu);
}

TEST_F(InGameMenuTest, QuitOrNoLevelLeftEndsTheGameInTheMainMenu) {
    struct TCase {
        const char* name;
        std::function<void()> prepare;
        bool quit; // clicks "Quit"; otherwise the menu must not stay for a frame
    };
    const TCase cases[] = {
        {"Quit", [] { CurrentGame->level->nextLevels = {"Data\\Level\\A.lv"}; }, true},
        {"the level had no next level", [] { CurrentGame->level->nextLevels.clear(); }, false},
        {"a continued game without its first level", [] { CurrentGame->level = nullptr; }, false},
        {"no game",
         [] {
             CurrentGame = nullptr;
             PlayerList.Clear();
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SeasonedPilot("Sam", "Fly");
        NewGame();
        c.prepare();
        const auto menu = std::make_shared<TInGameMenuState>();
        GameManager.SetGameState(menu);
        if (c.quit) {
            ASSERT_EQ(GameManager.current, menu);
            Frame();
            ClickOn("Quit");
        } else {
            EXPECT_EQ(menu->gui, nullptr);
        }
        EXPECT_NE(Current<TMainMenuState>(), nullptr);
        EXPECT_TRUE(PlayerList.Empty());
        EXPECT_EQ(CurrentGame, nullptr);
        GameManager.SetGameState(nullptr);
    }
}

// Escape does nothing here, and a press of it is not left for the main menu that "Quit"
// leads to, which would end the program.
TEST_F(InGameMenuTest, AnEscapeHereIsNotLeftForTheMainMenu) {
    OpenMenu({"Data\\Level\\A.lv"});
    HeadlessKeyEvent(KEY_ESCAPE, true);
    HeadlessKeyEvent(KEY_ESCAPE, false);
    Frame();
    ClickOn("Quit");
    ASSERT_NE(Current<TMainMenuState>(), nullptr);
    Frame();
    EXPECT_NE(Current<TMainMenuState>(), nullptr);
}

// A new game plays its first level, banks it on the statistics screen, leaves the shop for
// this menu and saves; the player quits. A second game continued from the main menu
// reaches the shop and this menu with the same pilot, equipment, counters and level choice.
TEST_F(InGameMenuTest, AGameSavedHereIsContinuedWithTheSamePilotEquipmentCountersAndLevelChoice) {
    folder.Write("Data\\Level\\Pre.lv", LevelFile("Auftakt", {"Data\\Level\\A.lv", "Data\\Level\\B.lv"}));
    folder.Write("Data\\Level\\A.lv", LevelFile("Alpha", {"Data\\Level\\C.lv", "Data\\Level\\D.lv"},
                                                "timer_countdown(300)\r\nwaittimer()\r\nendlevel()\r\n",
                                                "Reward=Credits 300\r\nReward=XP 50\r\n"));
    Start(std::make_shared<TNewGameState>());
    Type("\b\b\b\b\bNova");
    Click("Start Game");
    ASSERT_NE(Current<TInGameMenuState>(), nullptr);
    EXPECT_EQ(Buttons("Level"), std::vector<std::string>{"Level0 Alpha @412,100"});

    // The pilot's earlier career, and a game whose level end opens the shop.
    const TPlayerPtr pilot = *PlayerList.begin();
    pilot->credits[1] = 100;
    pilot->medals[0] = 2;
    pilot->kills[1] = 5;
    pilot->hits[1] = 4;
    pilot->shots[1] = 8;
    const auto played = std::make_shared<TPlayedGame>();
    played->level = CurrentGame->level;
    CurrentGame = played;

    ClickOn("Level0");
    ASSERT_EQ(GameManager.current, played);
    HeadlessKeyEvent(KEY_SPACE, true);
    for (int i = 0; i < 100 && GameManager.current == played; ++i) {
        HeadlessAdvanceClock(50);
        Frame();
    }
    HeadlessKeyEvent(KEY_SPACE, false);
    ASSERT_NE(Current<TStatisticsState>(), nullptr);
    HeadlessAdvanceClock(STATISTICS_INPUT_DELAY_MS + 100);
    Press(KEY_ENTER);
    ASSERT_NE(Current<TShopState>(), nullptr);
    EXPECT_EQ(pilot->credits[1], 400);
    EXPECT_EQ(pilot->xp[1], 50);
    EXPECT_GT(pilot->shots[1], 8);

    ClickOn("Continue");
    ASSERT_NE(Current<TInGameMenuState>(), nullptr);
    const std::vector<std::string> choice = Buttons("Level");
    EXPECT_EQ(choice, (std::vector<std::string>{"Level0 Gamma @412,100", "Level1 Delta @412,150"}));
    const std::string career = StoredFields(*pilot);
    ClickOn("Save");
    ClickOn("Quit");
    ASSERT_NE(Current<TMainMenuState>(), nullptr);
    ASSERT_TRUE(PlayerList.Empty());

    Start(std::make_shared<TContinueState>());
    Click("Continue");
    const auto shop = Current<TShopState>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->Player, nullptr);
    EXPECT_EQ(StoredFields(*shop->Player), career);
    EXPECT_NE(career.find("name [Nova] ship [Fly]"), std::string::npos);
    EXPECT_NE(career.find("shield Gorsan charge 100"), std::string::npos);
    ClickOn("Continue");
    ASSERT_NE(Current<TInGameMenuState>(), nullptr);
    EXPECT_EQ(Buttons("Level"), choice);
}

} // namespace
