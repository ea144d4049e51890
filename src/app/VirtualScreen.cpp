/*
 * Holds the screen mode and the virtual-to-real scale factors. SetGraphicsMode swaps the asked
 * size for its picture size and remembers both in askedMode. StoredScreenSize reads askedMode back
 * for the options file, and SetScreenSize clears it when a new size is asked for.
 */
#include "app/VirtualScreen.h"

#include "platform/Diagnostics.h"
#include "platform/Text.h"

int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;
int32_t ScreenDepth = 0;
int32_t ScreenHz = 0;
float ScaleX = 0;
float ScaleY = 0;
float ScaleAvg = 0;

namespace {
// The mode last asked for, and the picture the game was given for it.
struct TAskedMode {
    int32_t width = 0, height = 0;
    int32_t pictureWidth = 0, pictureHeight = 0;
};
TAskedMode askedMode;
} // namespace

bool SetGraphicsMode() {
    const int32_t modeWidth = ScreenWidth, modeHeight = ScreenHeight;
    int pictureWidth = 0, pictureHeight = 0;
    PictureSize(modeWidth, modeHeight, pictureWidth, pictureHeight);
    // Recorded before opening, so it holds even when OpenGraphics fails; a second call without
    // SetScreenSize in between takes the picture size as its mode.
    askedMode = TAskedMode{modeWidth, modeHeight, pictureWidth, pictureHeight};
    ScreenWidth = pictureWidth;
    ScreenHeight = pictureHeight;
    // The factors follow the requested size whether or not the mode opens.
    ScaleX = static_cast<float>(ScreenWidth) / 1024.0f;
    // A 1280 x 960 picture gives ScaleX = ScaleY = ScaleAvg = 1.25.
    ScaleY = static_cast<float>(ScreenHeight) / 768.0f;
    ScaleAvg = (ScaleX + ScaleY) / 2.0f;
    if (OpenGraphics(modeWidth, modeHeight, ScreenDepth, ScreenHz, 0)) return true;
    Notify("Grafikmodus konnte nicht gesetzt werden", false);
    return false;
}

void StoredScreenSize(int32_t& width, int32_t& height) {
    // After SetScreenSize(800, 600), askedMode has every field at 0, so 800 differs from
    // pictureWidth and 800 x 600 is stored as it stands.
    const bool picture = ScreenWidth == askedMode.pictureWidth && ScreenHeight == askedMode.pictureHeight;
    width = picture ? askedMode.width : ScreenWidth;
    height = picture ? askedMode.height : ScreenHeight;
}

namespace {
void DrawImageScaled(const TImagePtr& image, float x, float y, float sx, float sy) {
    SetScale(sx, sy);
    DrawImage(image, x * ScaleX, y * ScaleY, 0);
    SetScale(1.0f, 1.0f);
}
} // namespace

void DrawImageUniform(const TImagePtr& image, float x, float y) {
    DrawImageScaled(image, x, y, ScaleAvg, ScaleAvg);
}

void DrawImageStretched(const TImagePtr& image, float x, float y) {
    DrawImageScaled(image, x, y, ScaleX, ScaleY);
}

// Width and height use ScaleAvg, not the per-axis factors.
void SetVirtualViewport(float x, float y, float w, float h) {
    // With ScaleX 1.25, ScaleY 1.0 and ScaleAvg 1.125, the rectangle (100, 100, 200, 200) becomes
    // 125, 100, 225, 225 before FloatToInt.
    SetViewport(FloatToInt(x * ScaleX), FloatToInt(y * ScaleY), FloatToInt(w * ScaleAvg),
                FloatToInt(h * ScaleAvg));
}

void SetScreenSize(int32_t width, int32_t height) {
    ScreenWidth = width;
    ScreenHeight = height;
    askedMode = TAskedMode{};
}
