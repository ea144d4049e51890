/*
 * Player ships and their pilots: steering each frame inside the play area, loading a ship type
 * from its Ini.txt (pictures, limits, exhaust, weapon slots), creating pilots into PlayerList, and
 * the counters behind the score. Create runs SetPilot, SetKeys and LoadShip in that order, then
 * fills hull and energy from the maxima LoadShip read. Credit and experience gains pass through
 * the effect timers' multipliers before AddToCounter. The three HUD bar pictures are globals
 * shared by all players, loaded by the first constructor that finds them empty.
 */
#include "play/Player.h"

#include "app/Counters.h"
#include "app/GameClock.h"
#include "app/IniReader.h"
#include "app/VirtualScreen.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/Weapon.h"
#include "particles/ParticleEngine.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Text.h"

#include <algorithm>

TImagePtr HudBarBack;
TImagePtr HudBarFill;
TImagePtr HudBarGloss;

namespace {

constexpr float PLAY_AREA_WIDTH = 864.0f;
constexpr float PLAY_AREA_HEIGHT = 768.0f;
// Without thrust a speed of 11 becomes 10 the next frame, and about 9.09 the frame after.
constexpr float FRICTION = 1.1f; // speed divisor per frame without thrust

void LoadIfMissing(TImagePtr& image, const std::string& path) {
    if (!image) image = LoadImage(path);
}

// The factor is 1, 2, 5 or 10: 30 credits with both the double and the five timer running give
// 300. The product is 64-bit, so an int32 amount times 10 cannot overflow before AddToCounter.
int64_t Multiplied(int32_t n, const int32_t* timers, int doubleTimer, int fiveTimer) {
    const int64_t m = (timers[doubleTimer] > 0 ? 2 : 1) * (timers[fiveTimer] > 0 ? 5 : 1);
    return static_cast<int64_t>(n) * m;
}

// Pilot names lose blanks and control characters at both ends; 8-bit letters stay.
std::string TrimPilotName(const std::string& name) {
    // Bytes below 33 are the blank and the control characters. The unsigned cast keeps 8-bit
    // letters from reading as negative and being trimmed, so "  Ann\t" becomes "Ann".
    std::size_t start = 0;
    std::size_t end = name.size();
    while (start < end && static_cast<unsigned char>(name[start]) < 33) ++start;
    while (end > start && static_cast<unsigned char>(name[end - 1]) < 33) --end;
    return name.substr(start, end - start);
}

// One field of a "Weaponslot" line: the text from pos up to the next "," (all the rest
// when there is none); pos moves past that ",".
std::string NextField(const std::string& text, std::size_t& pos) {
    // Capping at the size turns a missing comma into the end of the text, so the last field takes
    // the rest.
    const std::size_t comma = std::min(text.find(',', pos), text.size());
    std::string field = text.substr(pos, comma - pos);
    // Also capped, so a later substr from pos never starts past the end.
    pos = std::min(comma + 1, text.size());
    return field;
}

// "Weaponslot(offsetX, offsetY, angle, group, label)". Whatever the line holds is used;
// fields it lacks stay 0 or empty. A line without "(" or without the "," after offsetX
// gives no position and adds no slot.
void AddWeaponSlot(TPlayer& player, const std::string& line) {
    const std::size_t open = line.find('(');
    if (open == std::string::npos || line.find(',', open) == std::string::npos) {
        DebugLog("Weaponslot without position: " + line);
        return;
    }
    const std::string text = line.substr(open + 1);
    std::size_t pos = 0;
    const std::string offsetX = NextField(text, pos);
    const std::string offsetY = NextField(text, pos);
    const std::string angle = NextField(text, pos);
    const std::string group = NextField(text, pos);
    // For "Weaponslot(10,-5,90,1,Laser)" the group field is "1" and the label is "Laser"; a line
    // without ")" keeps the whole rest as its label.
    const std::string rest = text.substr(pos);
    const std::string label = rest.substr(0, rest.find(')'));
    // The group keeps only the low 8 bits of the number, so 257 becomes 1.
    TWeapon::Create(TextToInt(offsetX), TextToInt(offsetY), TextToFloat(angle),
                    static_cast<uint8_t>(TextToInt(group)), player, label);
}

} // namespace

TPlayer::TPlayer() {
    LoadIfMissing(HudBarBack, "Gfx\\HUD\\Grund2.png");
    LoadIfMissing(HudBarFill, "Gfx\\HUD\\Grund.png");
    LoadIfMissing(HudBarGloss, "Gfx\\HUD\\DisGlanz.png");
}

