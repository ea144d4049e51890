/*
 * Checks sound loading, per-playback channels and background music against a clock that the tests
 * move by hand. Le and Wav build PCM RIFF WAVE files in memory. The tests write them into a
 * temporary folder and load them back through game paths. HeadlessAdvanceClock is the only source
 * of time, so channel and fade lifetimes can be asserted to the millisecond. Music cases are
 * parameterised on a bool: false runs without a mixer, true starts the dummy mixer in SetUp and
 * stops it in TearDown. Each frame moves the clock and then calls UpdateMusic, and the lines
 * caught by the debug log sink show when tracks start, stop or fail.
 */
#include "platform/Audio.h"
#include "TestSupport.h"
#include "platform/Backend.h"
#include "platform/Diagnostics.h"
#include "platform/detail/AudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Little-endian encoding in the given number of bytes, lowest byte first; for example, Le(16, 4)
// yields the bytes 0x10, 0, 0, 0.
std::string Le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A PCM RIFF WAVE file with silent samples.
std::string Wav(int rate, int channels, int bits, uint32_t frames) {
    // Bytes per frame: 2 channels of 16 bits give 4, so the byte rate for 22050 Hz becomes 88200.
    const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    const std::string fmt = Le(1, 2) + Le(static_cast<uint32_t>(channels), 2) +
                            Le(static_cast<uint32_t>(rate), 4) +
                            Le(static_cast<uint32_t>(rate) * blockAlign, 4) + Le(blockAlign, 2) +
                            Le(static_cast<uint32_t>(bits), 2);
    // Eight-bit PCM is unsigned, so silence is 0x80; wider samples are signed and silent at zero.
    const std::string data(frames * blockAlign, bits == 8 ? '\x80' : '\0');
    const std::string body = "WAVE" + std::string("fmt ") + Le(16, 4) + fmt + "data" +
                             Le(static_cast<uint32_t>(data.size()), 4) + data;
    // The RIFF size counts everything after its own 8 header bytes, which is exactly the body.
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(AudioTest, WavLengthsFollowTheirFormat) {
    TTempFolder folder;
    const struct {
        int rate, channels, bits;
        uint32_t frames;
        int lengthMs;
    } cases[] = {
        {8000, 1, 8, 4000, 500},
        {22050, 2, 16, 22050, 1000},
        {44100, 2, 16, 4410, 100},
        {11025, 1, 16, 0, 0},
    };
    for (const auto& c : cases) {
        folder.Write("Sfx/Sound.wav", Wav(c.rate, c.channels, c.bits, c.frames));
        // The path differs from the written one in case and separator, so the load also exercises
        // path resolution. Length is frames divided by rate: 4000 frames at 8000 Hz give 500 ms.
        const TSoundPtr sound = LoadSound("sfx\\sound.WAV");
        ASSERT_TRUE(sound) << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit";
        EXPECT_EQ(SoundLengthMs(sound), c.lengthMs);
    }
}

TEST(AudioTest, ChannelsPlayForTheSoundsLengthOnTheClock) {
    TTempFolder folder;
    // 2000 frames at 8000 Hz.
    folder.Write("beep.wav", Wav(8000, 1, 8, 2000)); // 250 ms
    TSoundPtr sound = LoadSound("beep.wav");
    ASSERT_TRUE(sound);

    const TChannelPtr first = PlaySound(sound);
    ASSERT_TRUE(first);
    EXPECT_TRUE(ChannelPlaying(first));
    EXPECT_EQ(ChannelVolume(first), 1.0f);
    HeadlessAdvanceClock(100);
    const TChannelPtr second = PlaySound(sound);
    sound.reset(); // a playing channel keeps its sound
    // The first channel started at 0, so at 249 ms it still plays and at 250 ms it ends. The
    // second started at 100 ms and so lasts until 350 ms.
    HeadlessAdvanceClock(149);
    EXPECT_TRUE(ChannelPlaying(first));
    HeadlessAdvanceClock(1);
    EXPECT_FALSE(ChannelPlaying(first));
    EXPECT_TRUE(ChannelPlaying(second));
    HeadlessAdvanceClock(100);
    EXPECT_FALSE(ChannelPlaying(second));
}

TEST(AudioTest, EveryPlaybackGetsItsOwnChannel) {
    TTempFolder folder;
    // One second of sound, so all 200 channels outlive every step before the final 1000 ms
    // advance.
    folder.Write("shot.wav", Wav(8000, 1, 8, 8000));
    const TSoundPtr sound = LoadSound("shot.wav");
    std::vector<TChannelPtr> channels;
    for (int i = 0; i < 200; ++i) channels.push_back(PlaySound(sound));
    for (const TChannelPtr& channel : channels) ASSERT_TRUE(ChannelPlaying(channel));

    // Volume and stop act on one playback only.
    const struct {
        float set;
        float stored;
    } volumes[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.2f, 0.2f}};
    for (const auto& v : volumes) {
        SetChannelVolume(channels[3], v.set);
        EXPECT_EQ(ChannelVolume(channels[3]), v.stored) << v.set;
    }
    EXPECT_EQ(ChannelVolume(channels[4]), 1.0f);
    StopChannel(channels[3]);
    // Stopping an already stopped channel is a no-op.
    StopChannel(channels[3]);
    EXPECT_FALSE(ChannelPlaying(channels[3]));
    EXPECT_TRUE(ChannelPlaying(channels[4]));
    HeadlessAdvanceClock(1000);
    EXPECT_FALSE(ChannelPlaying(channels[4]));
}

