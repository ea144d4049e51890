/*
 * Builds the bonus types from a fixed table, picks one by weight when a pickup spawns, and runs
 * each pickup every frame: drift, fade, edge bounce, drawing and the pick-up test against player
 * ships. BonusTypeList and BonusWeightTotal are shared state that BuildBonusTypes and
 * CreateBonusType keep in step, and Spawn reads both. ApplyBonus turns a picked id back into the
 * table row's credits or timer.
 */
#include "combat/Bonus.h"

#include "app/Counters.h"
#include "app/GameClock.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "platform/Diagnostics.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "play/Player.h"

#include <algorithm>

std::vector<TBoniInfoPtr> BonusTypeList;
// The sum of Weight over BonusTypeList; Pick depends on it matching the list.
int32_t BonusWeightTotal = 0;

namespace {

constexpr float PLAY_AREA_WIDTH = 864.0f;
constexpr float PLAY_AREA_HEIGHT = 768.0f;

// The game's bonus table, in the order of the type list. A row either runs an effect
// timer for durationMs or pays credits at once.
struct TBonusRow {
    const char* name;
    const char* description;
    const char* image;
    uint8_t id;
    int32_t weight;
    int32_t durationMs;
    int32_t credits;
};
constexpr TBonusRow BONUS_TABLE[] = {
    {"RapidFire", "Zweifach so schnelle Schuesse", "Gfx\\Boni\\Feuerrate.png", TIMER_RAPIDFIRE, 50, 10000, 0},
    {"Fire", "Napalmschaden", "Gfx\\Boni\\Fire.png", TIMER_FIRE, 50, 10000, 0},
    {"Freezer", "Verlangsamt Gegner", "Gfx\\Boni\\Freeze.png", TIMER_FREEZER, 50, 10000, 0},
    {"DoubleDamage", "Verdoppelt Schaden", "Gfx\\Boni\\DoubleDamage.png", TIMER_DOUBLEDAMAGE, 50, 10000, 0},
    {"Panzer", "Sch\xFCtzt das Schiff", "Gfx\\Boni\\Panzer.png", TIMER_PANZER, 50, 20000, 0},
    {"Nanobots", "Reparieren das Schiff", "Gfx\\Boni\\Nanobots.png", TIMER_NANOBOTS, 100, 10000, 0},
    {"Batterie", "Laden das Schild auf", "Gfx\\Boni\\SchildBaterie.png", TIMER_SHIELD_BATTERY, 100, 10000, 0},
    {"Unbesiegbar", "Erleidet keinen Schaden", "Gfx\\Boni\\Unverwundbarkeit.png", TIMER_UNBESIEGBAR, 30,
     10000, 0},
    {"Schrottie", "Credits fuer Abschuesse", "Gfx\\Boni\\Schrotty.png", TIMER_SCHROTTIE, 30, 60000, 0},
    {"Soldier", "Extra XP+Credits fuer Abschuesse", "Gfx\\Boni\\Soldier.png", TIMER_SOLDIER, 30, 40000, 0},
    {"Xp2x", "Doppelt so viel XP", "Gfx\\Boni\\Xp2x.png", TIMER_XP2X, 20, 100000, 0},
    {"Xp5x", "F\xFCnffach so viel XP", "Gfx\\Boni\\Xp5x.png", TIMER_XP5X, 5, 80000, 0},
    {"Credits2x", "Doppelt so viele Credits", "Gfx\\Boni\\Points2x.png", TIMER_CREDITS2X, 20, 100000, 0},
    {"Credits5x", "Fuenffach so viele Credits", "Gfx\\Boni\\Points5x.png", TIMER_CREDITS5X, 5, 80000, 0},
    {"Credits 10", "Credits", "Gfx\\Boni\\Credits100.png", BONUS_CREDITS10, 100, 0, 10},
    // Named for 30, pays 20: the amount players have always got from it.
    {"Credits 30", "Credits", "Gfx\\Boni\\Credits200.png", BONUS_CREDITS30, 50, 0, 20},
    {"Credits 50", "Credits", "Gfx\\Boni\\Credits500.png", BONUS_CREDITS50, 10, 0, 50},
    {"Credits 100", "Credits", "Gfx\\Boni\\Credits1000.png", BONUS_CREDITS100, 1, 0, 100},
    {"Bullettime", "Langsame Spielgeschwindigkeit", "Gfx\\Boni\\Zeitlupe.png", TIMER_BULLETTIME, 50, 10000,
     0},
    {"Fasttime", "H\xF6here Spielegeschwindigkeit", "Gfx\\Boni\\Zeitlupe2.png", TIMER_FASTTIME, 10, 5000, 0},
};

// Linear search by id; returns null for an id with no row, which ApplyBonus treats as a pickup
// with no effect.
const TBonusRow* RowOf(int id) {
    for (const TBonusRow& row : BONUS_TABLE)
        if (row.id == id) return &row;
    return nullptr;
}

// Positions of the pick-up test are whole pixels, cut toward zero.
float WholePixel(float value) {
    return static_cast<float>(FloatToInt(value));
}

} // namespace

