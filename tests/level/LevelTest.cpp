// The level file and its script interpreter, stepped frame by frame on the headless clock.
#include "LevelFixtures.h"
#include "TestSupport.h"

#include "level/KICommand.h"

#include "platform/Random.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using TLines = std::vector<std::string>;
using LevelScript = LevelFixture;

// Copies the level's script lines into a vector so whole scripts compare with EXPECT_EQ and print
// on failure.
TLines ScriptOf(const TLevel& level) {
    return TLines(level.script.begin(), level.script.end());
}

// --- the file ----------------------------------------------------------------------------

TEST_F(LevelScript, HeaderAndScriptAreSplitByTheFirstEndpreinfoLine) {
    struct TCase {
        const char* what;
        std::string file;
        std::string name;
        std::string description;
        TLines rewards;
        TLines nextLevels;
        TLines script;
    };
    // Taken together, the cases show the header rules. A key is found anywhere in a line and is
    // case-sensitive, so "Description=Name of the game" also sets Name. The value follows the
    // first '=', or is the whole line when there is none. The line holding ENDPREINFO ends the
    // header and sets nothing. Unrelated header lines are ignored, and repeated Reward and
    // AddNextLevel lines collect in file order.
    const TCase cases[] = {
        {"a description containing Name sets both",
         "Description=Name of the game\nENDPREINFO\n",
         "Name of the game",
         "Name of the game",
         {},
         {},
         {}},
        {"every key, in any order, values after the first =",
         "Reward=Credits 50\nName=Alpha=1\nAddNextLevel=Data\\Level\\L2.lv\nReward=XP 10\n"
         "AddNextLevel=Data\\Level\\Gone.lv\nDescription= Far out\nunrelated\nENDPREINFO\nmessage(Hi)\n",
         "Alpha=1",
         " Far out",
         {"Credits 50", "XP 10"},
         {"Data\\Level\\L2.lv", "Data\\Level\\Gone.lv"},
         {"message(Hi)"}},
        {"without = the value is the whole line", "Name Alpha\nENDPREINFO\n", "Name Alpha", "", {}, {}, {}},
        {"keys are case-sensitive", "name=alpha\nNAME=A\nENDPREINFO\n", "", "", {}, {}, {}},
        {"no ENDPREINFO: all header, no script", "Name=A\nmessage(Hi)\n", "A", "", {}, {}, {}},
        {"the ENDPREINFO line itself sets nothing",
         "Name=A\nName=B ENDPREINFO\nx()\n",
         "A",
         "",
         {},
         {},
         {"x()"}},
        {"comments go from the first apostrophe; blank lines stay",
         "Name=A 'the name\n'only a comment\n\nENDPREINFO ' end\nmessage(it's)\n   \n''\n",
         "A ",
         "",
         {},
         {},
         {"message(it", "   "}},
        {"CR is dropped and NUL ends a line",
         std::string("Name=B\r\nENDPREINFO\r\nmessage(A\0B)\r\n", 32),
         "B",
         "",
         {},
         {},
         {"message(A", "B)"}},
    };
    // In the comment case, "''" leaves an empty line once cut at the apostrophe and does not
    // appear in the script, while a line of three blanks stays. In the CR case, the NUL splits one
    // line into two script lines.
    for (const TCase& c : cases) {
        const TLevelPtr level = Level(c.file);
        ASSERT_NE(level, nullptr) << c.what;
        EXPECT_EQ(level->Name, c.name) << c.what;
        EXPECT_EQ(level->Description, c.description) << c.what;
        EXPECT_EQ(level->rewards, c.rewards) << c.what;
        EXPECT_EQ(level->nextLevels, c.nextLevels) << c.what;
        EXPECT_EQ(ScriptOf(*level), c.script) << c.what;
    }
}