// A file cut short keeps its headers' claims; the samples that are there still play, and
// the claims (up to 4 GB) are not taken at their word.
TEST(AudioTest, ChunksClaimingMoreThanTheFileHoldsLoadWhatIsThere) {
    TTempFolder folder;
    const std::string whole = Wav(8000, 1, 8, 4000);
    // The data chunk's size field sits just before the 4000 sample bytes, so this is its offset.
    const size_t dataLength = whole.size() - 4000 - 4;
    const struct {
        const char* name;
        size_t at;
        uint32_t claim;
    } cases[] = {
        {"data chunk", dataLength, 0xFFFFFFF0u},
        {"data chunk, odd", dataLength, 0x7FFFFFFFu},
        {"riff size", 4, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        std::string bytes = whole;
        bytes.replace(c.at, 4, Le(c.claim, 4));
        folder.Write("long.wav", bytes);
        const TSoundPtr sound = LoadSound("long.wav");
        ASSERT_TRUE(sound) << c.name;
        // Length still comes from the 4000 samples actually present, not from the inflated size
        // field.
        EXPECT_EQ(SoundLengthMs(sound), 500) << c.name;
    }
}

TEST(AudioTest, BrokenSoundFilesLoadAsNothing) {
    TTempFolder folder;
    const std::string good = Wav(8000, 1, 8, 100);
    std::string noChannels = good;
    // Byte 22 is the low byte of the channel count, which follows the RIFF header, the fmt chunk
    // header and the format tag; with one channel, zeroing it leaves a count of 0.
    noChannels[22] = 0;
    std::string badFormat = good;
    badFormat[20] = 0x55; // format tag 0x55 with a PCM-sized header
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "these are not samples, only some words"},
        {"riff header only", good.substr(0, 12)},
        {"cut inside fmt", good.substr(0, 30)},
        {"not a wave", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12)},
        {"zero channels", noChannels},
        {"unknown format", badFormat},
    };
    for (const auto& c : cases) {
        folder.Write("bad.wav", c.bytes);
        EXPECT_FALSE(LoadSound("bad.wav")) << c.name;
    }
    EXPECT_FALSE(LoadSound("missing.wav"));
    EXPECT_FALSE(LoadSound(""));

    // Null sounds and channels are harmless everywhere.
    const TChannelPtr none = PlaySound(nullptr);
    EXPECT_FALSE(none);
    SetChannelVolume(none, 0.5f);
    StopChannel(none);
    EXPECT_FALSE(ChannelPlaying(none));
    EXPECT_EQ(ChannelVolume(none), 0.0f);
    EXPECT_EQ(SoundLengthMs(nullptr), 0);
}

