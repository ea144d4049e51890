// Tiles of a picture copied onto the memory screen as the renderer would copy them, the
// screen's rows shared among the drawers like the rasteriser's quads. SDL's blitter does
// the copying, each drawer with its own source surface (a surface's blit state is written
// during a blit); except for the layers' usual case, blended, untinted and opaque, which
// we copy ourselves with the blitter's arithmetic. Every pixel is copied on its own, so a
// row drawn by any drawer comes out as the renderer would draw it.
#pragma once

#include "platform/detail/SoftwareRaster.h"

#include <array>
#include <cstdint>

struct SDL_Surface;

// How the renderer would copy the picture: its colour and alpha modulation and blend.
struct TTilePaint {
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    int blendMode = 0; // an SDL_BlendMode
};

// Copies of a `width` x `height` RGBA picture at every grid point (startX + i * width,
// startY + j * height) that meets the clip rectangle, inside it. A single copy (an upright
// picture at its own size) is a grid whose clip rectangle holds one tile.
struct TTileGrid {
    const uint8_t* rgba = nullptr;
    int width = 0, height = 0;
    int64_t startX = 0, startY = 0;
    TRasterClip clip;
    int stride = 0; // texels from one row of the picture to the next; 0: its width
    int Stride() const { return stride > 0 ? stride : width; }
};

class TTileBlit {
public:
    TTileBlit(const TRasterTarget& screen, const TTileGrid& grid, const TTilePaint& paint);
    ~TTileBlit();
    TTileBlit(TTileBlit&& other) noexcept;
    TTileBlit& operator=(TTileBlit&& other) noexcept;
    TTileBlit(const TTileBlit&) = delete;
    TTileBlit& operator=(const TTileBlit&) = delete;

    // Readies the surfaces of this many drawers (on the calling thread: SDL works out its
    // blitter there). False when SDL refuses them; nothing is drawn then.
    bool Prepare(int drawers);
    // Draws the rows of `share`; any thread, once prepared for at least share.drawers.
    void Draw(const TRasterRows& share) const;
    int64_t Pixels() const;
    const TRasterTarget& Screen() const { return screen; }

private:
    void Release();

    TRasterTarget screen;
    TTileGrid grid;
    TTilePaint paint;
    SDL_Surface* screenSurface = nullptr;
    std::array<SDL_Surface*, MAX_RASTER_DRAWERS> sources{};
    int prepared = 0;
};