// Loading an existing file prints "Loaded Level: " with the name and resets both background speed
// factors to 1. A missing follow-up file gives null, prints the load error and leaves the factors
// as they were.
TEST_F(LevelScript, LoadReportsOnStandardOutputAndResetsTheBackgroundFactors) {
    TTempFolder folder;
    folder.Write("Data\\Level\\One.lv",
                 "Name=Orbit One\r\nAddNextLevel=Data\\Level\\Missing.lv\r\nENDPREINFO\r\n");
    // The factors are set away from 1 first so that the reset is visible.
    TBackground::SetSpeedFactors(3, 4);

    testing::internal::CaptureStdout();
    const TLevelPtr level = TLevel::Load("Data\\Level\\One.lv");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loaded Level: Orbit One\n");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(BgSpeedFactorX, 1.0f);
    EXPECT_EQ(BgSpeedFactorY, 1.0f);

    // A follow-up level that is not there: nothing comes back, and the factors stay.
    TBackground::SetSpeedFactors(3, 4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(TLevel::Load(level->nextLevels.at(0)), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fehler beim laden von Level Data\\Level\\Missing.lv\n");
    EXPECT_EQ(BgSpeedFactorX, 3.0f);
}

// --- lines and fields --------------------------------------------------------------------

TEST_F(LevelScript, ScriptLinesSplitIntoCommandAndArguments) {
    struct TCase {
        std::string line;
        std::string command;
        std::string arguments;
    };
    // The command is the text before the first '(', with only A-Z lower-cased and leading blanks
    // kept. The arguments run from after that bracket to the line's end minus its last character,
    // whatever it is, so "message(Hi) " keeps the ')' and "message(Hi" loses the 'i'. Without any
    // '(' the command is empty and the arguments are the line minus its last character, as for
    // "waittimer".
    const TCase cases[] = {
        {"MESSAGE(Hi)", "message", "Hi"},   {" message(Hi)", " message", "Hi"},
        {"message(Hi", "message", "H"}, // the last character goes, whatever it is
        {"message(Hi) ", "message", "Hi)"}, {"message(", "message", ""},
        {"message()", "message", ""},       {"Create_Enemy( Jet , 50 )", "create_enemy", " Jet , 50 "},
        {"a(b(c))", "a", "b(c)"},           {"\xC4X(1)", "\xC4x", "1"}, // only A-Z are lower-cased
        {"waittimer", "", "waittime"},      {"", "", ""},
    };
    for (const TCase& c : cases) {
        const TScriptLine parsed = SplitScriptLine(c.line);
        EXPECT_EQ(parsed.command, c.command) << c.line;
        EXPECT_EQ(parsed.arguments, c.arguments) << c.line;
    }

    struct TFieldCase {
        std::string arguments;
        int index;
        bool toEnd;
        std::string field;
    };
    // Fields are split at commas and counted from 0. An index past the last field, or an empty
    // field, gives "". With toEnd the field comes back together with everything after it, commas
    // included.
    const TFieldCase fields[] = {
        {"a,b,c", 0, false, "a"}, {"a,b,c", 1, false, "b"}, {"a,b,c", 1, true, "b,c"},
        {"a,b,c", 2, false, "c"}, {"a,b,c", 3, false, ""},  {"a", 1, false, ""},
        {"a,", 1, false, ""},     {",,", 2, true, ""},      {"Hi, there", 0, true, "Hi, there"},
    };
    for (const TFieldCase& c : fields)
        EXPECT_EQ(ScriptField(c.arguments, c.index, c.toEnd), c.field) << c.arguments << " #" << c.index;
}

// --- messages ----------------------------------------------------------------------------

TEST_F(LevelScript, MessagesNameTheFirstPilotAndSizeTheBox) {
    // Two pilots are added so the test shows that only the first in the list is named.
    AddPlayer("Zed");
    AddPlayer("Other");
    // " message(Hi)" keeps its leading blank in the command and is logged as unknown, with two
    // blanks in the log line. "MESSAGE(Hi)" runs because the command is lower-cased. message()
    // adds an empty line that still counts toward the height.
    const TLevelPtr level = Script("message(Hello <player>, ready? <Player>!)\nMESSAGE(Hi)\n message(Hi)\n"
                                   "message()\nwaittimer()\nmessage(next)\n");
    ASSERT_TRUE(Step(*level));
    const std::string first = "Hello Zed, ready? Zed!";
    EXPECT_EQ(level->messages, (TLines{first, "Hi", ""}));
    // The box is as wide as its widest line and as tall as one line's height times the number of
    // lines, here 3.
    EXPECT_EQ(level->messageWidth, TextWidth(first));
    EXPECT_EQ(level->messageHeight, 3 * TextHeight("Hi"));
    EXPECT_EQ(UnknownCommandLines(), TLines{"Command:  message does not exist"});

    // The next pass clears the box before it shows its own lines.
    ASSERT_TRUE(Step(*level));
    EXPECT_EQ(level->messages, TLines{"next"});
    EXPECT_EQ(level->messageWidth, TextWidth("next"));
    EXPECT_EQ(level->messageHeight, TextHeight("next"));
}

TEST_F(LevelScript, PilotTagsAreReplacedOnceEach) {
    struct TCase {
        const char* pilot; // null: no player at all
        std::string line;
        std::string shown;
    };
    // Each of <player> and <Player> is replaced in the line, while <PLAYER> is not. A pilot name
    // that itself reads "<Player>" stays as inserted, and with no player at all the tags vanish.
    const TCase cases[] = {
        {"<Player>", "message(<player>)", "<Player>"}, // the name is not replaced again
        {"Ann", "message(<player><Player><PLAYER>)", "AnnAnn<PLAYER>"},
        {nullptr, "message(Hi <player>!)", "Hi !"},
    };
    for (const TCase& c : cases) {
        ClearWorld();
        // A null pilot leaves the world without players.
        if (c.pilot) AddPlayer(c.pilot);
        const TLevelPtr level = Script(c.line + "\n");
        ASSERT_TRUE(Step(*level));
        EXPECT_EQ(level->messages, TLines{c.shown}) << c.line;
    }
}

// --- enemies -----------------------------------------------------------------------------

// The kinds of an enemy's AI commands, in list order, by the letters and names of the file
// format.
TLines KindsOf(const TEnemy& enemy) {
    // The match is on exact types, so a class derived from one of these shows as "?".
    const std::pair<const std::type_info*, const char*> names[] = {
        {&typeid(TKITrackPlayer), "A"}, {&typeid(TKIWander), "B"}, {&typeid(TKIHold), "C"},
        {&typeid(TKIMoveTo), "D"},      {&typeid(TKIJump), "E"},   {&typeid(TKIFiremode), "Firemode"},
    };
    TLines kinds;
    for (const TKICommandPtr& command : enemy.kiCommands) {
        const TKICommand& c = *command;
        const auto named = std::find_if(std::begin(names), std::end(names),
                                        [&c](const auto& name) { return *name.first == typeid(c); });
        kinds.push_back(named == std::end(names) ? "?" : named->second);
    }
    return kinds;
}

TEST_F(LevelScript, CreateEnemyPlacesInPercentOfThePlayArea) {
    struct TCase {
        std::string arguments;
        std::string typeName;
        float x; // < 0: random 100..764
        float y;
    };
    // x and y are percentages of 864 and 768: 50 gives 432, 25 gives 216, 10 on y gives 76.8, and
    // 100,100 gives the far corner, with a fourth field ignored. With only a type, x is random and
    // y is -100. Once a second field exists, even if it is empty or not a number, x and y fall
    // back to 0. The type name is taken as written, blanks included.
    const TCase cases[] = {
        {"Jet", "Jet", -1, -100},           {"Jet,50", "Jet", 432, 0},     {"Jet,50,10", "Jet", 432, 76.8f},
        {"Jet,50,", "Jet", 432, 0},         {"Jet,", "Jet", 0, 0},         {"Jet,abc,x", "Jet", 0, 0},
        {"Jet,100,100,9", "Jet", 864, 768}, {" Jet ,25", " Jet ", 216, 0}, {"", "", -1, -100},
    };
    // Types named " Jet " and "" are registered as well, so each case finds the type it names.
    for (const std::string name : {"Jet", " Jet ", ""}) AddEnemyType(name);
    for (const TCase& c : cases) {
        const TLevelPtr level = Script("create_enemy(" + c.arguments + ")\n");
        ASSERT_TRUE(Step(*level));
        ASSERT_EQ(EnemyList.Count(), 1u) << c.arguments;
        const TEnemy& made = *EnemyList.First();
        EXPECT_EQ(made.typeId, c.typeName) << c.arguments;
        // A random x must be a whole number within 100..764.
        if (c.x < 0) {
            EXPECT_GE(made.x, 100) << c.arguments;
            EXPECT_LE(made.x, 764) << c.arguments;
            EXPECT_EQ(made.x, float(int(made.x))) << c.arguments;
        } else {
            EXPECT_FLOAT_EQ(made.x, c.x) << c.arguments;
        }
        EXPECT_FLOAT_EQ(made.y, c.y) << c.arguments;
        // The list is cleared so the next case sees exactly one enemy.
        EnemyList.Clear();
    }

    // The random x covers the whole range over many enemies (made in batches that stay
    // below the world's ceiling).
    std::string lines;
    // Five batches of 4000 make 20000 random placements, and both ends of the range must be hit
    // exactly, which shows neither end is excluded.
    for (int i = 0; i < 4000; ++i) lines += "create_enemy(Jet)\n";
    float low = 1000, high = 0;
    for (int batch = 0; batch < 5; ++batch) {
        // Each batch is a new level, and all 4000 lines run in one pass since none of them waits.
        ASSERT_TRUE(Step(*Script(lines)));
        ASSERT_EQ(EnemyList.Count(), 4000u);
        for (const TEnemyPtr& made : EnemyList) {
            low = std::min(low, made->x);
            high = std::max(high, made->x);
        }
        EnemyList.Clear();
    }
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 764);
}

TEST_F(LevelScript, AICommandsGoToTheLastEnemyAndTheScriptToEveryNewOne) {
    const TTempFolder folder;
    // The file is written with forward slashes while the script names it with backslashes, and it
    // is still found.
    folder.Write("Data/KIScripts/Zigzag.txt", "B\nC\n");
    AddEnemyType("Jet", {"addki(E)"});
    const TLevelPtr level = Script("addkicommand(A,1000)\n" // no enemy yet: nothing
                                   "create_enemy(Jet,10)\n"
                                   "setkiscript(Data\\KIScripts\\Zigzag.txt)\n"
                                   "create_enemy(Jet,20)\n"
                                   "addkicommand(A,1000)\n"
                                   "create_enemy(Jet,25)\n"
                                   "addsinglekicommand(D,50,50)\n"
                                   "setkiscript(0)\n"
                                   "create_enemy(Jet,30)\n"
                                   "addkicommand(Firemode,2)\n");
    ASSERT_TRUE(Step(*level));
    std::vector<TLines> kinds;
    for (const TEnemyPtr& enemy : EnemyList) kinds.push_back(KindsOf(*enemy));
    // Enemy 1 gets its type's E, since the earlier addkicommand found no enemy. Enemy 2, made
    // while the script file is set, gets B and C from the file instead of E, plus the A added
    // after it. Enemy 3 has only D because addsinglekicommand leaves a single command even with
    // the file set. setkiscript(0) clears the file, so enemy 4 gets E again plus Firemode.
    EXPECT_EQ(kinds, (std::vector<TLines>{{"E"}, {"B", "C", "A"}, {"D"}, {"E", "Firemode"}}));
    EXPECT_EQ(level->kiScript, "");

    // A type that is not loaded creates nothing, and nothing gets the script.
    EnemyList.Clear();
    // A type that is not loaded creates nothing, and the failure is logged.
    ASSERT_TRUE(Step(*Script("setkiscript(Data\\KIScripts\\Zigzag.txt)\ncreate_enemy(Ghost,10)\n")));
    EXPECT_TRUE(EnemyList.Empty());
    EXPECT_TRUE(Logged("Failed creating TEnemy <Ghost>, Enemy don\xB4t exists"));
}

TEST_F(LevelScript, LoadEnemyAsksForEveryTypeTheScriptWillCreate) {
    const TTempFolder folder;
    for (const char* name : {"Early", "Jet", "Bomber", "Tan", "Nope"})
        folder.Write(std::string("Data/Enemy/Enemy.") + name + "/Ini.txt",
                     "TrunkMax=10\nArmor=1\nShield=0\n");
    // load_enemy looks at the create_enemy lines still left in the script, across the waittimer,
    // and loads each named type from its Ini.txt under Data/Enemy. The upper-case line counts and
    // the one inside a message does not. The unclosed line loses its last character, so "Tan" is
    // loaded and not "Tank". Jet appears once although it is named twice and load_enemy runs
    // twice.
    const TLevelPtr level = Script("create_enemy(Early)\n"
                                   "load_enemy()\n"
                                   "load_enemy(again)\n"
                                   "create_enemy(Jet,50)\n"
                                   "waittimer()\n"
                                   "CREATE_ENEMY(Bomber)\n"
                                   "create_enemy(Jet,10,10)\n"
                                   "message(create_enemy(Nope))\n"
                                   "create_enemy(Tank\n");
    ASSERT_TRUE(Step(*level));
    // "Early" ran before the first load_enemy and is no longer in the script, so neither
    // it is loaded nor an enemy made of it.
    TLines loaded;
    for (const TEnemyTypePtr& type : EnemyTypeList) loaded.push_back(type->typeName);
    EXPECT_EQ(loaded, (TLines{"Jet", "Bomber", "Tan"}));
    // The pass stops at waittimer, so only the Jet at 50 exists. create_enemy(Early) made nothing
    // because its type was not loaded yet.
    ASSERT_EQ(EnemyList.Count(), 1u);
    EXPECT_EQ(EnemyList.First()->typeId, "Jet");
}

// --- timers and the flow of the script ---------------------------------------------------

TEST_F(LevelScript, ACountdownHoldsTheScriptUntilItsTimeHasGoneBelowZero) {
    const TLevelPtr level = Script("timer_countdown(2000)\nwaittimer()\nmessage(after)\n");
    ASSERT_TRUE(Step(*level));
    int frames = 0;
    // Frames are counted after the one that started the countdown; 1000 bounds the loop.
    while (level->messages.empty() && frames < 1000) {
        ASSERT_TRUE(Step(*level));
        ++frames;
    }
    // 125 frames of 16 ms leave exactly 0, which still waits; the 126th makes it -16.
    EXPECT_EQ(frames, 126);
    EXPECT_EQ(level->messages, TLines{"after"});
    // Once done, the countdown leaves the active timers, and the script is used up.
    EXPECT_TRUE(level->activeTimers.empty());
    EXPECT_TRUE(level->script.empty());
}

// A waittimer with no active timer still ends the pass. The next pass clears the box and stops at
// the second waittimer, so B shows only in frame 3.
TEST_F(LevelScript, WaittimerWithoutTimersHoldsForOneFrame) {
    const TLevelPtr level = Script("message(A)\nwaittimer()\nwaittimer()\nmessage(B)\n");
    ASSERT_TRUE(Step(*level));
    EXPECT_EQ(level->messages, TLines{"A"});
    ASSERT_TRUE(Step(*level));
    EXPECT_TRUE(level->messages.empty());
    ASSERT_TRUE(Step(*level));
    EXPECT_EQ(level->messages, TLines{"B"});
    EXPECT_TRUE(Logged("Auf Timer warten"));
}

TEST_F(LevelScript, MessagesStayWhileATimerWaits) {
    const TLevelPtr level = Script("message(Wait)\ntimer_countdown(40)\nwaittimer()\nmessage(Go)\n");
    // 40 - 3 * 16 < 0: the pass of the fourth frame shows Go, the empty pass after it nothing.
    const TLines shown[] = {{"Wait"}, {"Wait"}, {"Wait"}, {"Go"}, {}};
    // An empty script does not end the level, so the fifth step still returns true and clears the
    // box.
    for (const TLines& expected : shown) {
        ASSERT_TRUE(Step(*level));
        EXPECT_EQ(level->messages, expected);
    }
}

// end() queues: enemy count 0, a countdown of 1000, pickup count 0, a wait, then endlevel.
// The level ends in the first frame in which all three hold together.
TEST_F(LevelScript, EndNeedsNoEnemyNoPickupAndASecondInTheSameFrame) {
    struct TEvent {
        int frame; // before the step of this frame
        int enemies;
        int pickups;
    };
    struct TCase {
        const char* what;
        std::vector<TEvent> events;
        int endFrame;
    };
    // Frame 1 runs end(), frame 2 starts the timers, the countdown runs out in frame 65
    // (63 frames of 16 ms make 1008).
    const TCase cases[] = {
        {"empty world", {}, 65},
        {"an enemy left until frame 100", {{1, 1, 0}, {100, 0, 0}}, 100},
        {"a pickup outlasts the enemy", {{1, 2, 1}, {70, 0, 1}, {80, 0, 0}}, 80},
        {"an enemy returns before the pickup is gone",
         {{1, 1, 1}, {70, 0, 1}, {75, 1, 1}, {80, 1, 0}, {90, 0, 0}},
         90},
    };
    for (const TCase& c : cases) {
        ClearWorld();
        AddPlayer("Zed");
        const TLevelPtr level = Script("end()\nmessage(still here)\n");
        int endFrame = 0;
        // The 200-frame bound stops a case whose level never ends.
        for (int frame = 1; frame <= 200 && !endFrame; ++frame) {
            for (const TEvent& event : c.events) {
                if (event.frame != frame) continue;
                EnemyList.Clear();
                BoniList.Clear();
                for (int i = 0; i < event.enemies; ++i) EnemyList.AddLast(StandIn<TEnemy>());
                for (int i = 0; i < event.pickups; ++i) BoniList.AddLast(StandIn<TBoni>());
            }
            if (!Step(*level)) endFrame = frame;
            // end() only queues lines, so the same pass goes on to show the message.
            if (frame == 1) {
                EXPECT_EQ(level->messages, TLines{"still here"}) << c.what;
            }
        }
        EXPECT_EQ(endFrame, c.endFrame) << c.what;
        EXPECT_TRUE(level->finished) << c.what;
        EXPECT_TRUE(Logged("Beende Level")) << c.what;
        // Once over, the level stays over.
        EXPECT_FALSE(Step(*level)) << c.what;
    }
}

TEST_F(LevelScript, EndlevelPaysEveryPlayerAndAbbruchNobody) {
    struct TCase {
        std::string script;
        int credits;
    };
    const TCase cases[] = {
        {"endlevel()\nmessage(never)\n", 50},
        {"abbruch()\nmessage(never)\n", 0},
    };
    for (const TCase& c : cases) {
        ClearWorld();
        const auto first = AddPlayer("One");
        const auto second = AddPlayer("Two");
        // endlevel() pays the 50 reward to both players and abbruch() pays nothing. Either one
        // ends the level in the first step before message(never), leaving the box empty.
        const TLevelPtr level = Level("Reward=Credits 50\nENDPREINFO\n" + c.script);
        EXPECT_FALSE(Step(*level)) << c.script;
        EXPECT_TRUE(level->finished) << c.script;
        EXPECT_TRUE(level->messages.empty()) << c.script;
        EXPECT_EQ(first->credits[0], c.credits) << c.script;
        EXPECT_EQ(second->credits[0], c.credits) << c.script;
    }
}

TEST_F(LevelScript, KeyHitWaitsForTheControlThenACountdown) {
    const auto player = AddPlayer("Zed");
    const TLevelPtr level = Script("timer_keyhit(9)\nwaittimer()\nmessage(go)\n");
    ASSERT_TRUE(Step(*level));
    // The next pass will begin with a short countdown and a wait of its own.
    EXPECT_EQ(ScriptOf(*level), (TLines{"Timer_Countdown(100)", "Waittimer()", "message(go)"}));

    // Secondary fire is held first. After five frames the key timer is still the only one active,
    // so that control does not meet index 9.
    player->controls[CONTROL_SEC_FIRE] = true;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Step(*level));
    EXPECT_EQ(level->activeTimers.size(), 1u) << "index 9 means primary fire";

    player->controls[CONTROL_PRIM_FIRE] = true;
    int frames = 0;
    while (level->messages.empty() && frames < 100) {
        ASSERT_TRUE(Step(*level));
        ++frames;
    }
    // The key frame queues 100 ms, and 7 frames of 16 ms take it below zero.
    EXPECT_EQ(frames, 8);
}

