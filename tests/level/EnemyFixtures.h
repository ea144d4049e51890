// What the enemy tests share: a clean world, frames on the headless clock, a fixed seed,
// the debug log collected, the bonus types built (their pictures need not load), and
// enemies and players with pictures made in memory.
#pragma once

#include "app/GameClock.h"
#include "app/Options.h"
#include "app/WorldLists.h"
#include "combat/Bonus.h"
#include "combat/ShieldItem.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "level/EnemyType.h"
#include "level/KICommand.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Graphics.h"
#include "platform/Random.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// The dynamic type of a command, to compare with typeid(TKI...). typeid applied to a
// call such as *list[0] would evaluate the call, which compilers warn about.
inline const std::type_info& KindOf(const TKICommand& command) {
    return typeid(command);
}

struct TDrop {
    float x, y, direction;
};

// An opaque white picture of the given size, handle centred.
inline TImagePtr SolidPicture(int width, int height) {
    const std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    const TImagePtr image = CreateImage(width, height, rgba.data());
    MidHandleImage(image);
    return image;
}

class EnemyFixture : public testing::Test {
protected:
    void SetUp() override {
        if (BonusTypeList.empty()) BuildBonusTypes();
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
        savedDifficulty = Difficulty;
        Difficulty = 1.0f;
        GameSpeed = 1.0f;
        GamePaused = false;
        ClearWorld();
        ResetGameClock();
        SeedRnd(20240611);
    }
    void TearDown() override {
        ClearWorld();
        SetDebugLogSink({});
        Difficulty = savedDifficulty;
        GameSpeed = 1.0f;
        GamePaused = false;
    }
    static void ClearWorld() {
        PlayerList.Clear();
        EnemyList.Clear();
        EnemyTypeList.Clear();
        BoniList.Clear();
        EmitterList.Clear();
        ParticleList.Clear();
    }

    // One frame of ms real milliseconds on the game clock.
    static void Frame(int ms = 16) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
    // Frames of ms until the game clock has run for at least total ms.
    static void Run(TEnemy& enemy, int total, int ms = 16) {
        const int64_t end = GameTime + total;
        while (GameTime < end) {
            Frame(ms);
            enemy.Update();
        }
    }

    // An enemy in EnemyList with a 16 x 16 picture, full hull of 100 and the given AI lines.
    static TEnemyPtr AddEnemy(float x, float y, const std::vector<std::string>& commands = {}) {
        auto enemy = std::make_shared<TEnemy>();
        enemy->x = x;
        enemy->y = y;
        enemy->image = SolidPicture(16, 16);
        enemy->halfWidth = enemy->halfHeight = 8;
        enemy->hullMax = 100;
        enemy->hull = 100;
        enemy->speedMaxX = enemy->speedMaxY = 200;
        enemy->accelX = enemy->accelY = 400;
        for (const std::string& line : commands) enemy->AddKICommand(line);
        EnemyList.AddLast(enemy);
        return enemy;
    }
    // A player ship in PlayerList with a 16 x 16 picture and a hull of 100.
    static TPlayerPtr AddPlayer(float x, float y, bool dead = false) {
        auto player = std::make_shared<TPlayer>();
        player->x = x;
        player->y = y;
        for (TImagePtr& picture : player->shipImages) picture = SolidPicture(16, 16);
        player->hullMax = 100;
        player->hull = 100;
        player->dead = dead;
        PlayerList.AddLast(player);
        return player;
    }

    // The pickups dropped so far: where each starts and the way it drifts.
    static std::vector<TDrop> Drops() {
        std::vector<TDrop> drops;
        for (const TBoniPtr& pickup : BoniList) drops.push_back({pickup->X, pickup->Y, pickup->Angle});
        return drops;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }

    std::vector<std::string> log;
    float savedDifficulty = 1.0f;
};
