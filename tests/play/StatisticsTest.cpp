// The screen after a level and at the end of the game: the pilots' lines and where they
// stand, the banking of the level counters, the highscores of the final screen, the
// pulsing colours, the input lock and the ways on to the shop or the main menu.
#include "play/StatisticsState.h"

#include "app/Md5.h"
#include "combat/Shop.h"
#include "level/Level.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include "ui/FrontEndFixtures.h"

namespace {

// The starfield stand-in: plain white, so its tint shows as it is.
constexpr TColour WHITE{255, 255, 255};
constexpr TColour ORANGE{255, 200, 0}; // the highlighted highscore entry

struct TCounters {
    int32_t shots[2];
    int32_t hits[2];
    int32_t kills[2];
    int32_t credits[2];
    int32_t xp[2];
};

class StatisticsTest : public FrontEndDriver {
protected:
    void SetUp() override {
        FrontEndDriver::SetUp();
        WritePicture(folder, STATISTICS_BACKGROUND, 256, 256, WHITE.r, WHITE.g, WHITE.b);
        PlayerList.Clear();
    }

    static TPlayerPtr AddPilot(const std::string& name, const TCounters& c,
                               std::vector<std::string> report = {}) {
        auto player = std::make_shared<TPlayer>();
        player->pilotName = name;
        std::copy_n(c.shots, 2, player->shots);
        std::copy_n(c.hits, 2, player->hits);
        std::copy_n(c.kills, 2, player->kills);
        std::copy_n(c.credits, 2, player->credits);
        std::copy_n(c.xp, 2, player->xp);
        player->report = std::move(report);
        PlayerList.AddLast(player);
        return player;
    }
    // The running game the final screen ends.
    static void StartGame() { CurrentGame = std::make_shared<TInGameState>(); }