TEST_F(LevelScript, AnExecutedLineRemovesTheFirstLineOfItsText) {
    // A pushed line of the executed line's text is taken in its place (the newest such
    // line first), and the executed line stays; a later line of that text then takes the
    // oldest line that stayed. What remains, and in which order, shows which line went.
    struct TCase {
        const char* what;
        std::string script;
        TLines remaining;
        size_t timers;
    };
    // In the third case, end() pushes Timer_EnemyCount(0), Timer_Countdown(1000),
    // Timer_BoniCount(0), WaitTimer() and endlevel() in front. The first script Timer_BoniCount(0)
    // takes the pushed one, and Timer_EnemyCount(0) takes its pushed one. The second
    // Timer_BoniCount(0) then takes the first one that stayed, leaving the five lines shown and
    // three timers.
    const TCase cases[] = {
        {"the script's own copy of a pushed line",
         "timer_keyhit(4)\nTimer_Countdown(100)\nmessage(x)\n",
         {"Waittimer()", "Timer_Countdown(100)"},
         2},
        {"two key waits: the newer pushed copy goes first",
         "timer_keyhit(1)\ntimer_keyhit(2)\nTimer_Countdown(100)\nmessage(x)\n",
         {"Waittimer()", "Timer_Countdown(100)", "Waittimer()", "Timer_Countdown(100)"},
         3},
        {"a line that stayed is taken by a later line of its text",
         "end()\nTimer_BoniCount(0)\nTimer_EnemyCount(0)\nTimer_BoniCount(0)\n",
         {"Timer_Countdown(1000)", "WaitTimer()", "endlevel()", "Timer_EnemyCount(0)", "Timer_BoniCount(0)"},
         3},
        {"without pushed lines every line removes itself", "message(a)\nmessage(a)\nmessage(b)\n", {}, 0},
    };
    for (const TCase& c : cases) {
        const TLevelPtr level = Script(c.script);
        ASSERT_TRUE(Step(*level)) << c.what;
        EXPECT_EQ(ScriptOf(*level), c.remaining) << c.what;
        EXPECT_EQ(level->activeTimers.size(), c.timers) << c.what;
    }
}

