// What the weapon, shot and frame-loop tests share: a clean world on a 1024 x 768 screen,
// frames on the headless clock, pictures made in memory, weapon types, enemies and player
// ships built by hand, and the debug log collected.
#pragma once

#include "app/GameClock.h"
#include "app/Options.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shot.h"
#include "combat/Weapon.h"
#include "combat/WeaponItem.h"
#include "level/Enemy.h"
#include "particles/ParticleEngine.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "play/Player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// An opaque picture of one colour, handle centred.
inline TImagePtr SolidImage(int width, int height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    const TImagePtr image = CreateImage(width, height, rgba.data(), IMAGE_MASKED);
    MidHandleImage(image);
    return image;
}

// A gun that fires once per Loadtime, a 4 x 8 shot at 600 pixels per second, 10 shield
// and 20 hull damage, no splash, no spread.
inline TWeaponItemPtr TestWeaponType() {
    auto type = std::make_shared<TWeaponItem>();
    type->Name = "TestGun";
    type->MainImage = SolidImage(6, 10, 90, 90, 90);
    type->ShotImage = SolidImage(4, 8, 255, 255, 0);
    type->ShotBlend = BLEND_ALPHA;
    type->Energy = 5;
    type->Loadtime = 500;
    type->ShieldDamage = 10;
    type->TrunkDamage = 20;
    type->Speed = 600;
    return type;
}

// An enemy as the enemy types make them, without AI; a 40 x 40 picture.
inline TEnemyPtr AddEnemy(float x, float y, float hull, int32_t armour = 1) {
    auto enemy = std::make_shared<TEnemy>();
    enemy->image = SolidImage(40, 40, 200, 0, 0);
    enemy->x = x;
    enemy->y = y;
    enemy->hull = hull;
    enemy->hullMax = static_cast<int32_t>(hull);
    enemy->armour = armour;
    EnemyList.AddLast(enemy);
    return enemy;
}

// A player ship with 40 x 40 pictures (the left one red, the others green), no weapons.
inline TPlayerPtr AddPlayer(float x, float y, float hull) {
    auto player = std::make_shared<TPlayer>();
    player->shipImages[SHIP_FRAME_LEFT] = SolidImage(40, 40, 255, 0, 0);
    player->shipImages[SHIP_FRAME_LEVEL] = SolidImage(40, 40, 0, 255, 0);
    player->shipImages[SHIP_FRAME_RIGHT] = SolidImage(40, 40, 0, 255, 0);
    player->halfWidth = 20;
    player->halfHeight = 20;
    player->x = x;
    player->y = y;
    player->hull = hull;
    player->hullMax = static_cast<int32_t>(hull);
    player->SetKeys(KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_LCONTROL);
    PlayerList.AddLast(player);
    return player;
}

// A shot in ShotList as a slot of this shooter would fire it.
inline TShotPtr AddShot(const std::shared_ptr<TShip>& shooter, const TWeaponItemPtr& type, float x, float y,
                        int32_t angle = 0, uint8_t effects = 0) {
    auto shot = std::make_shared<TShot>();
    shot->Shooter = shooter;
    shot->Type = type;
    shot->X = x;
    shot->Y = y;
    shot->Angle = angle;
    shot->Effects = effects;
    shot->link = ShotList.AddLast(shot);
    return shot;
}

// A ship (player or enemy) that notes its name when it is ticked and may change the world
// then; tests of the list walks hang on it.
template <class TBase> class TWatched : public TBase {
public:
    std::string name;
    std::vector<std::string>* visits = nullptr;
    std::function<void()> onVisit;
    void Update() override { Visit(); }

protected:
    void Visit() {
        visits->push_back(name);
        if (onVisit) onVisit();
    }
};

class FrameFixture : public testing::Test {
protected:
    void SetUp() override {
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
        ScreenWidth = 1024;
        ScreenHeight = 768;
        ScreenDepth = 0;
        ScreenHz = 0;
        ASSERT_TRUE(SetGraphicsMode());
        Difficulty = 1.0f;
        GameSpeed = 1.0f;
        GamePaused = false;
        ClearWorld();
        FlushKeys();
        FlushMouse();
        ResetGameClock();
        SeedRnd(4711);
    }
    void TearDown() override {
        ClearWorld();
        FlushKeys();
        SetDebugLogSink({});
        Difficulty = 1.0f;
        GameSpeed = 1.0f;
        GamePaused = false;
    }
    static void ClearWorld() {
        ShotList.Clear();
        EnemyList.Clear();
        EnemyTypeList.Clear();
        PlayerList.Clear();
        BoniList.Clear();
        EmitterList.Clear();
        ParticleList.Clear();
    }
    // One frame of ms real milliseconds on the game clock.
    static void Frame(int ms = 16) {
        HeadlessAdvanceClock(ms);
        UpdateGameClock();
    }
    // Red, green and blue of one pixel of the frame drawn so far.
    static uint32_t PixelAt(int x, int y) {
        TPixels pixels;
        if (!ReadBackBuffer(pixels) || x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return 0;
        const uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log;
};
