// An enemy ship in flight. It is a ship like the player's and is steered the same way:
// each frame its current AI command sets the six controls, and the movement and the weapon
// slots react to them. On top of the ship an enemy has its picture and spin, ramming, the
// burning and frozen effects, the damage tint and smoke, and the bonus drop and explosion
// when it dies.
//
// Live enemies are in EnemyList, which owns them; an enemy leaves the game by being removed
// from it (RemoveFromWorld, directly or through Destroy). Once out, it does nothing more:
// no further update, firing, drawing, ramming or second death.
#pragma once

#include "level/KICommand.h"
#include "platform/Graphics.h"
#include "play/Ship.h"

#include <cstdint>
#include <memory>
#include <string>

class TEnemy;
using TEnemyPtr = std::shared_ptr<TEnemy>;

class TEnemy : public TShip {
public:
    // The effect timers an enemy reacts to: hits by the players' Fire and Freezer shots
    // fill them.
    static constexpr int BURNING_TIMER = TIMER_FIRE;
    static constexpr int FROZEN_TIMER = TIMER_FREEZER;

    TImagePtr image;              // shared with the type; handle centred
    float boniChance = 0;         // 0 .. 1, chance of a bonus drop on Destroy
    int32_t killXp = 0;           // experience for the kill
    float angle = 0;              // drawing rotation, degrees
    float turnSpeed = 0;          // spin, degrees per second
    bool collides = false;        // rams players
    bool isAsteroid = false;      // no damage smoke
    uint8_t fireMode = 1;         // fire control the AI sets: 0 none, 1 primary, 2 secondary
    TKICommandList kiCommands;    // run in order, repeating
    TKICommandPtr currentCommand; // null: the next frame starts with the first of the list
    std::string explosion;        // comma-separated emitter profile names

    // Update, then, while still in the game, the systems (energy, weapons, timers), the
    // drawing and the shield.
    void Tick() override;
    // One frame of AI, ramming, burning and movement.
    void Update() override;
    // The picture tinted grey by the hull left, smoke below a fifth of it, flames while
    // burning, frost while frozen.
    void Draw() override;
    // Death: perhaps a bonus drop, the explosion, out of the game. Rewards are the
    // caller's business (the hit rule pays the shooter, burning pays everybody).
    void Destroy() override;

    // Parses one AI line and appends the command; lines of unknown kinds are ignored.
    void AddKICommand(const std::string& line);
    // Replaces the command list by the lines of an AI script file. A missing file leaves
    // the list empty and answers false. The running command goes on until it finishes;
    // then the first command of the new list follows.
    bool SetKIScript(const std::string& path);
    // Replaces the command list by this one command.
    void SetSingleKICommand(const std::string& line);
    // Out of EnemyList: no explosion, no bonus, no reward.
    void RemoveFromWorld();
    bool InWorld() const { return !removed; }

private:
    void RunAI();
    void Ram();
    void Burn();
    void Move();
    void EmitParticle(const char* profile) const;

    bool removed = false;
};