TEST_F(LevelScript, ChangeDifficultyMultipliesTheGameWideValue) {
    struct TCase {
        std::string factor;
        float expected; // from 1.5, after two levels with the factor
    };
    // Each factor is applied twice from 1.5: 2 gives 6, 0.5 gives 0.375, and " 2x" reads as 2,
    // while "abc" and "" read as 0 and zero the value. "nan" and 1e39, which is beyond float
    // range, leave 1.5. 1e30 is applied once to give 1.5e30, and the second product, which would
    // pass float range, leaves it there.
    const TCase cases[] = {
        {"2", 6.0f}, {"0.5", 0.375f}, {" 2x", 6.0f},  {"abc", 0.0f},
        {"", 0.0f},  {"nan", 1.5f},   {"1e39", 1.5f}, {"1e30", 1.5e30f},
    };
    for (const TCase& c : cases) {
        Difficulty = 1.5f;
        for (int levels = 0; levels < 2; ++levels)
            ASSERT_TRUE(Step(*Script("change_difficulty(" + c.factor + ")\n")));
        EXPECT_FLOAT_EQ(Difficulty, c.expected) << c.factor;
    }
}

TEST_F(LevelScript, SmallCommandsSetTheirFields) {
    // setkiscript keeps its whole argument, comma included. Each timer command adds one timer, in
    // order, with its threshold as given, -1 included, and no line waits on them.
    const TLevelPtr level = Script("nomedals()\nsetkiscript(Data\\KIScripts\\A.txt,x)\nplay_sfx(Nothing)\n"
                                   "timer_mousehit()\ntimer_enemycount(3)\ntimer_bonicount(-1)\n");
    ASSERT_TRUE(Step(*level));
    EXPECT_TRUE(level->noMedals);
    EXPECT_EQ(level->kiScript, "Data\\KIScripts\\A.txt,x");
    EXPECT_TRUE(Logged("Sound: Nothing wurde nicht gefunden."));
    ASSERT_EQ(level->activeTimers.size(), 3u);
    EXPECT_NE(dynamic_cast<TMouseHitTimer*>(level->activeTimers[0].get()), nullptr);
    const auto* enemies = dynamic_cast<TEnemyCountTimer*>(level->activeTimers[1].get());
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->threshold, 3);
    const auto* pickups = dynamic_cast<TBoniCountTimer*>(level->activeTimers[2].get());
    ASSERT_NE(pickups, nullptr);
    EXPECT_EQ(pickups->threshold, -1);
}

