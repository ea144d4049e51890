#include "platform/detail/TileBlit.h"
#include "platform/detail/RasterRows.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace {
// The case every scrolling layer of a level draws in: blended, untinted and opaque. We
// copy it ourselves, with the blitter's own arithmetic, rather than through SDL.
bool PlainBlend(const TTilePaint& paint) {
    return paint.blendMode == SDL_BLENDMODE_BLEND && paint.alpha == 255 &&
           (paint.red & paint.green & paint.blue) == 255;
}

// One texel (bytes R, G, B, A) laid over a screen pixel (A, R, G, B from the top).
uint32_t BlendTexel(uint32_t screen, const uint8_t* texel) {
    const uint32_t a = texel[3];
    if (a == 0) return screen;
    const uint32_t source = 0xff000000u | uint32_t(texel[0]) << 16 | uint32_t(texel[1]) << 8 | texel[2];
    if (a == 255) return source;
    uint32_t result = (a + (((screen >> 24) * (255 - a)) >> 8)) << 24;
    for (const int shift : {16, 8, 0}) {
        const uint32_t d = (screen >> shift) & 255, s = (source >> shift) & 255;
        result |= ((d * (256 - a) + s * a) >> 8) << shift;
    }
    return result;
}

void BlendRow(uint32_t* screen, const uint8_t* rgba, int count) {
    const int done = BlendRowVector(screen, rgba, count);
    for (int x = done; x < count; ++x) screen[x] = BlendTexel(screen[x], rgba + size_t(x) * 4);
}

// The copies SDL hands to its generic blitter: tinted or faded blends, additions and
// multiplications. Its arithmetic, step by step, each step truncating: tint, fade, then
// (blending and adding) the colour times the alpha, then the blend.
bool GenericBlit(const TTilePaint& paint) {
    return !PlainBlend(paint) && (paint.blendMode == SDL_BLENDMODE_BLEND || paint.blendMode == SDL_BLENDMODE_ADD ||
                                  paint.blendMode == SDL_BLENDMODE_MOD);
}

uint32_t GenericTexel(uint32_t screen, const uint8_t* texel, const TTilePaint& paint) {
    uint32_t r = texel[0] * paint.red / 255, g = texel[1] * paint.green / 255, b = texel[2] * paint.blue / 255;
    const uint32_t a = texel[3] * paint.alpha / 255;
    uint32_t screenA = screen >> 24, screenR = (screen >> 16) & 255, screenG = (screen >> 8) & 255,
             screenB = screen & 255;
    if (paint.blendMode != SDL_BLENDMODE_MOD && a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
    switch (paint.blendMode) {
    case SDL_BLENDMODE_BLEND:
        screenR = r + (255 - a) * screenR / 255;
        screenG = g + (255 - a) * screenG / 255;
        screenB = b + (255 - a) * screenB / 255;
        screenA = a + (255 - a) * screenA / 255;
        break;
    case SDL_BLENDMODE_ADD:
        screenR = std::min(r + screenR, 255u);
        screenG = std::min(g + screenG, 255u);
        screenB = std::min(b + screenB, 255u);
        break;
    default: // SDL_BLENDMODE_MOD
        screenR = r * screenR / 255;
        screenG = g * screenG / 255;
        screenB = b * screenB / 255;
        break;
    }
    return screenA << 24 | screenR << 16 | screenG << 8 | screenB;
}

void GenericRow(uint32_t* screen, const uint8_t* rgba, int count, const TTilePaint& paint) {
    for (int x = 0; x < count; ++x) screen[x] = GenericTexel(screen[x], rgba + size_t(x) * 4, paint);
}
} // namespace

TTileBlit::TTileBlit(const TRasterTarget& screen, const TTileGrid& grid, const TTilePaint& paint)
    : screen(screen), grid(grid), paint(paint) {}

TTileBlit::~TTileBlit() {
    Release();
}

TTileBlit::TTileBlit(TTileBlit&& other) noexcept
    : screen(other.screen), grid(other.grid), paint(other.paint),
      screenSurface(std::exchange(other.screenSurface, nullptr)), sources(std::exchange(other.sources, {})),
      prepared(std::exchange(other.prepared, 0)) {}

