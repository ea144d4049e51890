/*
 * Plays sound effects at SfxVolume through PlaySfx and keeps named sounds as TSoundManager entries
 * in SoundRegistry, which is created lazily and owns them. LoadSound adds entries, PlaySound looks
 * them up by name, and FreeAll empties the registry.
 */
#include "app/SoundManager.h"

#include "app/Options.h"
#include "platform/Diagnostics.h"

std::shared_ptr<TObjectList<TSoundManager>> SoundRegistry;

TChannelPtr PlaySfx(const TSoundPtr& sound) {
    if (!sound) return nullptr;
    const TChannelPtr channel = ::PlaySound(sound);
    if (channel) SetChannelVolume(channel, SfxVolume);
    return channel;
}

void PlayMusicTrack(const std::string& path) {
    ApplyMusicVolume();
    PlayMusic(path);
}

void ApplyMusicVolume() {
    SetMusicVolume(MusicVolume);
}

TSoundManagerPtr TSoundManager::LoadSound(const std::string& path, const std::string& name) {
    if (!SoundRegistry) SoundRegistry = std::make_shared<TObjectList<TSoundManager>>();
    for (const TSoundManagerPtr& entry : *SoundRegistry)
        if (entry->name == name) return nullptr;

    auto entry = std::make_shared<TSoundManager>();
    entry->link = SoundRegistry->AddLast(entry);
    entry->name = name;
    // Qualified so that the platform loader is called, not this static member of the same name.
    entry->sound = ::LoadSound(path, 0);
    if (!entry->sound) {
        DebugLog("Couldn\xB4t find soundfile: " + path);
        // The entry is already in the registry by now, so a failed load takes it out again through
        // its link.
        entry->Remove();
    }
    return entry;
}

TChannelPtr TSoundManager::PlaySound(const std::string& name) {
    if (SoundRegistry)
        for (const TSoundManagerPtr& entry : *SoundRegistry)
            if (entry->name == name) return PlaySfx(entry->sound);
    DebugLog("Sound: " + name + " wurde nicht gefunden.");
    return nullptr;
}

void TSoundManager::FreeAll() {
    if (!SoundRegistry) return;
    // The list allows each entry to be removed during the walk; the registry itself stays, empty.
    for (const TSoundManagerPtr& entry : *SoundRegistry) entry->Remove();
}

void TSoundManager::Remove() {
    link.Remove();
}