// --- bad input ---------------------------------------------------------------------------

TEST_F(LevelScript, BadLinesHaveDefinedResults) {
    const std::string huge(1 << 20, 'x');
    struct TCase {
        const char* what;
        std::string script;
        TLines messages;
        size_t timers;
        TLines unknown;
    };
    // No case waits, so every line runs and the script is empty after one step. A line without '('
    // gives an empty command, logged with two blanks. The NUL splits "messa" and "ge(Hi)" into two
    // unknown lines. Empty or garbage numbers still make a timer each. A missing enemy file leaves
    // load_enemy, create_enemy and addkicommand without effect. A countdown without waittimer does
    // not hold the lines after it.
    const TCase cases[] = {
        {"no closing bracket", "message(Hi\n", {"H"}, 0, {}},
        {"no bracket at all", "message\n", {}, 0, {"Command:  does not exist"}},
        {"blank line", "   \n", {}, 0, {"Command:  does not exist"}},
        {"empty and garbage numbers",
         "timer_countdown()\ntimer_enemycount(lots)\ntimer_bonicount(  7z)\n",
         {},
         3,
         {}},
        {"a megabyte line", "message(" + huge + ")\n", {huge}, 0, {}},
        {"NUL inside a line",
         std::string("messa\0ge(Hi)\n", 13),
         {},
         0,
         {"Command:  does not exist", "Command: ge does not exist"}},
        {"unknown command", "explode(all)\n", {}, 0, {"Command: explode does not exist"}},
        {"an enemy type without a file",
         "load_enemy()\ncreate_enemy(Jet,50)\naddkicommand(A)\nmessage(ok)\n",
         {"ok"},
         0,
         {}},
        {"no waittimer anywhere", "timer_countdown(5000)\nmessage(a)\nmessage(b)\n", {"a", "b"}, 1, {}},
    };
    for (const TCase& c : cases) {
        // The log is cleared so each case sees only its own unknown-command lines.
        log.clear();
        const TLevelPtr level = Script(c.script);
        EXPECT_TRUE(Step(*level)) << c.what;
        EXPECT_EQ(level->messages, c.messages) << c.what;
        EXPECT_EQ(level->activeTimers.size(), c.timers) << c.what;
        EXPECT_EQ(UnknownCommandLines(), c.unknown) << c.what;
        EXPECT_TRUE(level->script.empty()) << c.what;
    }
}