TEST(AudioTest, MixerChannelsGrowAndAreNeverTakenOver) {
    TTempFolder folder;
    folder.Write("long.wav", Wav(8000, 1, 8, 8000 * 20));
    const TSoundPtr silentOne = LoadSound("long.wav");
    // This sound was loaded before the mixer started, which the silent playback further down
    // relies on.
    ASSERT_TRUE(StartDummyMixer());
    const TSoundPtr sound = LoadSound("long.wav");
    ASSERT_TRUE(sound);
    // A tolerance is allowed here, unlike the exact lengths measured without a mixer.
    EXPECT_NEAR(SoundLengthMs(sound), 20000, 5);

    // The mixer starts with two channels; every playback still starts.
    std::vector<TChannelPtr> channels;
    for (int i = 0; i < 40; ++i) channels.push_back(PlaySound(sound));
    for (const TChannelPtr& channel : channels) ASSERT_TRUE(ChannelPlaying(channel));

    // A stopped playback's mixer channel is reused at once; the old handle must not reach
    // the new playback.
    SetChannelVolume(channels[1], 0.2f);
    StopChannel(channels[1]);
    const TChannelPtr next = PlaySound(sound);
    EXPECT_TRUE(ChannelPlaying(next));
    // A new playback starts at full volume even if it lands on the stopped playback's mixer
    // channel, which had been set to 0.2.
    EXPECT_EQ(ChannelVolume(next), 1.0f);
    EXPECT_FALSE(ChannelPlaying(channels[1]));
    // Stopping the stale handle again must leave the playback now using that mixer channel
    // untouched.
    StopChannel(channels[1]);
    EXPECT_TRUE(ChannelPlaying(next));

    // A sound loaded before the mixer opened plays silently on the clock.
    const TChannelPtr silent = PlaySound(silentOne);
    EXPECT_TRUE(ChannelPlaying(silent));

    // After the mixer closes, held sounds and channels stay safe to use.
    StopDummyMixer();
    // Closing the mixer ends every playback that was on it.
    EXPECT_FALSE(ChannelPlaying(next));
    StopChannel(next);
    SetChannelVolume(next, 0.5f);
    const TChannelPtr after = PlaySound(sound);
    EXPECT_TRUE(ChannelPlaying(after));
    // A playback started after the mixer closed runs on the clock for the sound's length.
    HeadlessAdvanceClock(SoundLengthMs(sound));
    EXPECT_FALSE(ChannelPlaying(after));
}

} // namespace

// --- music ----------------------------------------------------------------------------------

namespace {

// Each case runs once without a mixer (the headless backend's silent music) and once on
// SDL_mixer's dummy driver, which loads and plays for real.
class MusicTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Music state is cleared before the mixer starts, so nothing from an earlier case carries
        // over into either run.
        ForgetMusic();
        if (GetParam()) {
            ASSERT_TRUE(StartDummyMixer());
        }
        WriteTestMusic(folder, {"Sfx\\Music\\A.ogg", "Sfx\\Music\\B.ogg"});
        // Installed after the tracks are written, so the log holds only music lines from the test
        // itself.
        SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
        SetMusicVolume(1.0f);
    }
    void TearDown() override {
        SetDebugLogSink({});
        if (GetParam()) StopDummyMixer();
        ForgetMusic();
    }
    // A frame presented ms after the last one.
    static void Frame(int ms) {
        HeadlessAdvanceClock(ms);
        UpdateMusic();
    }
    TTempFolder folder;
    std::vector<std::string> log;
};

// The log names each track as it starts; a track asked for and replaced before a frame
// was presented never starts.
TEST_P(MusicTest, TheTrackAskedForPlaysAndEachStartIsLogged) {
    // MusicTrack is the track last asked for; MusicSounding is the one actually heard. The two
    // differ until a frame lets the request start.
    EXPECT_EQ(MusicTrack(), "");
    PlayMusic("Sfx\\Music\\B.ogg");
    PlayMusic("Sfx\\Music\\A.ogg");
    EXPECT_EQ(MusicTrack(), "Sfx\\Music\\A.ogg");
    EXPECT_EQ(MusicSounding(), "");
    Frame(16);
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\A.ogg");
    Frame(1000);
    // Asking again for the track already heard neither restarts it nor logs another line.
    PlayMusic("Sfx\\Music\\A.ogg"); // plays on
    Frame(1000);
    PlayMusic("sfx\\music\\b.OGG"); // paths resolve as every game path does
    Frame(1000);
    StopMusic();
    StopMusic();
    Frame(1000);
    // The stop is logged as "silence" only once, although StopMusic was called twice.
    EXPECT_EQ(log, (std::vector<std::string>{"Music: Sfx\\Music\\A.ogg", "Music: sfx\\music\\b.OGG",
                                             "Music: silence"}));
    EXPECT_EQ(MusicTrack(), "");
    EXPECT_EQ(MusicSounding(), "");
}

