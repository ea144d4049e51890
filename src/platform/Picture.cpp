/*
 * Decides where the game's picture sits inside a display mode. By default it is stretched over the
 * whole mode; after SetStretchedPicture(false) it keeps 4:3 and is centred. Screenshots are built
 * by converting an SDL surface to opaque RGBA and, for a centred picture, placing it in a black
 * frame of the mode's size.
 */
#include "platform/detail/Picture.h"

#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// Stretched until the game says otherwise: the platform alone draws as it always did.
bool stretched = true;

// The picture placed in a frame of the mode's size, black around it.
void PlacePicture(const TPixels& picture, const TPictureArea& area, int modeWidth, int modeHeight, TPixels& out) {
    TPixels frame;
    frame.width = modeWidth;
    frame.height = modeHeight;
    frame.rgba.assign(size_t(modeWidth) * size_t(modeHeight) * 4, 0);
    // Every fourth byte is alpha, set to 255 so the border is opaque black.
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    // Rows and columns are clipped to the frame, and a negative offset copies nothing.
    const int rows = std::min(picture.height, modeHeight - area.y);
    const int columns = std::min(picture.width, modeWidth - area.x);
    if (area.x >= 0 && area.y >= 0 && columns > 0)
        for (int y = 0; y < rows; ++y)
            std::memcpy(&frame.rgba[(size_t(area.y + y) * size_t(modeWidth) + size_t(area.x)) * 4],
                        &picture.rgba[size_t(y) * size_t(picture.width) * 4], size_t(columns) * 4);
    out = std::move(frame);
}
} // namespace

void SetStretchedPicture(bool stretch) {
    stretched = stretch;
}

TPictureArea PictureArea(int modeWidth, int modeHeight) {
    TPictureArea area{0, 0, modeWidth, modeHeight};
    if (stretched || modeWidth <= 0 || modeHeight <= 0) return area;
    const int64_t w = modeWidth, h = modeHeight;
    // For 1920x1080, 5760 > 4320, so the width becomes (8640 + 3) / 6 = 1440 and x = 240. For
    // 1280x1024, the height becomes (7680 + 4) / 8 = 960 and y = 32.
    if (w * 3 > h * 4)
        area.width = static_cast<int>(std::min<int64_t>((h * 8 + 3) / 6, w)); // h * 4 / 3, rounded
    else if (w * 3 < h * 4)
        area.height = static_cast<int>(std::min<int64_t>((w * 6 + 4) / 8, h)); // w * 3 / 4, rounded
    area.width = std::max(area.width, 1);
    area.height = std::max(area.height, 1);
    area.x = (modeWidth - area.width) / 2;
    area.y = (modeHeight - area.height) / 2;
    return area;
}

void PictureSize(int modeWidth, int modeHeight, int& width, int& height) {
    const TPictureArea area = PictureArea(modeWidth, modeHeight);
    width = area.width;
    height = area.height;
}

bool ScreenFrame(SDL_Surface* s, const TPictureArea& area, int modeWidth, int modeHeight, TPixels& out) {
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                          out.rgba.data(), s->w * 4) != 0) {
        out = TPixels{};
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // out is both the source and the result. PlacePicture copies into a new frame and moves it
    // into out only at the end.
    if (area.width != modeWidth || area.height != modeHeight) PlacePicture(out, area, modeWidth, modeHeight, out);
    return true;
}