TEST_F(LevelScript, APassRunsOnlyTheLinesThatWereThereWhenItBegan) {
    // Every end() pushes five lines; none of them runs in the pass that pushed it.
    std::string lines;
    // 1000 end() lines push 5000 lines. The message after them still runs in the first pass, and
    // no timer starts because no pushed line ran.
    for (int i = 0; i < 1000; ++i) lines += "end()\n";
    const TLevelPtr level = Script(lines + "message(last)\n");
    ASSERT_TRUE(Step(*level));
    EXPECT_EQ(level->messages, TLines{"last"});
    EXPECT_EQ(level->script.size(), 5000u);
    EXPECT_TRUE(level->activeTimers.empty());
    EXPECT_EQ(level->script.front(), "Timer_EnemyCount(0)");

    // The next pass starts on the pushed lines and stops at the first wait.
    ASSERT_TRUE(Step(*level));
    // The second pass runs the first four pushed lines, Timer_EnemyCount(0),
    // Timer_Countdown(1000), Timer_BoniCount(0) and WaitTimer(). That gives three timers and
    // leaves endlevel() in front.
    EXPECT_EQ(level->activeTimers.size(), 3u);
    EXPECT_EQ(level->script.front(), "endlevel()");
}

// --- the starter levels ------------------------------------------------------------------