// Friction divides the speed once per frame whatever the frame's length, also while paused.
void TPlayer::Update() {
    // The pause key is tested before the dead check, so a destroyed ship can still pause and
    // resume the game.
    if (KeyHit(KEY_PAUSE) > 0) {
        GamePaused = !GamePaused;
        DebugLog(std::string("Pause: ") + (GamePaused ? "1" : "0"));
    }
    if (dead) return;

    // Draw chooses the picture from these flags, so Update must run before it; Tick calls them in
    // that order. A dead ship keeps the flags it had when it died.
    for (int i = 0; i < CONTROL_COUNT; ++i) controls[i] = KeyDown(keys[i]);
    bool& left = controls[CONTROL_LEFT];
    const bool right = controls[CONTROL_RIGHT];
    const bool up = controls[CONTROL_UP];
    const bool down = controls[CONTROL_DOWN];
    // With both held, right wins. Up and down both held likewise give down, through the "up &&
    // !down" test below.
    if (left && right) left = false;

    const float dt = GameDelta;
    if (left) {
        speedX -= accelX * dt;
        if (speedX < -speedMaxX) speedX = -speedMaxX;
    } else if (right) {
        speedX += accelX * dt;
        if (speedX > speedMaxX) speedX = speedMaxX;
    } else {
        speedX /= FRICTION;
    }
    if (up && !down) {
        speedY -= accelY * dt;
        if (speedY < -speedMaxY) speedY = -speedMaxY;
    } else if (down) {
        speedY += accelY * dt;
        if (speedY > speedMaxY) speedY = speedMaxY;
    } else {
        speedY /= FRICTION;
    }
    // Acceleration and movement scale with GameDelta; the friction above does not.
    x += speedX * dt;
    y += speedY * dt;

    // Each edge test works on what the previous one left.
    const float hw = static_cast<float>(halfWidth);
    const float hh = static_cast<float>(halfHeight);
    if (x < hw) {
        x = hw;
        // Hitting an edge reverses the speed at half strength: -6 at the left edge becomes 3.
        speedX = -speedX / 2;
    }
    if (y < hh) {
        y = hh;
        speedY = -speedY / 2;
    }
    if (x > PLAY_AREA_WIDTH - hw) {
        x = PLAY_AREA_WIDTH - hw;
        speedX = -speedX / 2;
    }
    if (y > PLAY_AREA_HEIGHT - hh) {
        y = PLAY_AREA_HEIGHT - hh;
        speedY = -speedY / 2;
    }
}

void TPlayer::Draw() {
    frame = controls[CONTROL_LEFT]    ? SHIP_FRAME_LEFT
            : controls[CONTROL_RIGHT] ? SHIP_FRAME_RIGHT
                                      : SHIP_FRAME_LEVEL;
    DrawImageUniform(shipImages[frame], x, y);
}

// The ship stays in PlayerList; only Update's early return stops its steering.
void TPlayer::Destroy() {
    dead = true;
    if (engineEmitter) EmitterList.Remove(engineEmitter);
}

TPlayerPtr TPlayer::Create(const std::string& name, const std::string& shipId) {
    auto player = std::make_shared<TPlayer>();
    const std::string pilot = TrimPilotName(name);
    player->SetPilot(pilot, "000000", 0, 0, 3);
    player->SetKeys(KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_LCONTROL);
    player->LoadShip(shipId);
    // Filled after LoadShip because hullMax and energyMax come from the ship file.
    player->hull = static_cast<float>(player->hullMax);
    player->energy = static_cast<float>(player->energyMax);
    player->credits[1] = 0;
    player->lives = 3;
    if (pilot == "zudodir") player->credits[1] = 1000000;
    PlayerList.AddLast(player);
    return player;
}

// A slot counts as empty when it has no weapon type.
int TPlayer::EmptySlotCount() const {
    int count = 0;
    for (const TWeaponPtr& slot : weapons)
        if (!slot->Type) ++count;
    return count;
}

void TPlayer::LoadShip(const std::string& shipId) {
    // The old exhaust must not go on burning where the old ship was.
    if (engineEmitter) EmitterList.Remove(engineEmitter);
    engineEmitter = nullptr;
    for (std::size_t k = 0; k < weapons.size(); ++k)
        if (weapons[k]->Type) SellItem(weapons[k]->Type, static_cast<int>(k + 1));
    DropWeaponSlots();

    const std::string dir = "Data\\Ships\\Playership." + shipId;
    // A missing Ini.txt returns with the slots already gone and no exhaust; typeId, the pictures
    // and the limits stay those of the previous ship.
    if (FileType(dir + "\\Ini.txt") != FILETYPE_FILE) return;
    const TStreamPtr file = OpenRead(dir + "\\Ini.txt");
    if (!file) return;
    typeId = shipId;

    preview = LoadImage(dir + "\\Prev.jpg");
    const char* const pictures[3] = {"\\L.png", "\\M.png", "\\R.png"};
    for (int i = 0; i < 3; ++i) {
        shipImages[i] = LoadImage(dir + pictures[i]);
        MidHandleImage(shipImages[i]);
    }
    // Taken from the left-banking picture with integer halving (65 pixels give 32); Update keeps
    // the ship's centre this far from each edge.
    halfWidth = ImageWidth(shipImages[SHIP_FRAME_LEFT]) / 2;
    halfHeight = ImageHeight(shipImages[SHIP_FRAME_LEFT]) / 2;

    const auto readInt = [&](const char* key) { return TextToInt(ReadIniValue(file, key)); };
    hullMax = readInt("TrunkMax");
    energyMax = readInt("EnergyMax");
    energyLoadTime = static_cast<float>(readInt("EnergyLoadTime"));
    speedMaxX = static_cast<float>(readInt("XSpeedMax"));
    speedMaxY = static_cast<float>(readInt("YSpeedMax"));
    accelX = static_cast<float>(readInt("XSpeedAcc"));
    accelY = static_cast<float>(readInt("YSpeedAcc"));
    const std::string exhaust = ReadIniValue(file, "EngineEmitter");
    if (const TEmitterProfilePtr profile = FindEmitterProfile(exhaust))
        engineEmitter = profile->Spawn(0, 0, 180, 0, 0, false);
    else if (exhaust != "0")
        DebugLog("Can\xB4t find EmitterProfile: " + exhaust + " <" + dir + ">");
    engineX = readInt("Engine_Xpos");
    engineY = readInt("Engine_Ypos");

    // The file is read again from the top. Every line containing "Weaponslot" adds a slot, in file
    // order, and that order is the one in which the savegame's weapon lines are matched to the
    // slots.
    file->Seek(0);
    while (!file->Eof()) {
        const std::string line = file->ReadLine();
        if (line.find("Weaponslot") != std::string::npos) AddWeaponSlot(*this, line);
    }
    file->Close();
}

