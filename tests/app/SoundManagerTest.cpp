/*
 * Checks the sound registry, which maps a name to a loaded sound, and plain effect playback. SetUp
 * writes three WAV files (100 ms, 300 ms and one with no format chunk) into a temporary folder and
 * routes debug log lines into a vector, so a test can assert both the registry state and the exact
 * lines logged. LoadSound registers a name, PlaySound looks it up and starts it at the current
 * SfxVolume, and FreeAll, called in TearDown, empties the registry so that no entry carries over
 * into the next test.
 */
#include "app/SoundManager.h"

#include "app/Options.h"
#include "platform/Diagnostics.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A mono 16-bit PCM WAV of the given length at 22050 Hz, silent.
std::string Wav(int milliseconds) {
    const uint32_t rate = 22050;
    // Sixteen-bit mono samples take 2 bytes each: 100 ms gives 22050·100/1000 = 2205 samples,
    // which is 4410 bytes.
    const uint32_t dataBytes = rate * milliseconds / 1000 * 2;
    std::string bytes;
    // Appends the value little-endian, lowest byte first, as the RIFF format requires.
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    const auto u16 = [&](uint16_t v) {
        bytes += static_cast<char>(v);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    // The RIFF size counts everything after its own field: "WAVE", the 24-byte format chunk and
    // the 8-byte data header make 36, plus the samples.
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Byte rate and block align for one channel of 2-byte samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    bytes += std::string(dataBytes, '\0');
    return bytes;
}

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        folder.Write("Sfx\\Short.wav", Wav(100));
        folder.Write("Sfx\\Long.wav", Wav(300));
        folder.Write("Sfx\\Broken.wav", "RIFF\x10\0\0\0WAVEjunk");
        // The sink captures this fixture, so TearDown must clear it before the fixture is
        // destroyed.
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
        SfxVolume = 0.5f;
    }
    void TearDown() override {
        TSoundManager::FreeAll();
        SetDebugLogSink({});
    }
    TTempFolder folder;
    std::vector<std::string> log;
};

TEST_F(SoundManagerTest, TheFirstRegistrationOfANameStays) {
    const TSoundManagerPtr first = TSoundManager::LoadSound("Sfx\\Short.wav", "Boom");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->sound, nullptr);
    // A second registration of a taken name returns null, and the length of 100 ms shows the first
    // file stayed in the registry.
    EXPECT_EQ(TSoundManager::LoadSound("Sfx\\Long.wav", "Boom"), nullptr);
    ASSERT_EQ(SoundRegistry->Count(), 1u);
    EXPECT_EQ(SoundLengthMs(SoundRegistry->First()->sound), 100);

    const TChannelPtr channel = TSoundManager::PlaySound("Boom");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(ChannelPlaying(channel));
    // The channel volume is the SfxVolume that SetUp set.
    EXPECT_FLOAT_EQ(ChannelVolume(channel), 0.5f);
    EXPECT_TRUE(log.empty());

    // Names are exact.
    EXPECT_EQ(TSoundManager::PlaySound("boom"), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"Sound: boom wurde nicht gefunden."});
}

TEST_F(SoundManagerTest, AFileThatDoesNotLoadLeavesNoEntry) {
    // A file with no format chunk, a missing file and a folder all fail to load.
    for (const char* path : {"Sfx\\Broken.wav", "Sfx\\Missing.wav", "Sfx"}) {
        log.clear();
        const TSoundManagerPtr entry = TSoundManager::LoadSound(path, "Laser");
        ASSERT_NE(entry, nullptr) << path;
        // A failed load still hands back an entry, but with no sound and outside the registry.
        EXPECT_EQ(entry->sound, nullptr);
        EXPECT_FALSE(SoundRegistry->Contains(entry));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), std::string("Couldn\xB4t find soundfile: ") + path);
    }
    // The name is free again.
    const TSoundManagerPtr entry = TSoundManager::LoadSound("Sfx\\Long.wav", "Laser");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(TSoundManager::PlaySound("Laser"), nullptr);
}

TEST_F(SoundManagerTest, NothingPlaysAfterFreeAll) {
    TSoundManager::LoadSound("Sfx\\Short.wav", "A");
    TSoundManager::LoadSound("Sfx\\Long.wav", "B");
    const TSoundManagerPtr c = TSoundManager::LoadSound("Sfx\\Long.wav", "C");
    // Remove takes C out of the registry before FreeAll runs, which is why the count is 2.
    c->Remove();
    EXPECT_EQ(SoundRegistry->Count(), 2u);
    TSoundManager::FreeAll();
    EXPECT_EQ(SoundRegistry->Count(), 0u);
    for (const char* name : {"A", "B", "C"}) EXPECT_EQ(TSoundManager::PlaySound(name), nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Sound: A wurde nicht gefunden.", "Sound: B wurde nicht gefunden.",
                                        "Sound: C wurde nicht gefunden."}));
}

TEST_F(SoundManagerTest, TheEffectsVolumeReachesOnlyLaterSounds) {
    // Once a channel is playing, its volume stays at the SfxVolume of the moment it started.
    const TSoundPtr sound = LoadSound("Sfx\\Long.wav", 0);
    ASSERT_NE(sound, nullptr);
    SfxVolume = 0.25f;
    const TChannelPtr before = PlaySfx(sound);
    SfxVolume = 0.75f;
    const TChannelPtr after = PlaySfx(sound);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(before, after) << "every effect gets its own channel";
    EXPECT_FLOAT_EQ(ChannelVolume(before), 0.25f);
    EXPECT_FLOAT_EQ(ChannelVolume(after), 0.75f);
    EXPECT_EQ(PlaySfx(nullptr), nullptr);
}

} // namespace
