// The end of a level: rewards and medals, the game-over sequence, the sounds let go.
#include "LevelFixtures.h"

#include "TestSupport.h"
#include "app/SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLines = std::vector<std::string>;
using LevelEnd = LevelFixture;

// Each case gives the player collected credits, XP and hit and shot counts, ends the level at once
// with endlevel(), and checks the report lines, the final credits and XP, and the one medal slot
// awarded. In the first case the 100 collected plus the 50 reward make 150; the 450 prize is three
// times that, giving 600, and XP 40 gets a prize of 40 for a total of 80. The hit ratios pick the
// slot: 20/25 and 3/4 give slot 3, 1/2 gives slot 2, 45/100 slot 1, 30/100 slot 0, and 299/1000
// none.
TEST_F(LevelEnd, RewardsAndMedalsArePaidAndReported) {
    struct TCase {
        const char* what;
        std::string header;
        int32_t credits, xp, hits, shots;
        int32_t endCredits, endXp;
        int medal; // index into medals, -1 none
        TLines report;
    };
    // Reward kinds match without regard to case ("xp" pays like "XP"). "Gold" pays nothing, and so
    // does an entry with no blank after its kind, while two blanks before -7 still give a negative
    // reward. Zero shots give no medal. The last case caps both the sum and the prize at
    // 2147483647.
    const TCase cases[] = {
        {"eagle doubles the rewards too",
         "Reward=Credits 50\n",
         100,
         40,
         20,
         25,
         600,
         80,
         3,
         {"Credits im Level eingesammelt: 100 Credits", "Belohnung fuer Level: 50 Credits",
          "Ihnen wurde die Adlermedalie verliehen!", "(Zusaetzlich ein Geldpreis von 450 Credits erhalten)",
          "(Zusaetzlich ein XP-Preis von 40 XP erhalten)"}},
        {"no collected credits, medal lines still written",
         "",
         0,
         0,
         3,
         4,
         0,
         0,
         3,
         {"Ihnen wurde die Adlermedalie verliehen!", "(Zusaetzlich ein Geldpreis von 0 Credits erhalten)",
          "(Zusaetzlich ein XP-Preis von 0 XP erhalten)"}},
        {"exactly 50 is gold",
         "",
         10,
         15,
         1,
         2,
         30,
         22,
         2,
         {"Credits im Level eingesammelt: 10 Credits", "Ihnen wurde die Goldmedallie verliehen!",
          "(Zusaetzlich ein Geldpreis von 20 Credits erhalten)",
          "(Zusaetzlich ein XP-Preis von 7 XP erhalten)"}},
        {"exactly 45 is silver",
         "",
         10,
         5,
         45,
         100,
         20,
         5,
         1,
         {"Credits im Level eingesammelt: 10 Credits", "Ihnen wurde die Silbermedallie verliehen!",
          "(Zusaetzlich ein Geldpreis von 10 Credits erhalten)"}},
        {"bronze with 7 credits",
         "",
         7,
         5,
         30,
         100,
         10,
         5,
         0,
         {"Credits im Level eingesammelt: 7 Credits", "Ihnen wurde die Bronzemedallie verliehen!",
          "(Zusaetzlich ein Geldpreis von 3 Credits erhalten)"}},
        {"29.9 truncates to 29: nothing",
         "",
         7,
         5,
         299,
         1000,
         7,
         5,
         -1,
         {"Credits im Level eingesammelt: 7 Credits"}},
        {"no shot fired: no medal",
         "Reward=XP 200\nReward=xp 200\n",
         0,
         0,
         0,
         0,
         0,
         400,
         -1,
         {"Belohnung fuer Level: 200 XP", "Belohnung fuer Level: 200 XP"}},
        {"unknown kinds and entries without a blank",
         "Reward=Gold 5\nReward=Credits\nReward=credits  -7\n",
         0,
         0,
         0,
         0,
         -7,
         0,
         -1,
         {"Belohnung fuer Level: -7 Credits"}},
        {"nomedals still pays the rewards",
         "Reward=Credits 50\nENDPREINFO\nnomedals()\n",
         0,
         0,
         25,
         25,
         50,
         0,
         -1,
         {"Belohnung fuer Level: 50 Credits"}},
        {"sums stop at the int32 limit",
         "Reward=Credits 2147483000\n",
         1000,
         0,
         1,
         1,
         2147483647,
         0,
         3,
         {"Credits im Level eingesammelt: 1000 Credits", "Belohnung fuer Level: 2147483000 Credits",
          "Ihnen wurde die Adlermedalie verliehen!",
          "(Zusaetzlich ein Geldpreis von 2147483647 Credits erhalten)",
          "(Zusaetzlich ein XP-Preis von 0 XP erhalten)"}},
    };
    for (const TCase& c : cases) {
        // The world is cleared for each case so that only this case's player is paid and reported.
        ClearWorld();
        const auto player = AddPlayer("Zed");
        player->credits[0] = c.credits;
        player->xp[0] = c.xp;
        player->hits[0] = c.hits;
        player->shots[0] = c.shots;
        // ENDPREINFO is appended unless the header already has it, so endlevel() always lands in
        // the script and not in the header. The nomedals case needs nomedals() to run as a script
        // line before endlevel().
        const std::string header =
            c.header.find("ENDPREINFO") == std::string::npos ? c.header + "ENDPREINFO\n" : c.header;
        const TLevelPtr level = Level(header + "endlevel()\n");
        // endlevel() ends the level within this first step, so Step reports false and the payout
        // has already been made.
        EXPECT_FALSE(Step(*level)) << c.what;
        EXPECT_EQ(player->report, c.report) << c.what;
        EXPECT_EQ(player->credits[0], c.endCredits) << c.what;
        EXPECT_EQ(player->xp[0], c.endXp) << c.what;
        // All four slots are checked, so a case also fails if a second medal is given beside the
        // expected one.
        for (int medal = 0; medal < 4; ++medal)
            EXPECT_EQ(player->medals[medal], medal == c.medal ? 1 : 0) << c.what;
    }
}