void TPlayer::SetPilot(const std::string& name, const std::string& pilotColor, int32_t bankedCredits,
                       float bankedXp, int32_t pilotLives) {
    pilotName = name;
    color = pilotColor;
    credits[1] = bankedCredits;
    xp[1] = FloatToInt(bankedXp);
    lives = pilotLives;
}

TPadKeys TPlayer::PadKeys() const {
    TPadKeys pad;
    pad.left = keys[CONTROL_LEFT];
    pad.right = keys[CONTROL_RIGHT];
    pad.up = keys[CONTROL_UP];
    pad.down = keys[CONTROL_DOWN];
    pad.fire1 = keys[CONTROL_PRIM_FIRE];
    pad.fire2 = keys[CONTROL_SEC_FIRE];
    // The pause is the fixed P key for every pilot, not one of the pilot's keys.
    pad.pause = KEY_PAUSE;
    return pad;
}

// The parameters come in the order up, down, left, right, but are stored under the control
// indices.
void TPlayer::SetKeys(uint8_t up, uint8_t down, uint8_t left, uint8_t right, uint8_t fire1, uint8_t fire2) {
    keys[CONTROL_LEFT] = left;
    keys[CONTROL_RIGHT] = right;
    keys[CONTROL_UP] = up;
    keys[CONTROL_DOWN] = down;
    keys[CONTROL_PRIM_FIRE] = fire1;
    keys[CONTROL_SEC_FIRE] = fire2;
}

int32_t TPlayer::Points() const {
    // Summed in 64 bits, then clamped into int32. For example, 1000 credits, 20 experience in all
    // and one gold medal give 1000 + 100 + 500 = 1600.
    const int64_t points = static_cast<int64_t>(credits[0]) + credits[1] +
                           5 * (static_cast<int64_t>(xp[0]) + xp[1]) + 100 * static_cast<int64_t>(medals[0]) +
                           200 * static_cast<int64_t>(medals[1]) + 500 * static_cast<int64_t>(medals[2]) +
                           1000 * static_cast<int64_t>(medals[3]);
    return SaturatedInt(points);
}

void TPlayer::AddCredits(int32_t n) {
    AddToCounter(credits[0], Multiplied(n, timers, TIMER_CREDITS2X, TIMER_CREDITS5X));
}

void TPlayer::AddXP(int32_t n) {
    AddToCounter(xp[0], Multiplied(n, timers, TIMER_XP2X, TIMER_XP5X));
}

void TPlayer::SellItem(const TItemPtr& item, int slot) {
    // A slot of 0 or one past the last slot skips the weapon refund; the shield is refunded only
    // when its item is the very object passed in.
    if (slot > 0 && static_cast<std::size_t>(slot) <= weapons.size()) {
        TWeapon& sold = *weapons[static_cast<std::size_t>(slot) - 1];
        if (sold.Type) {
            AddToCounter(credits[1], sold.Type->Cost);
            sold.Type = nullptr;
        }
    }
    if (item && shield && shield->Item.get() == item.get()) {
        AddToCounter(credits[1], item->Cost);
        shield = nullptr;
    }
}

// Goes through AddToCounter directly rather than AddXP, so no multiplier applies. Every ship in
// PlayerList gains, destroyed ones too.
void TPlayer::CreditKillToAll(int32_t xpGain) {
    for (const TPlayerPtr& player : PlayerList) {
        AddToCounter(player->xp[0], xpGain);
        player->AddKill();
    }
}

void TPlayer::AddKill() {
    AddToCounter(kills[0], 1);
}

void TPlayer::AddShotFired() {
    AddToCounter(shots[0], 1);
}

void TPlayer::AddHit() {
    AddToCounter(hits[0], 1);
}