TTileBlit& TTileBlit::operator=(TTileBlit&& other) noexcept {
    if (this != &other) {
        Release();
        screen = other.screen, grid = other.grid, paint = other.paint;
        screenSurface = std::exchange(other.screenSurface, nullptr);
        sources = std::exchange(other.sources, {});
        prepared = std::exchange(other.prepared, 0);
    }
    return *this;
}

void TTileBlit::Release() {
    // The sources first: their blit state refers to the screen surface.
    for (SDL_Surface*& source : sources) {
        SDL_FreeSurface(source);
        source = nullptr;
    }
    SDL_FreeSurface(screenSurface);
    screenSurface = nullptr;
    prepared = 0;
}

bool TTileBlit::Prepare(int drawers) {
    drawers = std::clamp(drawers, 1, MAX_RASTER_DRAWERS);
    if (prepared >= drawers) return true;
    if (!screen.pixels || !grid.rgba || grid.width <= 0 || grid.height <= 0) return false;
    if (PlainBlend(paint) || GenericBlit(paint)) {
        prepared = drawers;
        return true;
    }
    if (!screenSurface)
        screenSurface = SDL_CreateRGBSurfaceWithFormatFrom(screen.pixels, screen.width, screen.height, 32,
                                                           screen.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!screenSurface) return false;
    for (int drawer = prepared; drawer < drawers; ++drawer) {
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(grid.rgba), grid.width, grid.height, 32,
                                               grid.Stride() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!source) return false;
        sources[size_t(drawer)] = source;
        SDL_SetSurfaceColorMod(source, paint.red, paint.green, paint.blue);
        SDL_SetSurfaceAlphaMod(source, paint.alpha);
        SDL_SetSurfaceBlendMode(source, SDL_BlendMode(paint.blendMode));
        // An empty blit makes SDL choose its blitter for this pair now, on this thread.
        SDL_Rect none{0, 0, 0, 0}, noneOnScreen{0, 0, 0, 0};
        if (SDL_LowerBlit(source, &none, screenSurface, &noneOnScreen) != 0) return false;
        prepared = drawer + 1;
    }
    return true;
}

int64_t TTileBlit::Pixels() const {
    return int64_t(std::max(grid.clip.w, 0)) * std::max(grid.clip.h, 0);
}

void TTileBlit::Draw(const TRasterRows& share) const {
    // Only when every drawer is ready: a layer is drawn whole or not at all.
    if (share.drawer < 0 || share.drawer >= share.drawers || prepared < share.drawers) return;
    SDL_Surface* source = sources[size_t(share.drawer)]; // null when we copy ourselves
    const int64_t left = grid.clip.x, right = int64_t(grid.clip.x) + grid.clip.w;
    const int64_t bottom = int64_t(grid.clip.y) + grid.clip.h;
    ForEachOwnBand(grid.clip.y, int(bottom), share, [&](int bandTop, int bandEnd) {
        // The tile rows this band meets, and in each the copies along the row.
        for (int64_t tileY = grid.startY + (bandTop - grid.startY) / grid.height * grid.height;
             tileY < bandEnd; tileY += grid.height) {
            const int64_t top = std::max<int64_t>(tileY, bandTop);
            const int64_t end = std::min<int64_t>(tileY + grid.height, bandEnd);
            for (int64_t tileX = grid.startX; tileX < right; tileX += grid.width) {
                const int64_t from = std::max(tileX, left), to = std::min(tileX + grid.width, right);
                if (from >= to) continue;
                SDL_Rect part{int(from - tileX), int(top - tileY), int(to - from), int(end - top)};
                SDL_Rect onScreen{int(from), int(top), int(to - from), int(end - top)};
                if (source) {
                    SDL_LowerBlit(source, &part, screenSurface, &onScreen);
                    continue;
                }
                const bool plain = PlainBlend(paint);
                for (int row = 0; row < part.h; ++row) {
                    uint32_t* pixels =
                        screen.pixels + size_t(onScreen.y + row) * size_t(screen.pitch) + size_t(onScreen.x);
                    const uint8_t* texels =
                        grid.rgba + (size_t(part.y + row) * size_t(grid.Stride()) + size_t(part.x)) * 4;
                    if (plain)
                        BlendRow(pixels, texels, part.w);
                    else
                        GenericRow(pixels, texels, part.w, paint);
                }
            }
        }
    });
}
