#include "app/GameClock.h"

#include "platform/Clock.h"

int32_t LastFrameTime = 0;
float FrameMs = 0;
float GameFrameMs = 0;
float GameDelta = 0;
int64_t GameTime = 0;
float CurrentFps = 0;
float GameSpeed = 1.0f;
bool GamePaused = false;

void UpdateGameClock() {
    // The clock is read as an unsigned 32-bit value so that a wrap gives a sane difference
    // against the previous reading only when both are taken the same way.
    const int64_t now = static_cast<int64_t>(static_cast<uint32_t>(Millisecs()));
    const int64_t last = static_cast<int64_t>(static_cast<uint32_t>(LastFrameTime));
    FrameMs = static_cast<float>(now - last);
    const float factor = GamePaused ? 0.0f : 1.0f;
    GameFrameMs = FrameMs * GameSpeed * factor;
    CurrentFps = 1000.0f / FrameMs;
    GameDelta = FrameMs / 1000.0f * GameSpeed * factor;
    LastFrameTime = static_cast<int32_t>(now);
    GameTime += static_cast<int64_t>(static_cast<double>(FrameMs) * static_cast<double>(GameSpeed) *
                                     static_cast<double>(factor));
}

void ResetGameClock() {
    LastFrameTime = Millisecs();
    FrameMs = 0;
    GameTime = 0;
}
