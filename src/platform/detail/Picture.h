// The game's picture inside the window. The game draws a 4:3 picture; on a mode of another
// shape it fills the mode's full height (or width) in the middle, between black bars,
// unless the picture is stretched over the whole mode (the original look). The window's
// renderer, the memory screens and the mouse all work in the picture's pixels; only what
// the window finally shows (and a screenshot of it) has the mode's size.
#pragma once

#include "platform/ImageFiles.h"

struct SDL_Surface;

struct TPictureArea {
    int x = 0, y = 0;          // top-left corner inside the mode
    int width = 0, height = 0; // the picture the game sees
};

TPictureArea PictureArea(int modeWidth, int modeHeight);
// A memory screen holding the picture as the window of the mode's size shows it: RGBA,
// opaque (the window has no transparency), the bars black. False (and `out` empty) when
// SDL cannot convert the pixels.
bool ScreenFrame(SDL_Surface* screen, const TPictureArea& area, int modeWidth, int modeHeight, TPixels& out);
