// The scrolling backdrop of a level: a stack of layers, each one picture, drawn first in
// every frame in creation order (the first layer is the farthest back).
//
// A layer with a speed is tiled over the whole viewport in real pixels, unscaled, on a
// grid through its offsets; the offsets grow without bound and the tiling wraps them. A
// layer without speed is one picture stretched with the screen from the top-left corner
// of the virtual screen, and never moves.
#pragma once

#include "platform/Graphics.h"

#include <memory>
#include <string>

class TBackground;
using TBackgroundPtr = std::shared_ptr<TBackground>;

// Multiply the speeds of all layers; loading a level sets both back to 1.
extern float BgSpeedFactorX;
extern float BgSpeedFactorY;

class TBackground {
public:
    TImagePtr image;
    float offsetX = 0; // pixels
    float offsetY = 0;
    float xSpeed = 0; // pixels per game second
    float ySpeed = 0; // positive: the pattern moves down

    // Null (and a debug-log line) when the picture cannot be loaded. A scrolling axis
    // starts at a random whole offset 0..300, so two layers of one picture do not line up.
    static TBackgroundPtr Create(const std::string& path, float xSpeed, float ySpeed);
    static void SetSpeedFactors(float factorX, float factorY);
    // Moves by the frame's game time (nothing while paused) and draws.
    void Update();
};