// GameOver is called while the script waits on a long countdown. It drops the running timers and
// replaces the whole script with a 2000 ms countdown, a wait, the GAME OVER message and abbruch(),
// so the pending message(never) and endlevel() never run.
TEST_F(LevelEnd, GameOverWaitsTwoSecondsShowsTheMessageAndBreaksOff) {
    const auto player = AddPlayer("Zed");
    player->credits[0] = 100;
    const TLevelPtr level = Script("timer_countdown(100000)\nwaittimer()\nmessage(never)\nendlevel()\n");
    // The first step starts the 100000 ms countdown and stops at the wait; the second only keeps
    // waiting, so a timer is active when GameOver comes.
    ASSERT_TRUE(Step(*level));
    ASSERT_TRUE(Step(*level));
    level->GameOver();
    EXPECT_TRUE(level->activeTimers.empty());
    EXPECT_EQ(TLines(level->script.begin(), level->script.end()),
              (TLines{"timer_countdown(2000)", "waittimer()", "message(GAME OVER)", "abbruch()"}));

    int frames = 1;
    // Frames are 100 ms each; the bound of 100 stops the loop if the countdown never runs out.
    while (Step(*level, 100)) {
        ASSERT_LT(frames, 100);
        ++frames;
    }
    // One frame starts the countdown, 21 frames of 100 ms take it below zero.
    EXPECT_EQ(frames, 22);
    EXPECT_EQ(level->messages, TLines{"GAME OVER"});
    // abbruch() ends the level without the payout, so the report stays empty and the credits stay
    // at 100.
    EXPECT_TRUE(player->report.empty()) << "no rewards after a game over";
    EXPECT_EQ(player->credits[0], 100);
}

// abbruch() after its countdown ends the level before endlevel() runs, so neither rewards nor the
// medal are paid, although hits equal shots.
TEST_F(LevelEnd, AbbruchAfterACountdownPaysNothing) {
    const auto player = AddPlayer("Zed");
    player->credits[0] = 100;
    player->hits[0] = player->shots[0] = 10;
    const TLevelPtr level = Level("Reward=Credits 50\nReward=XP 20\nENDPREINFO\n"
                                  "timer_countdown(50)\nwaittimer()\nabbruch()\nendlevel()\n");
    int frames = 0;
    while (Step(*level, 20)) ASSERT_LT(++frames, 50);
    EXPECT_TRUE(player->report.empty());
    EXPECT_EQ(player->credits[0], 100);
    EXPECT_EQ(player->xp[0], 0);
    EXPECT_EQ(player->medals[3], 0);
    // endlevel() is still the first line left, which shows it was never executed.
    EXPECT_EQ(level->script.front(), "endlevel()") << "the level ended at abbruch";
}

// Loading a sound from the script registers it under its name. ReleaseSounds empties that
// registry, so a later level that only plays the name logs it as not found.
TEST_F(LevelEnd, ReleaseSoundsForgetsTheLevelsSounds) {
    TTempFolder folder;
    // 16-bit mono PCM at 22050 Hz, two silent samples.
    const std::string wav("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0"
                          "data\x04\0\0\0\0\0\0\0",
                          48);
    folder.Write("Sfx\\Boom.wav", wav);
    // The registry is emptied first so that the count of one below holds whatever sounds earlier
    // tests left.
    TSoundManager::FreeAll();
    const TLevelPtr level = Script("load_sfx(Sfx\\Boom.wav,Boom)\nplay_sfx(Boom)\n");
    ASSERT_TRUE(Step(*level));
    ASSERT_NE(SoundRegistry, nullptr);
    ASSERT_EQ(SoundRegistry->Count(), 1u);
    EXPECT_EQ(SoundRegistry->First()->name, "Boom");
    EXPECT_NE(SoundRegistry->First()->sound, nullptr);
    EXPECT_FALSE(Logged("Sound: Boom wurde nicht gefunden."));

    level->ReleaseSounds();
    EXPECT_TRUE(SoundRegistry->Empty());
    // A fresh level plays the name again without loading it.
    ASSERT_TRUE(Step(*Script("play_sfx(Boom)\n")));
    EXPECT_TRUE(Logged("Sound: Boom wurde nicht gefunden."));
}

} // namespace
