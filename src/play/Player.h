// The player's ship and its pilot: name, keys, the three ship pictures, the score counters
// and the level report. PlayerList holds the player ships in creation order.
//
// Counters are pairs: [0] this level, [1] banked. The statistics screen adds the level
// halves to the banked ones; the HUD shows the level halves, the savegame stores the
// banked ones, the score adds both.
#pragma once

#include "combat/Item.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "play/Ship.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPlayer;
using TPlayerPtr = std::shared_ptr<TPlayer>;

// The status-bar pictures of the HUD, loaded by the first player that finds them unloaded.
extern TImagePtr HudBarBack;
extern TImagePtr HudBarFill;
extern TImagePtr HudBarGloss;

// Values of TPlayer::frame.
constexpr uint8_t SHIP_FRAME_LEFT = 0;
constexpr uint8_t SHIP_FRAME_LEVEL = 1;
constexpr uint8_t SHIP_FRAME_RIGHT = 2;

// The pause toggle.
constexpr int KEY_PAUSE = 80; // P

class TPlayer : public TShip {
public:
    std::string pilotName;
    std::string color; // kept for the savegame only ("000000" for new pilots)
    TImagePtr preview;
    TImagePtr shipImages[3]; // banking left, level, banking right; handles centred
    bool dead = false;
    int32_t credits[2] = {};
    int32_t xp[2] = {};
    int32_t lives = 0;      // kept for the savegame only
    int32_t medals[4] = {}; // bronze, silver, gold, eagle
    int32_t kills[2] = {};
    int32_t hits[2] = {};
    int32_t shots[2] = {};
    std::vector<std::string> report;  // the level report, shown by the statistics screen
    uint8_t keys[CONTROL_COUNT] = {}; // key code per control flag
    std::string controlNames[CONTROL_COUNT] = {"Left", "Right", "Up", "Down", "Prim Fire", "Sec Fire"};
    uint8_t frame = 0; // SHIP_FRAME_*

    TPlayer();

    // Keyboard steering and movement inside the play area; P toggles the pause.
    void Update() override;
    void Draw() override;
    // The ship is out of the game (it stays in PlayerList); its exhaust stops.
    void Destroy() override;

    // A new pilot (name trimmed of blanks and control characters) with 3 lives, the
    // default keys and a full ship of the given type, appended to PlayerList. The pilot
    // "zudodir" starts rich.
    static TPlayerPtr Create(const std::string& name, const std::string& shipId);
    // Appends the pilot's block of the savegame (without its "<PLAYER>" line), lines ended
    // by CR LF: name, ship, colour, the banked counters, lives, medals, keys and control
    // names, the shield if one is mounted, then group and weapon of every slot in order.
    void WriteSave(std::string& text) const;
    int EmptySlotCount() const;
    // Switches to the ship type "Data\Ships\Playership." + shipId. The weapons in the old
    // slots are sold back first; a missing ship folder leaves the ship without slots.
    void LoadShip(const std::string& shipId);
    void SetPilot(const std::string& name, const std::string& pilotColor, int32_t bankedCredits,
                  float bankedXp, int32_t pilotLives);
    // Note the argument order: keys are stored as left, right, up, down, fire1, fire2.
    void SetKeys(uint8_t up, uint8_t down, uint8_t left, uint8_t right, uint8_t fire1, uint8_t fire2);
    // The keys a game controller holds for this pilot: the ship's six and the pause key.
    TPadKeys PadKeys() const;
    // The score: all credits, 5 per experience point, 100/200/500/1000 per medal tier.
    int32_t Points() const;
    void AddCredits(int32_t n); // doubled by Credits2x, times five by Credits5x
    void AddXP(int32_t n);      // doubled by Xp2x, times five by Xp5x
    // Refunds to the banked credits: the weapon in the slot-th slot (from 1; 0 for none),
    // then the mounted shield if it is of the given type.
    void SellItem(const TItemPtr& item, int slot);
    // Every player ship gets the experience (no multipliers) and a kill.
    static void CreditKillToAll(int32_t xpGain);
    void AddKill();
    // One more shot fired, one more shot that hit, in this level.
    void AddShotFired();
    void AddHit();
};