void BuildBonusTypes() {
    // Cleared first so that a second build does not double the list or the weight total.
    ClearBonusTypes();
    for (const TBonusRow& row : BONUS_TABLE)
        CreateBonusType(row.name, row.description, row.image, row.id, row.weight);
}

TBoniInfoPtr CreateBonusType(const std::string& name, const std::string& description,
                             const std::string& imagePath, uint8_t id, int32_t weight) {
    auto info = std::make_shared<TBoniInfo>();
    info->Name = name;
    info->Description = description;
    info->Image = LoadImage(imagePath);
    // A missing picture is only logged; the type is still listed and weighted, but such a pickup
    // can never be collected, since Update's pick-up test needs an image.
    if (info->Image)
        MidHandleImage(info->Image);
    else
        DebugLog("Bonus " + name + ": picture " + imagePath + " not found");
    info->Id = id;
    info->Weight = weight;
    BonusTypeList.push_back(info);
    BonusWeightTotal += weight;
    return info;
}

void ClearBonusTypes() {
    BonusTypeList.clear();
    BonusWeightTotal = 0;
}

TBoniInfoPtr TBoniInfo::Pick(int32_t r) {
    int64_t rest = r;
    for (const TBoniInfoPtr& info : BonusTypeList) {
        rest -= info->Weight;
        // Walks the cumulative weights. With RapidFire and Fire at 50 each, r = 75 drops to 25 and
        // then to -25, picking Fire. r = 0 picks the first type, and an r above the total gives
        // null.
        if (rest <= 0) return info;
    }
    return nullptr;
}

TBoniInfoPtr TBoniInfo::Find(const std::string& name) {
    TBoniInfoPtr found;
    // There is no break, so with duplicate names the last type wins.
    for (const TBoniInfoPtr& info : BonusTypeList)
        if (info->Name == name) found = info;
    return found;
}

TBoniPtr TBoniInfo::Spawn(float x, float y, float angle, float speed, const std::string& name) {
    // A value of -1 stands for choosing at random, for both angle and speed.
    if (angle == -1) angle = Rnd(0, 360);
    if (speed == -1) speed = Rnd(50, 100);
    // An empty name chooses by weight; a name not in the list, or an empty type list, gives null
    // and nothing spawns.
    const TBoniInfoPtr info = name.empty() ? Pick(Rand(0, BonusWeightTotal)) : Find(name);
    if (!info) return nullptr;

    auto boni = std::make_shared<TBoni>();
    boni->Info = info;
    boni->X = x;
    boni->Y = y;
    boni->Angle = angle;
    boni->Speed = speed;
    boni->Rotation = static_cast<float>(Rand(1, 360));
    boni->Spin = Rnd(40, 100);
    boni->Life = BONUS_LIFE_MS;
    // The link lets Update remove the pickup from BoniList in O(1).
    boni->link = BoniList.AddLast(boni);
    return boni;
}

