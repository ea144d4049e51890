// The savegame "Savegame.txt": the modification flag, the pilot with the banked halves of
// the counters, keys, shield and weapons, and the levels that may be played next.
//
// The reader looks keys up the way every Key=Value file of the game is read: each search
// goes on from where the last one stopped and wraps round to the top, so "Name" (read
// after "ShipID") is found only through the wrap-around, and the weapon lines are matched
// to the ship type's slots by their order.
//
// A savegame is a file players edit. Whatever it holds, loading gives a game or nothing,
// in bounded time; only the first pilot block is read.
#include "play/InGameState.h"
#include "play/Player.h"

#include "app/Fingerprint.h"
#include "app/IniReader.h"
#include "app/WorldLists.h"
#include "combat/Shield.h"
#include "combat/ShieldItem.h"
#include "combat/Weapon.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* PLAYER_MARKER = "<PLAYER>";
constexpr const char* NEXT_LEVELS_MARKER = "<NEXTLEVELS>";

// The game writes well under a kilobyte and a line per next level. Anything far beyond
// that is not a savegame, and its lines would each become a level file that the
// between-levels menu tries to load, freezing the game for seconds.
constexpr int64_t MAX_SAVEGAME_BYTES = 64 << 10;

void AddLine(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

// Key codes and weapon groups keep the low 8 bits of what the file says.
uint8_t LowByte(const std::string& text) {
    return static_cast<uint8_t>(TextToInt(text));
}

// A section marker as the game writes it. A key line is never one, so a pilot may call
// himself "<PLAYER>" without cutting his own block short.
bool IsMarkerLine(const std::string& line) {
    return line.find('=') == std::string::npos && (line.find(PLAYER_MARKER) != std::string::npos ||
                                                   line.find(NEXT_LEVELS_MARKER) != std::string::npos);
}

// The bytes of the player block that starts at the stream's position, up to the next
// marker line or the end of the file; the stream is left at that marker line. Keys read
// from the block alone cannot wander into a second block or the level list.
std::string TakePlayerBlock(TStream& file, const std::string& bytes) {
    const int64_t start = file.Pos();
    int64_t end = start;
    while (!file.Eof()) {
        const int64_t before = file.Pos();
        if (IsMarkerLine(file.ReadLine())) {
            file.Seek(before);
            break;
        }
        end = file.Pos();
    }
    return bytes.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// Where the level list begins: the first "<NEXTLEVELS>" marker line, or the end of the file.
// Every line below it is a level path, even one that reads "<PLAYER>".
int64_t LevelListStart(const std::string& bytes) {
    const TStreamPtr file = OpenMemory(bytes);
    while (!file->Eof()) {
        const int64_t before = file->Pos();
        const std::string line = file->ReadLine();
        if (IsMarkerLine(line) && line.find(NEXT_LEVELS_MARKER) != std::string::npos) return before;
    }
    return file->Pos();
}

// A new pilot in PlayerList from his block. Create gives the ship type its slots and the
// default keys; the block then overrides what it holds. A missing key reads as "0".
void ReadPlayer(const TStreamPtr& block) {
    const auto value = [&](const std::string& key) { return ReadIniValue(block, key); };
    const auto number = [&](const std::string& key) { return TextToInt(value(key)); };

    const std::string shipId = value("ShipID");
    const std::string name = value("Name");
    const TPlayerPtr player = TPlayer::Create(name, shipId);
    player->color = value("Color");
    player->credits[1] = number("Credits");
    player->xp[1] = number("XP");
    player->lives = number("Lives");
    for (int i = 0; i < 4; ++i) player->medals[i] = number("Medal" + std::to_string(i));
    player->kills[1] = number("Kills");
    player->hits[1] = number("Hits");
    player->shots[1] = number("Shots");
    for (int n = 0; n < CONTROL_COUNT; ++n) {
        player->keys[n] = LowByte(value("SteerkeyID" + std::to_string(n)));
        player->controlNames[n] = value("SteerInfoID" + std::to_string(n));
    }
    player->shield = FindShield(value("Shield"));
    for (const TWeaponPtr& slot : player->weapons) {
        slot->Group = LowByte(value("Weapontype"));
        // An empty slot is saved with an empty name; there is nothing to look for.
        const std::string weapon = value("WeaponID");
        if (!weapon.empty()) slot->SetType(weapon);
    }
}

// Every line after the "<NEXTLEVELS>" line, empty ones included; none without that line.
std::vector<std::string> ReadNextLevels(const TStreamPtr& file) {
    std::vector<std::string> paths;
    if (FindLineContaining(file, NEXT_LEVELS_MARKER, true).empty()) {
        DebugLog("Savegame without next levels");
        return paths;
    }
    while (!file->Eof()) {
        paths.push_back(file->ReadLine());
        DebugLog("Next level: " + paths.back());
    }
    return paths;
}

} // namespace

void TPlayer::WriteSave(std::string& text) const {
    AddLine(text, "Name=" + pilotName);
    AddLine(text, "ShipID=" + typeId);
    AddLine(text, "Color=" + color);
    AddLine(text, "Credits=" + IntToText(credits[1]));
    AddLine(text, "XP=" + IntToText(xp[1]));
    AddLine(text, "Lives=" + IntToText(lives));
    for (int i = 0; i < 4; ++i) AddLine(text, "Medal" + std::to_string(i) + "=" + IntToText(medals[i]));
    AddLine(text, "Kills=" + IntToText(kills[1]));
    AddLine(text, "Hits=" + IntToText(hits[1]));
    AddLine(text, "Shots=" + IntToText(shots[1]));
    for (int n = 0; n < CONTROL_COUNT; ++n) {
        AddLine(text, "SteerkeyID" + std::to_string(n) + "=" + IntToText(keys[n]));
        AddLine(text, "SteerInfoID" + std::to_string(n) + "=" + controlNames[n]);
    }
    if (shield && shield->Item) AddLine(text, "Shield=" + shield->Item->Name);
    for (const TWeaponPtr& slot : weapons) {
        AddLine(text, "Weapontype=" + IntToText(slot->Group));
        AddLine(text, "WeaponID=" + (slot->Type ? slot->Type->Name : std::string()));
    }
}

// The whole file is made in memory and written in one go, so a save that fails half-way
// (a full disk, the program killed) leaves the previous savegame as it was.
bool TInGameState::Save(const std::string& path) const {
    std::string text;
    AddLine(text, std::string("GameModified=") + (GameModified ? "1" : "0"));
    for (const TPlayerPtr& player : PlayerList) {
        AddLine(text, PLAYER_MARKER);
        player->WriteSave(text);
    }
    AddLine(text, NEXT_LEVELS_MARKER);
    if (level)
        for (const std::string& next : level->nextLevels) AddLine(text, next);
    if (WriteFileAtomically(path, text)) return true;
    DebugLog("Savegame not written: " + path);
    return false;
}

// The game writes one pilot block; a file with more is read as far as the first. The
// flag is read from the top, the block is looked for after it and above the level list,
// the level list anywhere (from the block on, then from the top).
TInGameStatePtr TInGameState::Load(const std::string& path) {
    if (FileSize(path) > MAX_SAVEGAME_BYTES) {
        DebugLog("Savegame too large: " + path);
        return nullptr;
    }
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return nullptr;
    const TStreamPtr file = OpenMemory(bytes);

    GameModified = LowByte(ReadIniValue(file, "GameModified")) != 0 || GameModified;
    PlayerList.Clear();
    const int64_t levelList = LevelListStart(bytes);
    if (!FindLineContaining(file, PLAYER_MARKER, false).empty()) {
        if (file->Pos() <= levelList)
            ReadPlayer(OpenMemory(TakePlayerBlock(*file, bytes)));
        else
            file->Seek(levelList); // the "<PLAYER>" line was a level path
    }

    auto game = std::make_shared<TInGameState>();
    CurrentGame = game;
    // Without the first level there is no level choice to carry: the between-levels menu
    // then sends the player back to the main menu.
    game->level = TLevel::Load(FIRST_LEVEL);
    std::vector<std::string> nextLevels = ReadNextLevels(file);
    if (game->level) game->level->nextLevels = std::move(nextLevels);
    return game;
}