// Every level of the built game plays from its first line to its end with every wait
// satisfied as soon as its time is up (no enemies, all controls held, the mouse clicked
// each frame): its layers are drawn, its messages shown, its countdowns hold the script,
// and it uses no command, picture or sound that is not there.
TEST_F(LevelScript, StarterLevelsPlayToTheirEnd) {
    // The scripts alone, without enemies: nothing here would shoot them down, so every
    // enemy leaves again before the next frame (the enemy side of these levels is played
    // by the enemy tests).
    namespace fs = std::filesystem;
    const fs::path gameDir = ORVANTA_GAME_DIR;
    // Without the game's Data/Level folder the test is skipped instead of failing.
    if (!fs::is_directory(gameDir / "Data" / "Level")) GTEST_SKIP() << "no levels in " << gameDir;
    const fs::path previous = fs::current_path();
    // The level and data paths used below are relative, so the working directory is switched to
    // the game folder and restored after the loop.
    fs::current_path(gameDir);

    const auto player = AddPlayer("Tester");
    // Every control is held, so each key wait is met in its first frame.
    for (bool& control : player->controls) control = true;
    int levels = 0;
    for (const std::string& file : ListFolder("Data\\Level")) {
        const std::string name = Lower(file);
        // Pre.lv only lists the first choices of a game; it is never played.
        if (name.size() < 3 || name.compare(name.size() - 3, 3, ".lv") != 0 || name == "pre.lv") continue;
        ++levels;
        log.clear();
        testing::internal::CaptureStdout();
        const TLevelPtr level = TLevel::Load("Data\\Level\\" + file);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_NE(level, nullptr) << file;
        EXPECT_EQ(output, "Loaded Level: " + level->Name + "\n") << file;
        EXPECT_FALSE(level->Name.empty()) << file;

        // Layers and countdowns are counted from the loaded script before any line runs. Lines
        // pushed later, such as those from end(), are not counted, so elapsed time is only checked
        // to be at least this sum.
        size_t layers = 0;
        int64_t countdowns = 0;
        for (const std::string& line : level->script) {
            const TScriptLine parsed = SplitScriptLine(line);
            if (parsed.command == "createbg") ++layers;
            if (parsed.command == "timer_countdown") countdowns += TextToInt(parsed.arguments);
        }

        int frames = 0;
        bool messagesShown = false;
        const int64_t start = GameTime;
        // 20000 frames bound a level that never ends. Enemies are removed each frame, and the left
        // button is pressed and released each frame so mouse waits are met.
        while (frames < 20000 && Step(*level)) {
            ++frames;
            EnemyList.Clear();
            messagesShown = messagesShown || !level->messages.empty();
            HeadlessMouseButton(MOUSE_LEFT, true);
            HeadlessMouseButton(MOUSE_LEFT, false);
        }
        EXPECT_TRUE(level->finished) << file;
        EXPECT_GE(GameTime - start, countdowns) << file;
        EXPECT_TRUE(messagesShown) << file;
        // Each createbg line must have made one background layer.
        EXPECT_EQ(level->backgrounds.size(), layers) << file;
        EXPECT_EQ(UnknownCommandLines(), TLines{}) << file;
        for (const std::string& entry : log) {
            EXPECT_EQ(entry.find("Error: Image"), std::string::npos) << file << ": " << entry;
            EXPECT_EQ(entry.find("soundfile"), std::string::npos) << file << ": " << entry;
        }
        for (const std::string& next : level->nextLevels)
            EXPECT_EQ(FileType(next), FILETYPE_FILE) << file << " names " << next;
        // Sounds are released so the next level starts without this level's registered sounds.
        level->ReleaseSounds();
    }
    fs::current_path(previous);
    // At least one level must have been played, so a folder holding only Pre.lv cannot pass.
    EXPECT_GT(levels, 0);
}

} // namespace
