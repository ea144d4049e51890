// What every fuzz target shares.
//
// A target runs in-process on the headless backend (no window, no sound device) in a
// private working folder that shows the built game through symbolic links, so the
// loaders find the real ships, weapons, pictures and sounds. A target that reads its
// input from a file asks for its own folder (FuzzOwnFolder): that folder and the ones
// above it become real folders, whatever else they hold stays linked, and nothing the
// target writes reaches the game folder.
//
// Every input starts from the same world: empty lists, the fixed seed, a fresh game clock
// and the default settings, so that a finding replays with the input alone.
#pragma once

#include "play/InGameState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Once, from LLVMFuzzerInitialize with its arguments: the backend, the working folder,
// silence. The fuzzer's own paths (corpus folders, inputs, dictionary, where findings
// go) are made absolute first, since the working folder changes under them. With
// databases the particle profiles, weapon, shield and bonus types of the game are loaded.
// In a reading target (see FuzzStartUp below) drawing operations are counted and skipped:
// the shop's item texts and the pictures a reader draws are not what it tests.
void FuzzStartUpProgram(int* argc, char*** argv, bool databases, bool drawNothing);

// Makes the game folder path (written with "\") a real folder of the working folder and
// links into it the files of another folder of the working folder (empty: none), so that a description
// written there finds the pictures and sounds its loader expects beside it. Alone, the
// folder's siblings are unlinked, so that a loader listing its parent finds only it.
void FuzzOwnFolder(const std::string& gamePath, const std::string& filesFrom = "", bool alone = false);

// Writes the input to a file of the working folder, replacing a link of that name
// instead of writing through it.
void WriteFuzzFile(const std::string& gamePath, const std::string& bytes);

// The world and the settings as they are at the start of every input.
void FuzzResetWorld();

// A new pilot with a ship of the given type in PlayerList at the bottom of the play area,
// as a new game makes him (a type that does not load leaves him without a ship).
class TPlayer;
std::shared_ptr<TPlayer> FuzzAddPlayer(const std::string& shipId);
// The same with the game's "Fly", without reading its files again for every input.
std::shared_ptr<TPlayer> FuzzAddFlyer();

// The game's enemy type of that name in EnemyTypeList, read from its files only the first
// time (types do not change once loaded).
void FuzzKeepEnemyType(const std::string& name);

// Every picture of the game folder path and its subfolders replaced by a small one of the
// same name and kind, for targets that load pictures over and over but are not after the
// decoders: sides divided by the given factor, at least one pixel.
void FuzzSmallPictures(const std::string& gamePath, int factor = 4);

// An enemy type "FuzzGunner" armed with the weapon type of that name, which holds its
// place and fires at whatever is in reach (once, at start-up), and one enemy of it.
void FuzzPrepareGunner(const std::string& weapon);
std::shared_ptr<class TEnemy> FuzzAddGunner(float x, float y);

// What the shop does with an item: its title, its info lines, its condition.
void FuzzShowItem(const class TItem& item, const TPlayer& player);

// One frame of play without the level script: clock, shots, pickups, player ships,
// enemies, particles, as the in-game state runs them. False once the world has grown too
// big for more frames to be worth their time (see FuzzWorldFits).
bool FuzzFrame(int ms = 20);

// The particle engine has no upper bound: a description whose emitters live for ever and
// emit explosions fills the world with hundreds of thousands of particles within a few
// seconds, which the game draws as told, frame by frame. Once that is under way, further
// frames only cost the fuzzer time; targets stop there.
bool FuzzWorldFits();

// Forgets the weapon type of that name, so that the next input loads it anew.
void FuzzForgetWeapon(const std::string& name);

// Every line of the text parsed as an AI command and added to the enemy's list, which
// starts empty.
void FuzzGiveKILines(class TEnemy& enemy, const std::string& text);

// Continues the game from the savegame at that path. A game that comes back is saved,
// read back and saved again; the run aborts when what the game wrote does not load or
// does not read back as the same game. False when the savegame gives no game.
bool FuzzSavegameRoundTrip(const std::string& path);

// The in-game state as the targets play it: where the level would hand over to the
// statistics screen, the target stops.
class TFuzzGame : public TInGameState {
protected:
    TGameStatePtr StatisticsState(bool) override { return std::make_shared<TGameState>(); }
};

// True in a reading target (see fuzz/CMakeLists.txt): the target stops where play would
// begin.
#ifdef ORVANTA_FUZZ_READ_ONLY
constexpr bool FUZZ_READ_ONLY = true;
#else
constexpr bool FUZZ_READ_ONLY = false;
#endif

inline void FuzzStartUp(int* argc, char*** argv, bool databases) {
    FuzzStartUpProgram(argc, argv, databases, FUZZ_READ_ONLY);
}

inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
