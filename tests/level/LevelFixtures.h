// What the level tests share: a clean world, frames driven through the headless clock, the
// debug log collected, enemy types made in memory, and stand-ins for pickups.
#pragma once

#include "app/GameClock.h"
#include "app/Options.h"
#include "app/WorldLists.h"
#include "level/Background.h"
#include "level/EnemyType.h"
#include "level/Level.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Pickups are counted by the level without being looked into, so a stand-in at an address
// of its own does for them.
template <class T> std::shared_ptr<T> StandIn() {
    auto storage = std::make_shared<char>();
    return std::shared_ptr<T>(storage, reinterpret_cast<T*>(storage.get()));
}

class LevelFixture : public testing::Test {
protected:
    void SetUp() override {
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
        savedDifficulty = Difficulty;
        GameSpeed = 1.0f;
        GamePaused = false;
        ClearWorld();
        TBackground::SetSpeedFactors(1.0f, 1.0f);
        FlushMouse();
        ResetGameClock();
    }
    void TearDown() override {
        ClearWorld();
        Difficulty = savedDifficulty;
        GameSpeed = 1.0f;
        GamePaused = false;
        TBackground::SetSpeedFactors(1.0f, 1.0f);
        SetDebugLogSink({});
    }
    static void ClearWorld() {
        PlayerList.Clear();
        EnemyList.Clear();
        EnemyTypeList.Clear();
        BoniList.Clear();
    }

    // A loaded enemy type without picture, shield or weapons, whose enemies start with the
    // given command lines ("addki(...)"); enough for the script to create enemies of it.
    static TEnemyTypePtr AddEnemyType(const std::string& name, std::vector<std::string> commands = {}) {
        auto type = std::make_shared<TEnemyType>();
        type->typeName = name;
        type->TrunkMax = 10;
        type->Armor = 1;
        type->Shield = "0";
        type->Explosion = "Explosion1";
        type->commands = std::move(commands);
        EnemyTypeList.AddLast(type);
        return type;
    }

    static TLevelPtr Level(const std::string& text) {
        const TStreamPtr stream = OpenMemory(text);
        return TLevel::Read(*stream);
    }
    // A level whose header is empty: every line given is a script line.
    static TLevelPtr Script(const std::string& lines) { return Level("ENDPREINFO\n" + lines); }

    // One frame of ms real milliseconds on the game clock, then the level's step.
    static void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
    static bool Step(TLevel& level, int ms = 16) {
        Frame(ms);
        return level.Step();
    }

    static std::shared_ptr<TPlayer> AddPlayer(const std::string& pilot) {
        auto player = std::make_shared<TPlayer>();
        player->pilotName = pilot;
        PlayerList.AddLast(player);
        return player;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }
    std::vector<std::string> UnknownCommandLines() const {
        std::vector<std::string> lines;
        for (const std::string& entry : log)
            if (entry.rfind("Command: ", 0) == 0) lines.push_back(entry);
        return lines;
    }

    std::vector<std::string> log;
    float savedDifficulty = 1.0f;
};
