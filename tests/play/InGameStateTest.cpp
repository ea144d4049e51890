// The level frame: where the ships start, how a level and a game end, the order of the
// frame's steps, pause and game speed, and a flight of the starter ship on the game's data.
#include "play/InGameState.h"

#include "app/Databases.h"
#include "app/Extras.h"
#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "combat/Bonus.h"
#include "combat/EquipmentFixtures.h"
#include "combat/FrameFixtures.h"
#include "combat/Shield.h"
#include "combat/Shot.h"
#include "combat/Weapon.h"
#include "level/EnemyType.h"
#include "level/Level.h"
#include "particles/ParticleEngine.h"
#include "platform/Audio.h"
#include "platform/Diagnostics.h"
#include "platform/detail/AudioBackend.h"
#include "play/Highscores.h"
#include "play/StatisticsState.h"
#include "platform/detail/Pad.h"

#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// The game with the HUD's places and the statistics switch watched; the statistics screens
// are the game's own.
class TWatchedGame : public TInGameState {
public:
    std::vector<bool> statistics; // final flags, in the order the screens were asked for
    int hudPanels = 0;
    int hudTexts = 0;
    int messageBoxes = 0;
    std::function<void(const char*)> onHud; // told of every HUD drawing, by name

protected:
    void DrawHudPanel() override { Drawn(hudPanels, "HUD panel"); }
    void DrawHudTexts(TPlayer&, int) override { Drawn(hudTexts, "HUD texts"); }
    void DrawMessageBox() override { Drawn(messageBoxes, "message box"); }
    TGameStatePtr StatisticsState(bool final) override {
        statistics.push_back(final);
        return TInGameState::StatisticsState(final);
    }

private:
    void Drawn(int& count, const char* what) {
        ++count;
        if (onHud) onHud(what);
    }
};

// An enemy that tells when a shot hits it.
class TWatchedTarget : public TWatched<TEnemy> {
public:
    std::function<void()> onHit;
    void Hit(TShot& shot, float factor) override {
        if (onHit) onHit();
        TWatched<TEnemy>::Hit(shot, factor);
    }
};

class InGameStateTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        folder = std::make_unique<TTempFolder>();
        // A magenta game-over picture: 64 x 32 around the centre of the screen.
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 64 * 32; ++i) rgba.insert(rgba.end(), {255, 0, 255, 255});
        TPixels pixels{64, 32, rgba};
        folder->Write("Gfx\\HUD\\GameOver.png", "");
        ASSERT_TRUE(WritePngFile(folder->Path() + "/Gfx/HUD/GameOver.png", pixels));
    }
    void TearDown() override {
        GameManager.current = nullptr;
        CurrentGame = nullptr;
        THighscoreList::Clear(); // the final statistics screens load the list
        folder.reset();
        FrameFixture::TearDown();
    }

    // A running game on the given level script; the manager's current state.
    std::shared_ptr<TWatchedGame> Start(const std::string& script, const std::string& header = "") {
        auto game = std::make_shared<TWatchedGame>();
        const TStreamPtr stream = OpenMemory(header + "ENDPREINFO\n" + script);
        game->level = TLevel::Read(*stream);
        GameManager.current = nullptr;
        GameManager.SetGameState(game);
        return game;
    }
    // One frame as the manager runs it, ms after the last one. The state's Process reads
    // the clock itself.
    static void RunFrame(int ms = 0) {
        HeadlessAdvanceClock(ms);
        ClearScreen();
        GameManager.ProcessState();
    }

    std::unique_ptr<TTempFolder> folder;
};

