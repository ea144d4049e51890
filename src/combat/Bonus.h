// Bonus pickups: what destroyed enemies may leave behind. A pickup drifts and spins across
// the play area, turns towards the player when it reaches an edge, fades out over ten
// seconds of game time and, when a player ship touches it, either starts a timed effect
// (an effect timer of the ship, index = bonus id) or pays credits at once.
//
// The effects are carried out where the affected behaviour lives: weapon reload (RapidFire),
// the hit rule (Fire, Freezer, DoubleDamage, Panzer, Unbesiegbar, Schrottie, Soldier), the
// ship update (Nanobots, Batterie), the player's AddXP/AddCredits (the multipliers) and the
// frame loop (Bullettime, Fasttime through BonusGameSpeed).
#pragma once

#include "app/ObjectList.h"
#include "platform/Graphics.h"
#include "play/Ship.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBoniInfo;
class TBoni;
using TBoniInfoPtr = std::shared_ptr<TBoniInfo>;
using TBoniPtr = std::shared_ptr<TBoni>;

// Bonus ids are effect-timer indices (TIMER_* of the ship); ids 19 .. 22 pay credits at
// once instead. Ids 0, 5, 9, 17 and 18 belong to no bonus type.
constexpr int BONUS_CREDITS10 = 19;
constexpr int BONUS_CREDITS30 = 20;
constexpr int BONUS_CREDITS50 = 21;
constexpr int BONUS_CREDITS100 = 22;

constexpr int32_t BONUS_LIFE_MS = 10000; // a pickup's life in game milliseconds

// One bonus type.
class TBoniInfo {
public:
    std::string Name;        // spawn requests may ask for a type by it
    std::string Description; // one German line
    TImagePtr Image;         // the pickup picture, handle centred; null: invisible, never taken
    uint8_t Id = 0;          // effect number and effect-timer index
    int32_t Weight = 0;      // relative chance in a random drop

    // A new pickup appended to BoniList. angle -1 and speed -1 ask for random values
    // (0 .. 360 degrees, 50 .. 100 pixels per second), an empty name for a random type
    // drawn by weight. Returns the pickup, or null when no type fits (an unknown name, no
    // types built).
    static TBoniPtr Spawn(float x, float y, float angle, float speed, const std::string& name);
    // The type a random drop gives for the draw r in [0, BonusWeightTotal]: the first type
    // after whose weight, subtracted from r in list order, r is 0 or less. Null when r is
    // beyond the total.
    static TBoniInfoPtr Pick(int32_t r);
    // The last type of exactly this name, or null.
    static TBoniInfoPtr Find(const std::string& name);
};

// The bonus types in table order, and the sum of their weights.
extern std::vector<TBoniInfoPtr> BonusTypeList;
extern int32_t BonusWeightTotal;

// (Re)builds the twenty bonus types from the game's table; their pictures come from
// "Gfx\Boni\". Called at start-up.
void BuildBonusTypes();
// Loads the picture (centred handle), appends the type and adds its weight to the total.
// A missing picture is logged; the type still counts.
TBoniInfoPtr CreateBonusType(const std::string& name, const std::string& description,
                             const std::string& imagePath, uint8_t id, int32_t weight);
void ClearBonusTypes();

// A pickup in flight.
class TBoni {
public:
    TBoniInfoPtr Info;
    float X = 0; // virtual pixels
    float Y = 0;
    float Angle = 0;              // direction of drift, degrees: 0 down the screen, positive to the right
    float Speed = 0;              // virtual pixels per game second
    float Rotation = 0;           // drawing rotation, degrees
    float Spin = 0;               // degrees per game second
    int32_t Life = BONUS_LIFE_MS; // game milliseconds left
    TObjectLink<TBoni> link;      // its place in BoniList

    // One frame: drift, spin, ageing, the edge turn, drawing, the pick-up test against the
    // living player ships, and the end of its life. Leaves BoniList when taken or expired.
    void Update();
};

// Step of the frame loop: Update of every pickup in BoniList, in list order.
void UpdateBonusPickups();

// Gives the effect of bonus id to a ship: adds the bonus's duration to its effect timer,
// or pays the credits of ids 19 .. 22 through AddCredits (so the credit multipliers apply).
// False, with nothing done, when the ship is not a player ship.
bool ApplyBonus(TShip& ship, int id);

// The game speed a ship's timers ask for: 0.5 under Bullettime alone, 1.5 under Fasttime
// alone, 1 otherwise (both or neither). The frame loop sets GameSpeed from the last player
// ship it visits.
float BonusGameSpeed(const TShip& ship);
