// Sound effects: PlaySfx for every effect of the game, and a registry of sounds by name
// so that level scripts can load a sound under a name, play it by that name and release
// all of them when the level ends. Music: the screens' tracks at MusicVolume.
#pragma once

#include "app/ObjectList.h"
#include "platform/Audio.h"

#include <memory>
#include <string>

// Plays the sound once on a new channel at SfxVolume (set right after playback starts,
// so a later change of the volume does not touch sounds already playing).
TChannelPtr PlaySfx(const TSoundPtr& sound);

// The music of the screens. The main menu and the screens of its look play the menu
// theme, the credits the calm track, a level the default level track until its script's
// music(...) names another; the statistics, the shop (which pauses the music for its own
// loop) and the between-levels menu let the level's track play on.
constexpr const char* MUSIC_MENU = "Sfx\\Music\\Menu.ogg";
constexpr const char* MUSIC_CALM = "Sfx\\Music\\Calm.ogg";
constexpr const char* MUSIC_BATTLE = "Sfx\\Music\\Battle.ogg";
constexpr const char* MUSIC_BOSS = "Sfx\\Music\\Boss.ogg";
constexpr const char* MUSIC_CREDITS = MUSIC_CALM;
constexpr const char* MUSIC_LEVEL_DEFAULT = MUSIC_BATTLE;

// Asks for the track at MusicVolume (a track already playing plays on).
void PlayMusicTrack(const std::string& path);
// MusicVolume changed: the music follows at once.
void ApplyMusicVolume();

class TSoundManager;
using TSoundManagerPtr = std::shared_ptr<TSoundManager>;

// One registered sound.
class TSoundManager {
public:
    std::string name;
    TSoundPtr sound; // null when the file did not load
    TObjectLink<TSoundManager> link;

    // Registers the file under the name. The first registration of a name stays: a second
    // one returns null and loads nothing. A file that does not load is logged and its
    // entry is removed again (it is still returned, without a sound).
    static TSoundManagerPtr LoadSound(const std::string& path, const std::string& name);
    // Plays the first entry of exactly this name; null (and a log line) when there is none.
    static TChannelPtr PlaySound(const std::string& name);
    static void FreeAll();
    void Remove();
};

// Created by the first LoadSound.
extern std::shared_ptr<TObjectList<TSoundManager>> SoundRegistry;