TEST_F(InGameStateTest, ShipsStartSideBySideAtTheBottom) {
    struct TCase {
        int ships;
        std::vector<float> xs;
    };
    const TCase cases[] = {{1, {432}}, {2, {288, 576}}, {3, {216, 432, 648}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ships);
        ClearWorld();
        std::vector<TPlayerPtr> players;
        for (int i = 0; i < c.ships; ++i) {
            const TPlayerPtr player = AddPlayer(10, 10, 100);
            player->hull = 3;
            player->energy = 7;
            player->timers[TIMER_PANZER] = 500;
            player->speedX = player->speedY = 50;
            player->controls[CONTROL_PRIM_FIRE] = true;
            auto item = std::make_shared<TShieldItem>();
            item->Hitpoints = 40;
            player->shield = std::make_shared<TShield>(item);
            player->shield->Charge = 1;
            players.push_back(player);
        }
        TInGameState game;
        game.StartLevel();
        EXPECT_EQ(game.livingPlayers, c.ships);
        for (int i = 0; i < c.ships; ++i) {
            const TPlayer& player = *players[static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(player.x, c.xs[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(player.y, 768);
            EXPECT_FLOAT_EQ(player.hull, 100);
            EXPECT_FLOAT_EQ(player.shield->Charge, 40);
            EXPECT_EQ(player.speedX, 0);
            EXPECT_EQ(player.speedY, 0);
            EXPECT_FALSE(player.controls[CONTROL_PRIM_FIRE]);
            // What carries over from the last level.
            EXPECT_FLOAT_EQ(player.energy, 7);
            EXPECT_EQ(player.timers[TIMER_PANZER], 500);
        }
    }
}

// The exhaust joins the emitter list once, however often the level is prepared, and not
// at all for a ship that was destroyed.
TEST_F(InGameStateTest, ExhaustsStartOnceAndOnlyForLivingShips) {
    const TPlayerPtr flying = AddPlayer(10, 10, 100);
    const TPlayerPtr lost = AddPlayer(10, 10, 100);
    flying->engineEmitter = std::make_shared<TEmitter>();
    lost->engineEmitter = std::make_shared<TEmitter>();
    lost->dead = true;
    TInGameState game;
    game.StartLevel();
    game.StartLevel();
    EXPECT_EQ(EmitterList.Count(), 1u);
    EXPECT_TRUE(EmitterList.Contains(flying->engineEmitter));
    EXPECT_EQ(game.livingPlayers, 2); // counted afresh by the first frame's HUD pass
}

// How a level ends and which statistics screen follows: final after the last level, when
// every ship is lost, or on Escape. An Escape in the frame the level ends is dropped with
// the level's other input: the player sees the level's own statistics.
TEST_F(InGameStateTest, TheLevelEndsIntoTheRightStatistics) {
    struct TCase {
        const char* what;
        const char* script;
        bool nextLevel;
        bool allLost;
        bool escape;
        bool holdBE;
        std::vector<bool> screens;
    };
    const TCase cases[] = {
        {"script ends, a level follows", "abbruch()\n", true, false, false, false, {false}},
        {"script ends, the last level", "abbruch()\n", false, false, false, false, {true}},
        {"script ends with every ship lost", "abbruch()\n", true, true, false, false, {true}},
        {"Escape in the frame the script ends", "abbruch()\n", true, false, true, false, {false}},
        {"Escape in the frame the last level ends", "abbruch()\n", false, false, true, false, {true}},
        {"Escape alone", "timer_countdown(100000)\nwaittimer()\n", true, false, true, false, {true}},
        {"B+E end a waiting level",
         "timer_countdown(100000)\nwaittimer()\n",
         true,
         false,
         false,
         true,
         {false}},
        {"B+E on the last level",
         "timer_countdown(100000)\nwaittimer()\n",
         false,
         false,
         false,
         true,
         {true}},
        {"waiting, nothing pressed", "timer_countdown(100000)\nwaittimer()\n", true, false, false, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        FlushKeys();
        const TPlayerPtr player = AddPlayer(10, 10, 100);
        player->dead = c.allLost;
        const auto game = Start(c.script, c.nextLevel ? "AddNextLevel=Data\\Level\\Next.lv\n" : "");
        if (c.allLost) game->livingPlayers = 0;
        if (c.escape) {
            HeadlessKeyEvent(KEY_ESCAPE, true);
            HeadlessKeyEvent(KEY_ESCAPE, false);
        }
        if (c.holdBE) {
            HeadlessKeyEvent(KEY_END_LEVEL_1, true);
            HeadlessKeyEvent(KEY_END_LEVEL_2, true);
        }
        RunFrame();
        RunFrame(); // a screen switched to stays
        HeadlessKeyEvent(KEY_END_LEVEL_1, false);
        HeadlessKeyEvent(KEY_END_LEVEL_2, false);
        EXPECT_EQ(game->statistics, c.screens);
        if (c.screens.empty()) {
            EXPECT_EQ(GameManager.current, game);
        } else {
            const auto screen = std::dynamic_pointer_cast<TStatisticsState>(GameManager.current);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->final, c.screens.back());
            // Nothing pressed in the level is left for the screen to read.
            EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
        }
        GameManager.current = nullptr;
    }
}

// However a level is left while a Bullettime runs, the screens after it run at the normal
// speed, and the sounds the level registered are let go, so that a later level registering
// the same name gets its own file.
TEST_F(InGameStateTest, LeavingALevelAnyWayResetsTheSpeedAndReleasesItsSounds) {
    folder->Write("Sfx\\Radio.wav", SilentWav());
    struct TCase {
        const char* what;
        std::function<void(TWatchedGame&)> leave;
    };
    const TCase cases[] = {
        {"the script ends",
         [](TWatchedGame& game) {
             game.level->activeTimers.clear();
             game.level->script = {"abbruch()"};
         }},
        {"Escape",
         [](TWatchedGame&) {
             HeadlessKeyEvent(KEY_ESCAPE, true);
             HeadlessKeyEvent(KEY_ESCAPE, false);
         }},
        {"B+E",
         [](TWatchedGame&) {
             HeadlessKeyEvent(KEY_END_LEVEL_1, true);
             HeadlessKeyEvent(KEY_END_LEVEL_2, true);
         }},
        {"the game is over",
         [](TWatchedGame& game) {
             PlayerList.First()->dead = true;
             game.livingPlayers = 0;
             game.level->activeTimers.clear();
             game.level->script = {"abbruch()"};
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameSpeed = 1;
        const TPlayerPtr player = AddPlayer(400, 600, 100);
        player->timers[TIMER_BULLETTIME] = 100000;
        const auto game = Start("load_sfx(Sfx\\Radio.wav,radio)\ntimer_countdown(100000)\nwaittimer()\n",
                                "AddNextLevel=Data\\Level\\Next.lv\n");
        RunFrame(16);
        RunFrame(16);
        ASSERT_EQ(GameSpeed, 0.5f);
        const auto registered = [] { return SoundRegistry ? SoundRegistry->Count() : 0u; };
        ASSERT_EQ(registered(), 1u);
        c.leave(*game);
        RunFrame(16);
        HeadlessKeyEvent(KEY_END_LEVEL_1, false);
        HeadlessKeyEvent(KEY_END_LEVEL_2, false);
        ASSERT_NE(std::dynamic_pointer_cast<TStatisticsState>(GameManager.current), nullptr);
        EXPECT_EQ(GameSpeed, 1.0f);
        EXPECT_EQ(registered(), 0u);
        GameManager.current = nullptr;
        TSoundManager::FreeAll();
    }
}

// The frame in which the last ship is lost still draws the HUD texts, calls the level's
// GameOver and shows the picture; later frames show the picture without texts and leave the
// game-over script running.
TEST_F(InGameStateTest, LosingTheLastShipEndsTheGameOnce) {
    const TPlayerPtr player = AddPlayer(400, 600, 10);
    const auto game = Start("timer_countdown(100000)\nwaittimer()\n");
    const auto magentaAtCentre = [] { return PixelAt(512, 384) == 0xFF00FFu; };

    RunFrame();
    EXPECT_EQ(game->hudTexts, 1);
    EXPECT_EQ(game->livingPlayers, 1);
    EXPECT_FALSE(magentaAtCentre());

    // An enemy shot over the ship takes the last of its hull in the shot step.
    const TWeaponItemPtr type = TestWeaponType();
    AddShot(std::make_shared<TEnemy>(), type, player->x, player->y);
    RunFrame();
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(game->hudTexts, 2);
    EXPECT_EQ(game->livingPlayers, 0);
    EXPECT_TRUE(magentaAtCentre());
    const std::list<std::string> gameOver = {"timer_countdown(2000)", "waittimer()", "message(GAME OVER)",
                                             "abbruch()"};
    EXPECT_EQ(game->level->script, gameOver);

    // The countdown has started and is not started again.
    RunFrame();
    RunFrame();
    EXPECT_EQ(game->hudTexts, 2);
    EXPECT_TRUE(magentaAtCentre());
    EXPECT_EQ(game->level->script, (std::list<std::string>{"message(GAME OVER)", "abbruch()"}));
    EXPECT_EQ(game->level->activeTimers.size(), 1u);
    EXPECT_TRUE(game->statistics.empty());
}

// One of two ships lost is no game over.
TEST_F(InGameStateTest, AShipLeftFlyingKeepsTheGameGoing) {
    const TPlayerPtr first = AddPlayer(200, 600, 10);
    const TPlayerPtr second = AddPlayer(600, 600, 10);
    const auto game = Start("timer_countdown(100000)\nwaittimer()\n");
    first->dead = true;
    RunFrame();
    EXPECT_EQ(game->livingPlayers, 1);
    EXPECT_EQ(game->hudTexts, 2); // every ship's texts, lost or not
    EXPECT_EQ(game->level->script.size(), 0u);
}

// P pauses in the player's own update; from the next frame on nothing moves, but
// everything is still drawn.
TEST_F(InGameStateTest, PausedFramesDrawButDoNotMove) {
    const TPlayerPtr player = AddPlayer(400, 600, 100);
    Start("timer_countdown(100000)\nwaittimer()\n");
    player->y = 600;
    const TEnemyPtr enemy = AddEnemy(200, 200, 100);
    enemy->speedY = 100;
    const TShotPtr shot = AddShot(player, TestWeaponType(), 600, 400);

    HeadlessKeyEvent(KEY_PAUSE, true);
    HeadlessKeyEvent(KEY_PAUSE, false);
    RunFrame(16);
    ASSERT_TRUE(GamePaused);
    const float shotY = shot->Y;
    const float enemyY = enemy->y;
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame(16);
        EXPECT_EQ(shot->Y, shotY);
        EXPECT_EQ(enemy->y, enemyY);
        EXPECT_EQ(PixelAt(600, static_cast<int>(shotY)), 0xFFFF00u);  // the shot
        EXPECT_EQ(PixelAt(200, static_cast<int>(enemyY)), 0xC80000u); // the enemy
        EXPECT_EQ(PixelAt(432, 600), 0x00FF00u);                      // the ship
    }

    HeadlessKeyEvent(KEY_PAUSE, true);
    HeadlessKeyEvent(KEY_PAUSE, false);
    RunFrame(); // unpauses during the frame
    RunFrame(16);
    EXPECT_LT(shot->Y, shotY);
    EXPECT_GT(enemy->y, enemyY);
}

// A level the player turns away from pauses, and waits for P however often the focus
// comes and goes; a player who asked for no such pause keeps playing.
TEST_F(InGameStateTest, LosingTheFocusPausesUntilP) {
    for (const bool pauseOnFocusLoss : {true, false}) {
        SCOPED_TRACE(pauseOnFocusLoss);
        PauseOnFocusLoss = pauseOnFocusLoss;
        AddPlayer(400, 600, 100);
        Start("timer_countdown(100000)\nwaittimer()\n");
        const TEnemyPtr enemy = AddEnemy(200, 200, 100);
        enemy->speedY = 100;
        RunFrame(16);
        ASSERT_FALSE(GamePaused);

        HeadlessFocusChanged(false);
        RunFrame(16);
        EXPECT_EQ(GamePaused, pauseOnFocusLoss);
        HeadlessFocusChanged(true);
        const float enemyY = enemy->y;
        RunFrame(16);
        RunFrame(16);
        EXPECT_EQ(GamePaused, pauseOnFocusLoss);
        EXPECT_EQ(enemy->y == enemyY, pauseOnFocusLoss);

        if (pauseOnFocusLoss) {
            HeadlessKeyEvent(KEY_PAUSE, true);
            HeadlessKeyEvent(KEY_PAUSE, false);
            RunFrame(16);
            EXPECT_FALSE(GamePaused);
            RunFrame(16);
            EXPECT_GT(enemy->y, enemyY);
        }
        GameManager.current = nullptr;
        CurrentGame = nullptr;
        GamePaused = false;
        PlayerList.Clear();
        EnemyList.Clear();
    }
    PauseOnFocusLoss = true;
}

// A game controller steers the first ship with its pilot's keys, whatever they are: a
// continued game brings its own from the savegame.
TEST_F(InGameStateTest, AControllerFliesTheShipWithItsPilotsKeys) {
    const TPlayerPtr player = AddPlayer(400, 600, 100);
    player->SetKeys(KEY_A + 22, KEY_A + 18, KEY_A, KEY_A + 3, KEY_A + 9, KEY_A + 10); // W S A D J K
    player->accelX = player->accelY = 1000;
    player->speedMaxX = player->speedMaxY = 300;
    const auto game = Start("timer_countdown(100000)\nwaittimer()\n");
    Pad::Axis(TPadAxis::LX, -1);
    Pad::Axis(TPadAxis::LY, -1);
    Pad::Button(TPadButton::A, true);
    const float startX = player->x, startY = player->y;
    for (int i = 0; i < 10; ++i) RunFrame(16);
    EXPECT_TRUE(player->controls[CONTROL_LEFT]);
    EXPECT_TRUE(player->controls[CONTROL_UP]);
    EXPECT_TRUE(player->controls[CONTROL_PRIM_FIRE]);
    EXPECT_FALSE(player->controls[CONTROL_SEC_FIRE]);
    EXPECT_LT(player->x, startX);
    EXPECT_LT(player->y, startY);

    Pad::Button(TPadButton::Start, true);
    RunFrame(16);
    EXPECT_TRUE(GamePaused) << "Start is P";
    Pad::Button(TPadButton::Start, false);
    Pad::Button(TPadButton::Back, true);
    RunFrame(16);
    EXPECT_EQ(game->statistics, std::vector<bool>{true}) << "Back is Escape";
    Pad::Reset();
    GamePaused = false;
}

// A focus lost on another screen does not pause the next level when it starts.
TEST_F(InGameStateTest, AFocusLostBeforeTheLevelIsForgotten) {
    AddPlayer(400, 600, 100);
    HeadlessFocusChanged(false);
    Start("timer_countdown(100000)\nwaittimer()\n");
    RunFrame(16);
    EXPECT_FALSE(GamePaused);
}

// Paused, a frame is a still picture: besides nothing moving, nothing emits either - not a
// shot's trail, not a damaged enemy's smoke, not a gun whose fire is held - since particles
// do not age while paused and would pile up on the spot.
TEST_F(InGameStateTest, PausedFramesAreAStillPicture) {
    // Faint standing particles: each one more on a spot brightens it.
    const auto faint = [](const std::string& name) {
        auto profile = std::make_shared<TParticleProfile>();
        profile->name = name;
        profile->image = SolidImage(6, 6);
        const uint8_t grey[4] = {255, 255, 255, 40};
        profile->SetGradient(grey, 1);
        profile->lifeRange = {100000, 100000};
        profile->startScaleRange = profile->endScaleRange = {1, 1};
        ParticleProfiles.AddLast(profile);
        return profile;
    };
    const TParticleProfilePtr trail = faint("Trail");
    faint("Fire"); // the smoke of a badly damaged enemy
    const TPlayerPtr player = AddPlayer(400, 600, 100);
    Start("timer_countdown(100000)\nwaittimer()\n");
    const TWeaponItemPtr gun = TestWeaponType();
    gun->Partikel = trail;
    gun->Loadtime = 0;
    TWeapon::Create(0, -20, 0, 1, *player, "Gun")->Type = gun;
    player->energy = player->energyMax = 1000;
    const TEnemyPtr enemy = AddEnemy(200, 200, 5); // a tenth of its hull: it smokes
    enemy->hullMax = 50;
    AddShot(player, gun, 600, 400);

    HeadlessKeyEvent(KEY_PAUSE, true);
    HeadlessKeyEvent(KEY_PAUSE, false);
    RunFrame(16);
    ASSERT_TRUE(GamePaused);
    HeadlessKeyEvent(KEY_SPACE, true);
    RunFrame(16);
    TPixels first;
    ASSERT_TRUE(ReadBackBuffer(first));
    const std::size_t shots = ShotList.Count();
    const std::size_t particles = ParticleList.Count();
    for (int frame = 0; frame < 10; ++frame) RunFrame(16);
    TPixels last;
    ASSERT_TRUE(ReadBackBuffer(last));
    HeadlessKeyEvent(KEY_SPACE, false);
    EXPECT_EQ(ShotList.Count(), shots);
    EXPECT_EQ(ParticleList.Count(), particles);
    int changed = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 864; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * first.width + x) * 4;
            changed += !std::equal(&first.rgba[at], &first.rgba[at + 3], &last.rgba[at]);
        }
    EXPECT_EQ(changed, 0) << "play-area pixels changed over ten paused frames";
    ParticleList.Clear(); // before the profiles go
    ParticleProfiles.Clear();
}

// A bonus taken in a frame sets the game speed in that frame (the pickups come before the
// HUD pass); the clock runs at it from the next frame on.
TEST_F(InGameStateTest, TheGameSpeedFollowsTheBonusFromTheFrameItIsTaken) {
    struct TCase {
        const char* what;
        uint8_t pickup;
        int runningTimer; // -1: none
        float speed;
    };
    const TCase cases[] = {
        {"Bullettime", TIMER_BULLETTIME, -1, 0.5f},
        {"Fasttime", TIMER_FASTTIME, -1, 1.5f},
        {"both", TIMER_FASTTIME, TIMER_BULLETTIME, 1.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameSpeed = 1;
        const TPlayerPtr player = AddPlayer(400, 600, 100);
        if (c.runningTimer >= 0) player->timers[c.runningTimer] = 100000;
        Start("timer_countdown(100000)\nwaittimer()\n");
        RunFrame(16);
        ASSERT_EQ(GameSpeed, c.runningTimer >= 0 ? 0.5f : 1.0f);

        auto info = std::make_shared<TBoniInfo>();
        info->Id = c.pickup;
        info->Image = SolidImage(16, 16);
        auto pickup = std::make_shared<TBoni>();
        pickup->Info = info;
        pickup->X = player->x;
        pickup->Y = player->y;
        pickup->link = BoniList.AddLast(pickup);
        const float speedBefore = GameSpeed;
        RunFrame(16);
        EXPECT_TRUE(BoniList.Empty());
        EXPECT_FLOAT_EQ(GameFrameMs, 16 * speedBefore);
        EXPECT_FLOAT_EQ(GameSpeed, c.speed);
        RunFrame(16);
        EXPECT_FLOAT_EQ(GameFrameMs, 16 * c.speed);
    }
}

// The frame's steps in order: the level script first (an enemy it creates flies in the
// same frame), shots before pickups before ships before enemies, the HUD panel, particles,
// HUD texts, the message box, and the mouse is flushed.
TEST_F(InGameStateTest, TheFrameRunsItsStepsInOrder) {
    std::vector<std::string> visits;
    const auto player = std::make_shared<TWatched<TPlayer>>();
    player->name = "player";
    player->visits = &visits;
    PlayerList.AddLast(player);
    // The enemy's AI heads down the screen: its Down control shows whether it has been
    // ticked yet when the player is.
    player->onVisit = [&visits] {
        const TEnemyPtr enemy = EnemyList.Last();
        visits.push_back(!enemy ? "no enemy" : enemy->controls[CONTROL_DOWN] ? "Jet ticked" : "Jet waiting");
    };
    auto jet = std::make_shared<TEnemyType>();
    jet->typeName = "Jet";
    jet->Shield = "0";
    jet->commands = {"addki(D,50,90)"};
    EnemyTypeList.AddLast(jet);
    const auto game =
        Start("create_enemy(Jet,50,10)\nmessage(Hallo)\ntimer_countdown(100000)\nwaittimer()\n");
    HeadlessMouseButton(MOUSE_LEFT, true);
    RunFrame();
    EXPECT_EQ(visits, (std::vector<std::string>{"player", "Jet waiting"}));
    ASSERT_EQ(EnemyList.Count(), 1u);
    EXPECT_TRUE(EnemyList.Last()->controls[CONTROL_DOWN]) << "the enemy is ticked in the frame that made it";
    EXPECT_EQ(game->hudPanels, 1);
    EXPECT_EQ(game->hudTexts, 1);
    EXPECT_EQ(game->messageBoxes, 1);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    HeadlessMouseButton(MOUSE_LEFT, false);
}

// Each step of a frame leaves a mark the later ones can see: the level script shows a
// message only when its countdown has counted this frame's time (so the clock ran first),
// a shot hits a watched enemy, a pickup and an emitter drift, the ships note their ticks
// and the HUD its drawings. Every hook notes first the marks it finds new, then itself, so
// the notes give the whole order of the frame.
TEST_F(InGameStateTest, AFrameRunsEveryStepInItsOrder) {
    std::vector<std::string> ticks;
    const auto player = std::make_shared<TWatched<TPlayer>>();
    player->name = "player";
    player->visits = &ticks;
    PlayerList.AddLast(player);
    const auto game = Start("timer_countdown(10)\nwaittimer()\nmessage(Hallo)\ntimer_countdown(100000)\nwaittimer()\n");
    RunFrame(0); // the countdown starts; no game time has passed yet
    ASSERT_TRUE(game->level->messages.empty());

    const auto enemy = std::make_shared<TWatchedTarget>();
    enemy->name = "enemy";
    enemy->visits = &ticks;
    enemy->image = SolidImage(40, 40, 200, 0, 0);
    enemy->x = 200;
    enemy->y = 200;
    enemy->hull = enemy->hullMax = 1000;
    EnemyList.AddLast(enemy);
    AddShot(player, TestWeaponType(), 200, 200);
    auto info = std::make_shared<TBoniInfo>();
    info->Image = SolidImage(16, 16);
    auto pickup = std::make_shared<TBoni>();
    pickup->Info = info;
    pickup->X = 700;
    pickup->Y = 100;
    pickup->Speed = 100;
    pickup->Life = 100000;
    pickup->link = BoniList.AddLast(pickup);
    const auto emitter = std::make_shared<TEmitter>();
    emitter->x = 600;
    emitter->y = 400;
    emitter->speed = 100;
    EmitterList.AddLast(emitter);

    std::vector<std::string> order;
    const auto note = [&order](const std::string& step) {
        if (std::find(order.begin(), order.end(), step) == order.end()) order.push_back(step);
    };
    const auto look = [&] {
        if (!game->level->messages.empty()) note("clock, then level script");
        if (pickup->Y != 100) note("pickups");
        if (emitter->y != 400) note("particles");
    };
    const auto hook = [&](const std::string& step) {
        look();
        note(step);
    };
    enemy->onHit = [&] { hook("shots"); };
    player->onVisit = [&] { hook("players"); };
    enemy->onVisit = [&] { hook("enemies"); };
    game->onHud = hook;
    HeadlessMouseButton(MOUSE_LEFT, true);
    RunFrame(16);
    look();
    EXPECT_EQ(order, (std::vector<std::string>{"clock, then level script", "shots", "pickups", "players",
                                               "enemies", "HUD panel", "particles", "HUD texts", "message box"}));
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0) << "the mouse is flushed at the end";
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    HeadlessMouseButton(MOUSE_LEFT, false);
}

// The player and enemy walks go on with the element that followed, whatever the ticked
// one removes: itself, the next one or another one further on.
TEST_F(InGameStateTest, TheShipWalksGoOnWhenShipsLeave) {
    enum TWhich { Current, Next, Another };
    struct TCase {
        const char* what;
        bool enemies;
        TWhich which;
        std::vector<std::string> visits;
    };
    const TCase cases[] = {
        {"enemy B leaves", true, Current, {"A", "B", "C", "D"}},
        {"enemy B removes C", true, Next, {"A", "B", "D"}},
        {"enemy B removes D", true, Another, {"A", "B", "C"}},
        {"player B leaves", false, Current, {"A", "B", "C", "D"}},
        {"player B removes C", false, Next, {"A", "B", "D"}},
        {"player B removes D", false, Another, {"A", "B", "C"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        Start("timer_countdown(100000)\nwaittimer()\n"); // a new game empties EnemyList
        std::vector<std::string> visits;
        std::vector<std::function<void()>> removers;
        std::vector<std::function<void(std::function<void()>)>> setters;
        for (int i = 0; i < 4; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            if (c.enemies) {
                auto enemy = std::make_shared<TWatched<TEnemy>>();
                enemy->name = name;
                enemy->visits = &visits;
                EnemyList.AddLast(enemy);
                removers.push_back([weak = std::weak_ptr<TEnemy>(enemy)] { EnemyList.Remove(weak.lock()); });
                setters.push_back([enemy](std::function<void()> f) { enemy->onVisit = std::move(f); });
            } else {
                auto player = std::make_shared<TWatched<TPlayer>>();
                player->name = name;
                player->visits = &visits;
                PlayerList.AddLast(player);
                removers.push_back(
                    [weak = std::weak_ptr<TPlayer>(player)] { PlayerList.Remove(weak.lock()); });
                setters.push_back([player](std::function<void()> f) { player->onVisit = std::move(f); });
            }
        }
        const std::size_t target = c.which == Current ? 1 : c.which == Next ? 2 : 3;
        setters[1](removers[target]);
        RunFrame();
        EXPECT_EQ(visits, c.visits);
    }
}

// Leaving a level empties the world but the player ships, brings the pointer back and
// ends the pause; ending the game lets the players and the running game go.
TEST_F(InGameStateTest, LeavingTheLevelAndEndingTheGame) {
    const TPlayerPtr player = AddPlayer(400, 600, 100);
    AddEnemy(200, 200, 100);
    const auto game = Start("timer_countdown(100000)\nwaittimer()\n");
    AddShot(player, TestWeaponType(), 100, 100);
    EmitterList.AddLast(std::make_shared<TEmitter>());
    EXPECT_EQ(CurrentGame, game);
    GamePaused = true;
    game->Leave();
    EXPECT_TRUE(EnemyList.Empty());
    EXPECT_TRUE(ShotList.Empty());
    EXPECT_TRUE(EmitterList.Empty());
    EXPECT_FALSE(GamePaused);
    EXPECT_EQ(PlayerList.Count(), 1u);

    game->EndGame();
    EXPECT_TRUE(PlayerList.Empty());
    EXPECT_EQ(CurrentGame, nullptr);
}

// The starter equipment on the game's own data: the Fly with two MGs flies up the first
// level holding fire, and its shots leave both guns and fly up the screen.
TEST_F(InGameStateTest, TheStarterShipFliesAndFires) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ORVANTA_GAME_DIR);
    LoadDatabases();
    const TPlayerPtr pilot = TPlayer::Create("Tester", "Fly");
    pilot->shield = FindShield("Gorsan");
    for (const TWeaponPtr& slot : pilot->weapons) ASSERT_TRUE(slot->SetType("MG"));
    ASSERT_EQ(pilot->weapons.size(), 2u);
    auto game = std::make_shared<TInGameState>();
    game->level = TLevel::Load("Data\\Level\\Kappa.lv");
    ASSERT_NE(game->level, nullptr);
    GameManager.SetGameState(game);

    const std::string screenshots = folder->Path() + "/";
    HeadlessKeyEvent(KEY_SPACE, true);
    HeadlessKeyEvent(KEY_UP, true);
    for (int frame = 1; frame <= 60; ++frame) {
        if (frame == 30) {
            HeadlessKeyEvent(KEY_UP, false);
            HeadlessKeyEvent(KEY_LEFT, true);
        }
        ClearScreen();
        GameManager.ProcessState();
        PresentFrame(0);
        if (frame == 20) {
            // Flying straight: every shot is above the ship, in one of the two gun columns
            // 10 pixels either side of its centre (the spread bends them by a few pixels).
            int left = 0, right = 0;
            for (const TShotPtr& shot : ShotList) {
                EXPECT_LT(shot->Y, pilot->y);
                if (std::fabs(shot->X - (pilot->x - 10)) < 4) ++left;
                if (std::fabs(shot->X - (pilot->x + 10)) < 4) ++right;
            }
            EXPECT_GE(left, 1);
            EXPECT_EQ(left, right);
            EXPECT_EQ(left + right, static_cast<int>(ShotList.Count()));
        }
        if (frame == 20 || frame == 50) {
            ASSERT_TRUE(SaveScreenshot(screenshots + "Flight" + std::to_string(frame) + ".png"));
        }
    }
    HeadlessKeyEvent(KEY_SPACE, false);
    HeadlessKeyEvent(KEY_LEFT, false);
    // Set to a folder to look at the flight.
    if (const char* keep = std::getenv("ORVANTA_KEEP_SCREENSHOTS")) {
        for (const char* name : {"Flight20.png", "Flight50.png"})
            std::filesystem::copy_file(screenshots + name, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_GE(pilot->shots[0], 10);
    EXPECT_EQ(pilot->shots[0], static_cast<int32_t>(ShotList.Count()));
    EXPECT_EQ(game, CurrentGame);
    game->Leave();
    GameManager.current = nullptr;
    FreeDatabases();
    std::filesystem::current_path(previous);
}

// A level starts with the default track in its first frame, unless its first pass names
// another (which then plays from the start); a music line later in the script changes the
// track when the script reaches it.
TEST_F(InGameStateTest, ALevelPlaysTheDefaultTrackUntilItsScriptNamesAnother) {
    WriteTestMusic(*folder, {MUSIC_LEVEL_DEFAULT, MUSIC_CALM, MUSIC_BOSS});
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> played; // "Music: " lines, one frame and 2 s later
    } cases[] = {
        {"no music line", "timer_countdown(1000)\nwaittimer()\n", {MUSIC_LEVEL_DEFAULT}},
        {"music at the start",
         "music(Sfx\\Music\\Calm.ogg)\ntimer_countdown(1000)\nwaittimer()\n",
         {MUSIC_CALM}},
        {"music after a wait",
         "timer_countdown(1000)\nwaittimer()\nMUSIC(Sfx\\Music\\Boss.ogg)\n",
         {MUSIC_LEVEL_DEFAULT, MUSIC_BOSS}},
        {"the default named again",
         "timer_countdown(1000)\nwaittimer()\nmusic(Sfx\\Music\\Battle.ogg)\n",
         {MUSIC_LEVEL_DEFAULT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetMusic();
        log.clear();
        ClearWorld();
        AddPlayer(400, 600, 100);
        Start(c.script);
        for (int frame = 0; frame < 120; ++frame) {
            RunFrame(16);
            UpdateMusic();
        }
        std::vector<std::string> played;
        for (const std::string& line : log)
            if (line.rfind("Music: ", 0) == 0) played.push_back(line.substr(7));
        EXPECT_EQ(played, c.played);
        GameManager.current = nullptr;
    }
    ForgetMusic();
}

} // namespace