void TBoni::Update() {
    const auto drift = [this] {
        X += static_cast<float>(SinDeg(Angle)) * GameDelta * Speed;
        Y += static_cast<float>(CosDeg(Angle)) * GameDelta * Speed;
    };
    // Moves along Angle at Speed units per second, scaled by GameDelta.
    drift();
    Rotation += Spin * GameDelta;
    // Single precision on purpose: a 100 ms frame then takes exactly 100 ms of life; in
    // double it would take 100.0000015, truncated to 101, and pickups would die early.
    Life = FloatToInt(static_cast<float>(Life) - GameDelta * 1000.0f);

    // Crossing an edge reverses the spin once per axis, and the pickup heads for the last
    // player ship. With no player ship it keeps its course.
    bool turned = false;
    if (X > PLAY_AREA_WIDTH || X < 0) {
        Spin = -Spin;
        turned = true;
    }
    // Crossing both axes in one frame reverses the spin twice, which leaves it unchanged.
    if (Y > PLAY_AREA_HEIGHT || Y < 0) {
        Spin = -Spin;
        turned = true;
    }
    if (turned) {
        if (const TPlayerPtr target = PlayerList.Last())
            Angle = static_cast<float>(ATan2Deg(target->x - X, target->y - Y));
        // A second step in this frame, along the new heading.
        drift();
    }

    // The fade needs alpha blending, whatever the drawing before left set.
    const TImagePtr image = Info ? Info->Image : nullptr;
    SetBlend(BLEND_ALPHA);
    SetRotation(Rotation);
    // Fades with the remaining life: half of BONUS_LIFE_MS left draws at alpha 0.5, and a negative
    // Life clamps to 0.
    SetAlpha(std::clamp(static_cast<float>(Life) / BONUS_LIFE_MS, 0.0f, 1.0f));
    DrawImageUniform(image, X, Y);
    SetAlpha(1);
    SetRotation(0);

    // A destroyed ship stays in PlayerList but is out of the game: it takes nothing.
    if (image) {
        for (const TPlayerPtr& player : PlayerList) {
            if (player->dead) continue;
            // Frames above 2 use the third ship picture.
            const TImagePtr& ship = player->shipImages[std::min<int>(player->frame, 2)];
            // Both sides are scaled by ScaleAvg, as they are drawn.
            if (!ImagesCollide(image, WholePixel(X), WholePixel(Y), 0, Rotation, ScaleAvg, ScaleAvg, ship,
                               WholePixel(player->x), WholePixel(player->y), 0, 0, ScaleAvg, ScaleAvg))
                continue;
            ApplyBonus(*player, Info->Id);
            // The list allows removal during the walk in UpdateBonusPickups; the return keeps one
            // pickup from going to two players.
            link.Remove();
            return;
        }
    }

    // A Life of exactly 0 survives one more frame; only a negative value removes the pickup.
    if (Life < 0) link.Remove();
}

void UpdateBonusPickups() {
    for (const TBoniPtr& boni : BoniList) boni->Update();
}

bool ApplyBonus(TShip& ship, int id) {
    // Only player ships take bonuses; any other ship gets false and nothing changes.
    TPlayer* player = dynamic_cast<TPlayer*>(&ship);
    if (!player) return false;
    const TBonusRow* row = RowOf(id);
    // An unknown id still reports true, with no effect.
    if (!row) return true;
    // Credit rows pay at once; every other row adds durationMs to the timer at index row->id.
    if (row->credits > 0) {
        player->AddCredits(row->credits);
    } else {
        // Picking up a running bonus extends it by the full duration.
        AddToCounter(player->timers[row->id], row->durationMs);
    }
    return true;
}

float BonusGameSpeed(const TShip& ship) {
    const bool slow = ship.timers[TIMER_BULLETTIME] > 0;
    const bool fast = ship.timers[TIMER_FASTTIME] > 0;
    // With both timers running the two cancel out to normal speed, as they do when neither runs.
    if (slow && !fast) return 0.5f;
    if (fast && !slow) return 1.5f;
    return 1.0f;
}