    static std::shared_ptr<TStatisticsState> Statistics(bool final) {
        auto state = std::make_shared<TStatisticsState>();
        state->final = final;
        return state;
    }
    static std::vector<std::string> Texts(const TStatisticsState& state) {
        std::vector<std::string> texts;
        for (const TStatisticsLine& line : state.PilotLines()) texts.push_back(line.text);
        return texts;
    }
    // The highscore file as the game writes it.
    void WriteHighscores(const std::vector<std::pair<std::string, int32_t>>& entries) const {
        std::string file, checks;
        for (const auto& [name, points] : entries) {
            const std::string check = Md5Hex(name + IntToText(points));
            file += name + "\r\n" + IntToText(points) + "\r\n" + check + "\r\n";
            checks += check;
        }
        folder.Write(HIGHSCORE_FILE, file + "--[END]--\r\n" + Md5Hex(checks) + "\r\n");
    }
    static std::vector<std::string> ListedEntries() {
        std::vector<std::string> shown;
        if (HighscoreEntries)
            for (const THighscorePtr& entry : *HighscoreEntries)
                shown.push_back(entry->name + " " + IntToText(entry->points) +
                                (entry->highlighted ? " *" : ""));
        return shown;
    }
};

// What a pilot's block says after a level and at the end of the game: the ratio and the
// hits per kill only when there is something to divide by, the report in its place, the
// account before and after the level's money. The final screen banks first and shows the
// banked totals.
TEST_F(StatisticsTest, PilotLinesTellTheLevelOrTheWholeGame) {
    struct TCase {
        const char* what;
        bool final;
        TCounters counters;
        std::vector<std::string> report;
        std::vector<std::string> lines;
    };
    const TCase cases[] = {
        {"no shot, no kill",
         false,
         {{0, 5}, {0, 3}, {0, 1}, {0, 0}, {0, 0}},
         {},
         {"Player: Kim", "Schuesse: 0", "Davon Treffer: 0", "Vernichtete Feinde: 0", "--- KONTOAUSZUG ---",
          "Geld vorher: 0", "Verdientes Geld: 0", "Kontostand: 0"}},
        {"7 of 9 hit, 2 kills, money banked and earned",
         false,
         {{9, 100}, {7, 50}, {2, 10}, {40, 100}, {5, 5}},
         {"Belohnung fuer Level: 40 Credits"},
         {"Player: Kim", "Schuesse: 9", "Davon Treffer: 7", "Trefferquote: 77%", "Vernichtete Feinde: 2",
          "Treffer/Feind: 3", "Belohnung fuer Level: 40 Credits", "--- KONTOAUSZUG ---", "Geld vorher: 100",
          "Verdientes Geld: 40", "Kontostand: 140"}},
        {"shots but no kill",
         false,
         {{3, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {},
         {"Player: Kim", "Schuesse: 3", "Davon Treffer: 0", "Trefferquote: 0%", "Vernichtete Feinde: 0",
          "--- KONTOAUSZUG ---", "Geld vorher: 0", "Verdientes Geld: 0", "Kontostand: 0"}},
        {"final: the banked totals, one balance",
         true,
         {{9, 11}, {7, 9}, {2, 2}, {40, 100}, {5, 5}},
         {"Ihnen wurde die Adlermedalie verliehen!"},
         {"Player: Kim", "Schuesse: 20", "Davon Treffer: 16", "Trefferquote: 80%", "Vernichtete Feinde: 4",
          "Treffer/Feind: 4", "Ihnen wurde die Adlermedalie verliehen!", "--- KONTOAUSZUG ---",
          "Geld vorher: 140", "Kontostand: 140"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerList.Clear();
        StartGame();
        AddPilot("Kim", c.counters, c.report);
        const auto state = Statistics(c.final);
        Start(state);
        EXPECT_EQ(Texts(*state), c.lines);
        GameManager.SetGameState(nullptr);
    }
}

// Rows are 20 pixels apart from row 9 on, with an empty row before the account; a second
// pilot follows the first. A labelled line ends its label at the middle of the screen,
// other lines are centred.
TEST_F(StatisticsTest, LabelsEndAtTheMiddleAndRowsFollowEachOther) {
    for (const int width : {1024, 800}) {
        SCOPED_TRACE(width);
        OpenScreen(width, width * 3 / 4);
        PlayerList.Clear();
        AddPilot("Kim", {{4, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}, {"Belohnung fuer Level: 50 XP"});
        AddPilot("Lu", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        TStatisticsState state;
        int32_t rowAfter = 0;
        const std::vector<TStatisticsLine> lines = state.PilotLines(&rowAfter);
        const int mid = width / 2;
        const auto labelled = [&](const char* label) { return mid - TextWidth(label); };
        const auto centred = [&](const char* text) { return mid - TextWidth(text) / 2; };
        const std::vector<std::pair<int, int>> expected = {
            {labelled("Player: "), 180},
            {labelled("Schuesse: "), 200},
            {labelled("Davon Treffer: "), 220},
            {labelled("Trefferquote: "), 240},
            {labelled("Vernichtete Feinde: "), 260},
            {centred("Belohnung fuer Level: 50 XP"), 280},
            {centred("--- KONTOAUSZUG ---"), 320},
            {labelled("Geld vorher: "), 340},
            {labelled("Verdientes Geld: "), 360},
            {labelled("Kontostand: "), 380},
            {labelled("Player: "), 400},
            {labelled("Schuesse: "), 420},
            {labelled("Davon Treffer: "), 440},
            {labelled("Vernichtete Feinde: "), 460},
            {centred("--- KONTOAUSZUG ---"), 500},
            {labelled("Geld vorher: "), 520},
            {labelled("Verdientes Geld: "), 540},
            {labelled("Kontostand: "), 560},
        };
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].text);
            EXPECT_EQ(lines[i].x, expected[i].first);
            EXPECT_EQ(lines[i].y, expected[i].second);
        }
        EXPECT_EQ(rowAfter, 29);
    }
}

// The text colour climbs one step a frame from 0 to 255 and back while the background's
// tint falls and rises; a frame draws the backdrop and the texts with the levels it found,
// then moves them on.
TEST_F(StatisticsTest, TextAndBackgroundPulseInOppositePhase) {
    OpenScreen(320, 240); // a small screen keeps the 511 frames quick
    AddPilot("Kim", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const auto state = Statistics(false);
    GameManager.SetGameState(state);
    EXPECT_EQ(state->textLevel, 0);
    EXPECT_EQ(state->backLevel, 255);
    struct TCheck {
        int frames; // after this many frames
        int text;
    };
    const TCheck checks[] = {{1, 1}, {100, 100}, {255, 255}, {256, 254}, {300, 210}, {510, 0}, {511, 1}};
    int done = 0;
    for (const TCheck& check : checks) {
        SCOPED_TRACE(check.frames);
        while (done < check.frames - 1) {
            Frame();
            ++done;
        }
        const int textBefore = state->textLevel;
        const int backBefore = state->backLevel;
        Frame();
        ++done;
        EXPECT_EQ(state->textLevel, check.text);
        EXPECT_EQ(state->backLevel, 255 - check.text);
        const TPixels screen = Screen();
        const TColour tint{backBefore, backBefore, 255};
        EXPECT_TRUE(Near(Pixel(screen, 5, 5), tint)) << backBefore;
        EXPECT_TRUE(Near(Pixel(screen, 315, 235), tint)) << backBefore;
        if (std::abs(textBefore - backBefore) > 16) { // the title stands out from the backdrop
            EXPECT_GT(CountNear(screen, 0, 10, 320, 16, {textBefore, textBefore, 255}), 20);
        }
    }
}

// Nothing continues in the first second, and what was hit then is gone afterwards: a key
// hit before the screen opened or during the lock does not continue once the lock is
// over. From the first second on, Escape, Enter, Space or the left button continue, and
// the hint says so. After a level that leads to the shop with the counters banked; at the
// end of the game the game is over and the main menu comes.
TEST_F(StatisticsTest, InputWaitsOneSecondThenLeadsToTheShopOrTheMainMenu) {
    struct TCase {
        const char* what;
        bool final;
        int key; // 0: the left mouse button
    };
    const TCase cases[] = {
        {"Enter after a level", false, KEY_ENTER}, {"Escape after a level", false, KEY_ESCAPE},
        {"Space after a level", false, KEY_SPACE}, {"a click after a level", false, 0},
        {"Enter at the end", true, KEY_ENTER},     {"a click at the end", true, 0},
    };
    const auto hit = [](int key) {
        if (key == 0) {
            HeadlessMouseButton(MOUSE_LEFT, true);
            HeadlessMouseButton(MOUSE_LEFT, false);
        } else {
            HeadlessKeyEvent(key, true);
            HeadlessKeyEvent(key, false);
        }
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerList.Clear();
        StartGame();
        const TInGameStatePtr game = CurrentGame;
        const TPlayerPtr pilot = AddPilot("Kim", {{9, 100}, {7, 50}, {2, 10}, {40, 100}, {5, 20}},
                                          {"Belohnung fuer Level: 40 Credits"});
        hit(c.key); // still pending from the level, with B held
        HeadlessKeyEvent(KEY_END_LEVEL_1, true);
        const auto state = Statistics(c.final);
        Start(state);
        EXPECT_FALSE(KeyDown(KEY_END_LEVEL_1));
        HeadlessAdvanceClock(500);
        hit(c.key);
        Frame();
        EXPECT_EQ(GameManager.current, state) << "taken at 0.5 s";
        HeadlessAdvanceClock(499);
        Frame();
        EXPECT_EQ(GameManager.current, state) << "the hit of the lock outlived it";
        HeadlessAdvanceClock(1);
        Frame();
        EXPECT_EQ(GameManager.current, state) << "went on without a key";
        hit(c.key);
        Frame();
        if (c.final) {
            EXPECT_NE(Current<TMainMenuState>(), nullptr);
            EXPECT_TRUE(PlayerList.Empty());
            EXPECT_EQ(CurrentGame, nullptr);
        } else {
            EXPECT_NE(Current<TShopState>(), nullptr);
            EXPECT_EQ(CurrentGame, game);
            EXPECT_EQ(pilot->shots[0], 0);
            EXPECT_EQ(pilot->shots[1], 109);
            EXPECT_EQ(pilot->hits[1], 57);
            EXPECT_EQ(pilot->kills[1], 12);
            EXPECT_EQ(pilot->credits[0], 0);
            EXPECT_EQ(pilot->credits[1], 140);
            EXPECT_EQ(pilot->xp[0], 0);
            EXPECT_EQ(pilot->xp[1], 25);
            EXPECT_TRUE(pilot->report.empty());
        }
        GameManager.SetGameState(nullptr);
    }
}

// A level won with rewards and a medal, through the game's own screens: the script's
// endlevel pays the header's rewards and the eagle (30 hits of 40 shots), the statistics
// screen shows the report and the money, and the key banks it all on the way to the shop.
TEST_F(StatisticsTest, TheRewardsOfAWonLevelReachTheShop) {
    const TPlayerPtr pilot = AddPilot("Kim", {{40, 100}, {30, 50}, {5, 10}, {100, 1000}, {10, 50}});
    auto game = std::make_shared<TInGameState>();
    const TStreamPtr level = OpenMemory(
        "Name=Sieg\nReward=Credits 50\nReward=XP 200\nAddNextLevel=Data\\Level\\Next.lv\nENDPREINFO\n"
        "endlevel()\n");
    game->level = TLevel::Read(*level);
    Start(game);

    const auto statistics = Current<TStatisticsState>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_FALSE(statistics->final);
    EXPECT_EQ(pilot->medals[3], 1);
    const std::vector<std::string> texts = Texts(*statistics);
    for (const char* line : {"Credits im Level eingesammelt: 100 Credits", "Belohnung fuer Level: 50 Credits",
                             "Belohnung fuer Level: 200 XP", "Ihnen wurde die Adlermedalie verliehen!",
                             "(Zusaetzlich ein Geldpreis von 450 Credits erhalten)",
                             "(Zusaetzlich ein XP-Preis von 210 XP erhalten)", "Geld vorher: 1000",
                             "Verdientes Geld: 600", "Kontostand: 1600"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;

    HeadlessAdvanceClock(STATISTICS_INPUT_DELAY_MS);
    Press(KEY_ENTER);
    EXPECT_NE(Current<TShopState>(), nullptr);
    EXPECT_EQ(CurrentGame, game);
    EXPECT_EQ(pilot->credits[0], 0);
    EXPECT_EQ(pilot->credits[1], 1600);
    EXPECT_EQ(pilot->xp[0], 0);
    EXPECT_EQ(pilot->xp[1], 470);
    EXPECT_EQ(pilot->medals[3], 1);
    EXPECT_TRUE(pilot->report.empty());
}

// The hint line appears with the end of the lock, at the bottom, in the text colour.
TEST_F(StatisticsTest, TheHintAppearsWhenInputIsTaken) {
    AddPilot("Kim", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const auto state = Statistics(false);
    GameManager.SetGameState(state);
    state->background = nullptr; // a black backdrop, so that only texts light pixels
    const auto hintLit = [] {
        const TPixels screen = Screen();
        int lit = 0;
        for (int y = 748; y < 764; ++y)
            for (int x = 0; x < 1024; ++x) lit += Pixel(screen, x, y).b > 100 ? 1 : 0;
        return lit;
    };
    HeadlessAdvanceClock(999);
    Frame();
    EXPECT_EQ(hintLit(), 0);
    HeadlessAdvanceClock(1);
    Frame();
    EXPECT_GT(hintLit(), 100);
}

// The end of the game enters every pilot's score, highlighted, in its place among the
// loaded ones and saves the list; a modified game loads, sorts and saves the list but
// enters nothing. The list is drawn one empty row below the pilots' lines.
TEST_F(StatisticsTest, TheFinalScreenEntersTheScoresUnlessTheGameWasModified) {
    struct TCase {
        const char* what;
        bool modified;
        std::vector<std::string> listed;
    };
    const TCase cases[] = {
        {"a clean game", false, {"Ace 900", "Kim 750 *", "Bo 300"}},
        {"a modified game", true, {"Ace 900", "Bo 300"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerList.Clear();
        THighscoreList::Clear();
        GameModified = c.modified;
        WriteHighscores({{"Bo", 300}, {"Ace", 900}});
        StartGame();
        // 100 + 50 credits, 20 xp (100 points) and one gold medal (500): 750 points.
        const TPlayerPtr pilot = AddPilot("Kim", {{0, 0}, {0, 0}, {0, 0}, {50, 100}, {0, 20}});
        pilot->medals[2] = 1;
        const auto state = Statistics(true);
        Start(state);
        EXPECT_EQ(ListedEntries(), c.listed);

        // The file holds the same list, in that order.
        THighscoreList::Clear();
        THighscoreList::Load();
        std::vector<std::string> saved;
        for (const std::string& entry : c.listed) saved.push_back(entry.substr(0, entry.find(" *")));
        EXPECT_EQ(ListedEntries(), saved);
        THighscoreList::Clear();
        GameManager.SetGameState(nullptr);
    }

    // Where the list is drawn: its title one row below the pilots' lines, the pilot's
    // entry in orange on the third line below it.
    PlayerList.Clear();
    GameModified = false;
    folder.Write(HIGHSCORE_FILE, "--[END]--\r\n" + Md5Hex("") + "\r\n");
    StartGame();
    AddPilot("Kim", {{0, 0}, {0, 0}, {0, 0}, {0, 700}, {0, 0}});
    const auto state = Statistics(true);
    Start(state);
    int32_t rowAfter = 0;
    state->PilotLines(&rowAfter);
    const int top = 20 * (rowAfter + 1);
    const TPixels screen = Screen();
    EXPECT_GT(CountNear(screen, 0, top, 1024, 16, {100, 100, 255}), 20);
    EXPECT_EQ(CountNear(screen, 0, top + 16, 1024, 16, ORANGE), 0);
    EXPECT_GT(CountNear(screen, 0, top + 32, 1024, 16, ORANGE), 20);
}

} // namespace
