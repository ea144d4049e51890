// The game lays everything out on a virtual screen of 1024 x 768 units that is scaled to
// the real window. Positions map with ScaleX / ScaleY; sizes either uniformly (ScaleAvg,
// keeps proportions: ships, items, shots) or stretched (ScaleX, ScaleY: backgrounds).
#pragma once

#include "platform/Graphics.h"

#include <cstdint>

constexpr int VIRTUAL_WIDTH = 1024;
constexpr int VIRTUAL_HEIGHT = 768;

extern int32_t ScreenWidth;
extern int32_t ScreenHeight;
extern int32_t ScreenDepth; // 0 windowed, otherwise full screen at 16, 24 or 32 bits
extern int32_t ScreenHz;    // 0 automatic
extern float ScaleX;
extern float ScaleY;
extern float ScaleAvg;

// Computes the scale factors (even if opening fails) and opens the graphics mode.
// Returns false after showing the notice when the mode cannot be opened.
//
// The mode opened is ScreenWidth x ScreenHeight; the game lays out on its picture (see
// PictureSize): on a mode of another shape than 4:3 the centred 4:3 part of it.
// ScreenWidth and ScreenHeight become the picture's size, so that every screen lays out
// as designed, while the mode asked for is kept for the options file (StoredScreenSize).
bool SetGraphicsMode();
// The screen size the options file keeps: the mode asked for while ScreenWidth and
// ScreenHeight hold its picture, otherwise those two.
void StoredScreenSize(int32_t& width, int32_t& height);
// Asks for a new mode (for the next SetGraphicsMode and the options file) while one is
// open: a size equal to the open mode's picture is then not mistaken for that picture.
void SetScreenSize(int32_t width, int32_t height);
void DrawImageUniform(const TImagePtr& image, float x, float y);
void DrawImageStretched(const TImagePtr& image, float x, float y);
void SetVirtualViewport(float x, float y, float w, float h);
