// WAV sounds: the input is loaded as a sound file and played on the headless mixer.
#include "FuzzSupport.h"

#include "platform/Audio.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzFile("Fuzz.wav", FuzzText(data, size));
    const TSoundPtr sound = LoadSound("Fuzz.wav");
    if (!sound) return 0;
    SoundLengthMs(sound);
    const TChannelPtr channel = PlaySound(sound);
    SetChannelVolume(channel, 0.5f);
    ChannelPlaying(channel);
    StopChannel(channel);
    return 0;
}
