// Music files: the input is an Ogg Vorbis track "Fuzz.ogg" as a level's music() line names
// it. Its header and loop comments are read the way the loader and the data checker read
// them, a few frames are decoded from the loop's start, and it is played, faded and
// stopped on the headless mixer.
#include "FuzzSupport.h"

#include "platform/Audio.h"
#include "platform/Backend.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartUp(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes = FuzzText(data, size);
    TMusicInfo info;
    std::string reason;
    if (ReadMusicInfo(bytes, info, reason)) {
        std::vector<float> frames;
        ReadMusicFrames(bytes, info.loopStart, 256, frames);
    }
    WriteFuzzFile("Fuzz.ogg", bytes);
    // Each step outlasts a fade, so the track is loaded, played and gone again: the next
    // input asks for it anew.
    PlayMusic("Fuzz.ogg");
    for (int frame = 0; frame < 3; ++frame) {
        HeadlessAdvanceClock(500);
        UpdateMusic();
    }
    StopMusic();
    for (int frame = 0; frame < 3; ++frame) {
        HeadlessAdvanceClock(500);
        UpdateMusic();
    }
    return 0;
}