// A track fades out before the next one starts; asking for the fading track again brings
// it back; a pause holds everything, the fade too.
TEST_P(MusicTest, TracksChangeAfterAFadeThatPausesHold) {
    PlayMusic("Sfx\\Music\\A.ogg");
    Frame(16);
    Frame(1000); // faded in
    PlayMusic("Sfx\\Music\\B.ogg");
    Frame(200);
    // A is fading out, so B has not started yet.
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\A.ogg");
    PauseMusic();
    EXPECT_TRUE(MusicPaused());
    // While paused, 5000 ms pass without the fade moving on.
    Frame(5000);
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\A.ogg");
    ResumeMusic();
    EXPECT_FALSE(MusicPaused());
    Frame(100);
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\A.ogg");
    Frame(150);
    // The fade outlasts 300 ms of unpaused time (200 + 100) and ends within 450 ms (200 + 100 +
    // 150).
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\B.ogg");
    EXPECT_EQ(MusicTrack(), "Sfx\\Music\\B.ogg");

    Frame(1000);
    PlayMusic("Sfx\\Music\\A.ogg");
    Frame(100);
    PlayMusic("Sfx\\Music\\B.ogg"); // back before A started: B plays on
    Frame(1000);
    EXPECT_EQ(MusicSounding(), "Sfx\\Music\\B.ogg");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Music: Sfx\\Music\\B.ogg"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Music: paused"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Music: resumed"), 1);
}

TEST_P(MusicTest, ABadFileGivesSilenceAndOneLogLine) {
    const std::string good = TestMusic();
    std::string badAudio = good;
    // Past the three header packets every byte of the audio pages is spoilt.
    for (size_t i = good.size() > 600 ? good.size() - 400 : good.size() / 2; i < badAudio.size(); ++i)
        badAudio[i] = static_cast<char>(0xA5);
    const struct {
        const char* what;
        const char* bytes;
        size_t size;
    } cases[] = {
        {"missing", nullptr, 0},
        {"empty", "", 0},
        {"text", "This is no music.\n", 18},
        {"a WAV file", "RIFF\x24\0\0\0WAVEfmt ", 16},
        {"the first header page only", good.data(), 58},
        {"cut in the headers", good.data(), good.size() / 8},
        {"spoilt audio", badAudio.data(), badAudio.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case writes nothing, so the file is still absent; later cases overwrite it.
        if (c.bytes) folder.Write("Sfx\\Music\\Bad.ogg", std::string(c.bytes, c.size));
        PlayMusic("Sfx\\Music\\A.ogg");
        Frame(16);
        Frame(1000);
        // A is playing by now; the log is cleared so that only the failure line is left to count.
        log.clear();
        PlayMusic("Sfx\\Music\\Bad.ogg");
        Frame(1000);
        EXPECT_EQ(MusicTrack(), "");
        EXPECT_EQ(MusicSounding(), "");
        ASSERT_EQ(log.size(), 1u);
        // rfind at position 0 checks that the line starts with this text, and the text after it
        // may vary.
        EXPECT_EQ(log[0].rfind("Cannot play music Sfx\\Music\\Bad.ogg: ", 0), 0u) << log[0];
    }
}

TEST_P(MusicTest, TheVolumeStaysBetweenSilenceAndFull) {
    const struct {
        float set, kept;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 0.2f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    PlayMusic("Sfx\\Music\\A.ogg");
    for (const auto& c : cases) {
        SetMusicVolume(c.set);
        // The level is read only after a frame has run following the setting.
        Frame(16);
        EXPECT_EQ(MusicVolumeLevel(), c.kept) << c.set;
    }
}

INSTANTIATE_TEST_SUITE_P(Mixer, MusicTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    // The suffixes name the two runs: true starts the dummy mixer.
    return info.param ? "Mixer" : "Silent";
});

TEST(MusicInfoTest, ReadsTheStreamAndItsLoopComments) {
    TMusicInfo info;
    std::string reason;
    ASSERT_TRUE(ReadMusicInfo(TestMusic(0.5f), info, reason)) << reason;
    EXPECT_EQ(info.rate, 22050);
    EXPECT_EQ(info.channels, 2);
    // Half a second at 22050 Hz gives 11025 sample frames, and the loop covers all of them.
    EXPECT_EQ(info.samples, 11025);
    EXPECT_EQ(info.loopStart, 0);
    EXPECT_EQ(info.loopLength, 11025);
    EXPECT_FALSE(ReadMusicInfo("OggS", info, reason));
    EXPECT_FALSE(reason.empty());

    std::vector<float> frames;
    EXPECT_TRUE(ReadMusicFrames(TestMusic(0.5f), 11000, 25, frames));
    // 25 frames of 2 channels give 50 floats, reaching exactly the last frame, 11024.
    EXPECT_EQ(frames.size(), 50u);
    // 11000 + 26 would need frame 11025, one past the stream's end.
    EXPECT_FALSE(ReadMusicFrames(TestMusic(0.5f), 11000, 26, frames)) << "beyond the end";
    EXPECT_FALSE(ReadMusicFrames("no music", 0, 1, frames));
}

} // namespace
