// The drawing state and every drawing operation. All drawing goes through the renderer
// the backend attached; without one the operations only keep the state.
//
// Images, rectangles and text share one path: a texture quad placed by a handle point,
// scaled (a negative scale mirrors) and turned clockwise about that point. Rectangles are
// a stretched 1 x 1 white texture, text is quads out of a font atlas, each glyph turned
// about the text's origin so that a rotated line stays one line.
#include "platform/Graphics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/DrawRecorder.h"
#include "platform/detail/Font.h"
#include "platform/detail/Image.h"
#include "platform/detail/RasterQueue.h"
#include "platform/detail/RenderContext.h"
#include "platform/detail/SoftwareRaster.h"
#include "platform/detail/TileBlit.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace {
struct TDrawState {
    int red = 255, green = 255, blue = 255;
    float alpha = 1;
    int blend = BLEND_MASK;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    int clearRed = 0, clearGreen = 0, clearBlue = 0;
};

// How the current blend mode maps onto the renderer.
struct TBlendSetup {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    uint8_t alphaMod = 255;
    bool thresholded = false; // draw the image's cut copy (mask blend)
};

constexpr int FONT_ATLAS_COLUMNS = 16;
constexpr int FONT_ATLAS_ROWS = FONT_GLYPH_COUNT / FONT_ATLAS_COLUMNS;
// Coordinates beyond this are nonsense the renderer's integer conversions can't take.
constexpr double MAX_COORDINATE = 16777216.0;
// SDL's software renderer (a window without a graphics card) may resample a quad in
// memory at its full size: a turned or mirrored one always, a scaled one where it
// crosses the edge of the viewport. Quads larger than any screen are skipped there rather
// than risk a huge allocation. Our own rasteriser has no such limit.
constexpr double MAX_QUAD_AREA = 33554432.0;

SDL_Renderer* renderer = nullptr;
TRasterTarget rasterTarget; // set when the screen is memory we may draw into ourselves
int screenWidth = 0, screenHeight = 0;
uint64_t generation = 0;
TDrawState state;
SDL_Rect clip{};
bool clipEmpty = true;
bool sharedTiles = true; // tiles on the memory screen go to the drawers
TTexturePtr whiteTexture;
TTexturePtr fontTexture;
std::vector<uint8_t> fontAtlas; // RGBA
bool fontBlank[FONT_GLYPH_COUNT];
constexpr uint8_t WHITE_PIXEL[4] = {255, 255, 255, 255};
constexpr int FONT_ATLAS_WIDTH = FONT_ATLAS_COLUMNS * FONT_GLYPH_WIDTH;
constexpr int FONT_ATLAS_HEIGHT = FONT_ATLAS_ROWS * FONT_GLYPH_HEIGHT;

int ClampByte(int value) {
    return std::clamp(value, 0, 255);
}

// The viewport as the part of the window it covers.
void ApplyViewport() {
    const int64_t left = std::max<int64_t>(state.viewX, 0);
    const int64_t top = std::max<int64_t>(state.viewY, 0);
    const int64_t right = std::min<int64_t>(int64_t(state.viewX) + std::max(state.viewW, 0), screenWidth);
    const int64_t bottom = std::min<int64_t>(int64_t(state.viewY) + std::max(state.viewH, 0), screenHeight);
    clipEmpty = right <= left || bottom <= top;
    if (clipEmpty) return;
    clip = SDL_Rect{int(left), int(top), int(right - left), int(bottom - top)};
    if (renderer) SDL_RenderSetClipRect(renderer, &clip);
}

bool CurrentBlend(TBlendSetup& out) {
    switch (state.blend) {
    case BLEND_MASK:
        out = {SDL_BLENDMODE_BLEND, 255, true};
        return true;
    case BLEND_SOLID:
        out = {SDL_BLENDMODE_NONE, 255, false};
        return true;
    case BLEND_SHADE:
        out = {SDL_BLENDMODE_MOD, 255, false};
        return true;
    default: {
        if (!std::isfinite(state.alpha)) return false;
        const auto alphaMod = uint8_t(std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255.0f));
        if (alphaMod == 0) return false; // would change nothing
        out = {state.blend == BLEND_LIGHT ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, alphaMod, false};
        return true;
    }
    }
}

bool IsWhole(double value) {
    return value == std::floor(value);
}

bool Finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

SDL_Texture* WhiteTexture() {
    if (!whiteTexture && renderer) whiteTexture = CreateRgbaTexture(renderer, 1, 1, WHITE_PIXEL, false);
    return whiteTexture.get();
}

const std::vector<uint8_t>& FontAtlas() {
    if (fontAtlas.empty()) {
        fontAtlas.assign(size_t(FONT_ATLAS_WIDTH) * FONT_ATLAS_HEIGHT * 4, 0);
        for (int glyph = 0; glyph < FONT_GLYPH_COUNT; ++glyph) {
            const int left = glyph % FONT_ATLAS_COLUMNS * FONT_GLYPH_WIDTH;
            const int top = glyph / FONT_ATLAS_COLUMNS * FONT_GLYPH_HEIGHT;
            fontBlank[glyph] = true;
            for (int row = 0; row < FONT_GLYPH_HEIGHT; ++row) {
                const uint8_t bits = FontGlyphRow(glyph, row);
                for (int column = 0; column < FONT_GLYPH_WIDTH; ++column) {
                    if (!(bits & (0x80 >> column))) continue;
                    uint8_t* pixel = &fontAtlas[(size_t(top + row) * FONT_ATLAS_WIDTH + left + column) * 4];
                    pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
                    fontBlank[glyph] = false;
                }
            }
        }
    }
    return fontAtlas;
}

SDL_Texture* FontTexture() {
    if (!fontTexture && renderer)
        fontTexture =
            CreateRgbaTexture(renderer, FONT_ATLAS_WIDTH, FONT_ATLAS_HEIGHT, FontAtlas().data(), false);
    return fontTexture.get();
}

// The renderer batches draws and applies a texture's sampling when the batch runs, not
// when the draw was queued; so draws queued with the old sampling go out first.
void UseSampling(SDL_Texture* texture, bool linear) {
    const SDL_ScaleMode wanted = linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

// False for a box entirely outside the viewport, or one too far out for the renderer.
bool WorthDrawing(double minX, double minY, double maxX, double maxY) {
    if (maxX <= clip.x || minX >= clip.x + clip.w || maxY <= clip.y || minY >= clip.y + clip.h) return false;
    return std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)}) <= MAX_COORDINATE;
}

TRasterBlend RasterBlendOf(SDL_BlendMode mode) {
    switch (mode) {
    case SDL_BLENDMODE_NONE:
        return TRasterBlend::None;
    case SDL_BLENDMODE_ADD:
        return TRasterBlend::Add;
    case SDL_BLENDMODE_MOD:
        return TRasterBlend::Mod;
    default:
        return TRasterBlend::Blend;
    }
}

// On the memory screen, a picture drawn upright at its own size on whole pixels is copied
// as SDL's renderer copies it (by its blitter, see TTileBlit), so that the window drawn by
// SDL's software renderer and the memory screen show such pictures alike to the bit.
// `cutRgba` is the picture's copy for the mask blend (alpha cut at 128).
bool QueueUprightCopy(const TRasterSource& pixels, const uint8_t* cutRgba, double left, double top,
                      const TBlendSetup& blend) {
    const int64_t copyLeft = int64_t(left), copyTop = int64_t(top);
    const int64_t fromX = std::max<int64_t>(copyLeft, clip.x), fromY = std::max<int64_t>(copyTop, clip.y);
    const int64_t toX = std::min<int64_t>(copyLeft + pixels.width, int64_t(clip.x) + clip.w);
    const int64_t toY = std::min<int64_t>(copyTop + pixels.height, int64_t(clip.y) + clip.h);
    if (fromX >= toX || fromY >= toY) return false;
    const uint8_t* rgba = blend.thresholded && cutRgba ? cutRgba : pixels.rgba;
    const TTileGrid grid{rgba + (size_t(pixels.top) * size_t(pixels.stride) + size_t(pixels.left)) * 4,
                         pixels.width,
                         pixels.height,
                         copyLeft,
                         copyTop,
                         {int(fromX), int(fromY), int(toX - fromX), int(toY - fromY)},
                         pixels.stride};
    return QueueTileBlit(TTileBlit(
        rasterTarget, grid,
        {uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue), blend.alphaMod, blend.mode}));
}

// Draws a rectangle of pixels (`pixels` says which, and how to sample them) with its
// point (hx, hy) placed at (x, y), scaled by (sx, sy) and turned clockwise by `rotation`
// degrees about that point. On a memory screen our rasteriser draws it; otherwise the
// renderer does, with the texture `textureOf()` gives for those pixels.
template <typename TextureOf>
void DrawQuad(const TRasterSource& pixels, const uint8_t* cutRgba, TextureOf textureOf, float hx, float hy,
              float x, float y, float sx, float sy, float rotation, const TBlendSetup& blend) {
    if (!renderer || clipEmpty) return;
    if (!Finite({hx, hy, x, y, sx, sy, rotation}) || sx == 0 || sy == 0) return;

    // Before turning: the quad with the handle at (x, y); a mirrored axis puts the
    // handle's mirror image there, which is what the renderer's flip does to the picture.
    const double w = double(pixels.width) * std::fabs(sx), h = double(pixels.height) * std::fabs(sy);
    const double pivotX = sx > 0 ? double(sx) * hx : w + double(sx) * hx;
    const double pivotY = sy > 0 ? double(sy) * hy : h + double(sy) * hy;
    const double left = x - pivotX, top = y - pivotY;
    const double angle = std::fmod(double(rotation), 360.0);
    const bool turned = angle != 0 || sx < 0 || sy < 0;
    const double radians = angle * (std::numbers::pi / 180.0);
    const double c = angle == 0 ? 1 : std::cos(radians), s = angle == 0 ? 0 : std::sin(radians);

    double minX = left, maxX = left + w, minY = top, maxY = top + h;
    if (angle != 0) {
        minX = minY = HUGE_VAL;
        maxX = maxY = -HUGE_VAL;
        for (int corner = 0; corner < 4; ++corner) {
            const double u = (corner & 1 ? w : 0) - pivotX, v = (corner & 2 ? h : 0) - pivotY;
            const double cx = x + c * u - s * v, cy = y + s * u + c * v;
            minX = std::min(minX, cx), maxX = std::max(maxX, cx);
            minY = std::min(minY, cy), maxY = std::max(maxY, cy);
        }
    }
    if (!WorthDrawing(minX, minY, maxX, maxY)) return;
    // The mask blend keeps hard edges: a smoothed edge would be partly transparent.
    const bool linear = pixels.linear && !blend.thresholded;

    // Without shared tiles (tests), the renderer copies upright pictures on the memory
    // screen itself, as the reference for ours.
    const bool upright = !turned && sx == 1 && sy == 1 && IsWhole(left) && IsWhole(top);
    if (rasterTarget.pixels && upright && sharedTiles) {
        if (QueueUprightCopy(pixels, cutRgba, left, top, blend)) FinishDrawing();
        return;
    }
    if (rasterTarget.pixels && !upright) {
        // The inverse of the placement: screen point -> texel of the rectangle.
        const double mirrorX = sx < 0 ? w : 0, mirrorY = sy < 0 ? h : 0;
        TRasterMap map;
        map.ux = c / sx, map.uy = s / sx, map.u0 = (pivotX - mirrorX - c * x - s * y) / sx;
        map.vx = -s / sy, map.vy = c / sy, map.v0 = (pivotY - mirrorY + s * x - c * y) / sy;
        const int boxLeft = int(std::max<double>(std::floor(minX), clip.x));
        const int boxTop = int(std::max<double>(std::floor(minY), clip.y));
        const int boxRight = int(std::min<double>(std::ceil(maxX), clip.x + clip.w));
        const int boxBottom = int(std::min<double>(std::ceil(maxY), clip.y + clip.h));
        TRasterSource source = pixels;
        source.thresholded = blend.thresholded;
        source.linear = linear;
        const TRasterPaint paint{uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue),
                                 blend.alphaMod, RasterBlendOf(blend.mode)};
        if (QueueRasterQuad(rasterTarget, {boxLeft, boxTop, boxRight - boxLeft, boxBottom - boxTop}, source,
                            map, paint))
            FinishDrawing();
        return;
    }

    if (w * h > MAX_QUAD_AREA) return;
    SDL_Texture* texture = textureOf();
    if (!texture) return;
    FinishDrawing();
    SDL_SetTextureColorMod(texture, uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue));
    SDL_SetTextureAlphaMod(texture, blend.alphaMod);
    SDL_SetTextureBlendMode(texture, blend.mode);
    UseSampling(texture, linear);
    const SDL_Rect rect{pixels.left, pixels.top, pixels.width, pixels.height};
    const SDL_FRect target{float(left), float(top), float(w), float(h)};
    if (!turned) {
        SDL_RenderCopyF(renderer, texture, &rect, &target);
        return;
    }
    const SDL_FPoint centre{float(pivotX), float(pivotY)};
    const int flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, &rect, &target, angle, &centre, SDL_RendererFlip(flip));
}

} // namespace

// --- render context ----------------------------------------------------------------------

void AttachRenderer(SDL_Renderer* attached, int width, int height, const TRasterTarget* memoryScreen) {
    if (renderer) DetachRenderer();
    renderer = attached;
    rasterTarget = memoryScreen ? *memoryScreen : TRasterTarget{};
    screenWidth = std::max(width, 0);
    screenHeight = std::max(height, 0);
    ++generation;
    state = TDrawState{};
    state.viewW = screenWidth;
    state.viewH = screenHeight;
    ApplyViewport();
}

void DetachRenderer() {
    DiscardRasterQueue(); // the screen they were meant for goes
    // The textures must go while their renderer still exists.
    ReleaseAllImageTextures();
    whiteTexture.reset();
    fontTexture.reset();
    renderer = nullptr;
    rasterTarget = TRasterTarget{};
    screenWidth = screenHeight = 0;
    clipEmpty = true;
}

// Our queued quads go onto the screen before the renderer draws anything else there, and
// after what it already has queued itself.
void FinishDrawing() {
    if (!renderer || RasterQueueEmpty()) return;
    SDL_RenderFlush(renderer);
    DrawRasterQueue();
}

void SetSharedTiles(bool shared) {
    sharedTiles = shared;
}

SDL_Renderer* CurrentRenderer() {
    return renderer;
}
uint64_t RendererGeneration() {
    return generation;
}

// --- drawing state -------------------------------------------------------------------------

void SetColor(int r, int g, int b) {
    state.red = ClampByte(r);
    state.green = ClampByte(g);
    state.blue = ClampByte(b);
}

void GetColor(int& r, int& g, int& b) {
    r = state.red;
    g = state.green;
    b = state.blue;
}

void SetAlpha(float alpha) {
    state.alpha = alpha;
}
float GetAlpha() {
    return state.alpha;
}

void SetBlend(int mode) {
    if (mode >= BLEND_MASK && mode <= BLEND_SHADE) state.blend = mode;
}

int GetBlend() {
    return state.blend;
}
void SetRotation(float degrees) {
    state.rotation = degrees;
}
float GetRotation() {
    return state.rotation;
}

void SetScale(float sx, float sy) {
    state.scaleX = sx;
    state.scaleY = sy;
}

void GetScale(float& sx, float& sy) {
    sx = state.scaleX;
    sy = state.scaleY;
}

void SetViewport(int x, int y, int w, int h) {
    state.viewX = x;
    state.viewY = y;
    state.viewW = w;
    state.viewH = h;
    ApplyViewport();
}

void GetViewport(int& x, int& y, int& w, int& h) {
    x = state.viewX;
    y = state.viewY;
    w = state.viewW;
    h = state.viewH;
}

void SetClearColor(int r, int g, int b) {
    state.clearRed = ClampByte(r);
    state.clearGreen = ClampByte(g);
    state.clearBlue = ClampByte(b);
}

// --- drawing -------------------------------------------------------------------------------

void ClearScreen() {
    if (RecordDraw() || !renderer || clipEmpty) return;
    FinishDrawing();
    // A plain fill rather than SDL_RenderClear, which need not respect the clip rectangle.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, uint8_t(state.clearRed), uint8_t(state.clearGreen),
                           uint8_t(state.clearBlue), 255);
    SDL_RenderFillRect(renderer, &clip);
}

void DrawImage(const TImagePtr& image, float x, float y, int frame) {
    if (RecordDraw()) return; // a benchmark counting the game's draws
    TBlendSetup blend;
    if (!image || frame != 0 || !renderer || !CurrentBlend(blend)) return;
    TRasterSource pixels{image->Pixels().data(), image->Width(), 0, 0, image->Width(), image->Height()};
    pixels.linear = image->Filtered();
    DrawQuad(
        pixels, blend.thresholded ? image->CutPixels().data() : nullptr,
        [&] { return image->Texture(blend.thresholded); }, image->handleX, image->handleY, x, y, state.scaleX,
        state.scaleY, state.rotation, blend);
}

void TileImage(const TImagePtr& image, float x, float y, int frame) {
    if (RecordDraw()) return;
    TBlendSetup blend;
    if (!image || frame != 0 || !renderer || clipEmpty || !CurrentBlend(blend)) return;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    SDL_Texture* texture = image->Texture(blend.thresholded);
    if (!texture) return;

    // The grid runs through (x, y) itself; the handle plays no part in tiling. It is a
    // whole-pixel grid: copies at fractional positions would show seams between them. The
    // offsets of scrolling layers grow without bound, so the first column and row are
    // found by division, not by stepping.
    const int64_t w = image->Width(), h = image->Height();
    const double originX = std::floor(double(x) + 0.5), originY = std::floor(double(y) + 0.5);
    const int64_t startX = clip.x - int64_t(std::fmod(std::fmod(clip.x - originX, double(w)) + w, double(w)));
    const int64_t startY = clip.y - int64_t(std::fmod(std::fmod(clip.y - originY, double(h)) + h, double(h)));

    // On the memory screen the drawers copy the tiles with SDL's blitter, as the renderer
    // would from a texture holding the same RGBA bytes.
    Uint32 format = 0;
    if (rasterTarget.pixels && sharedTiles &&
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_RGBA32) {
        const std::vector<uint8_t>& rgba = blend.thresholded ? image->CutPixels() : image->Pixels();
        TTileBlit tiles(
            rasterTarget, {rgba.data(), int(w), int(h), startX, startY, {clip.x, clip.y, clip.w, clip.h}},
            {uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue), blend.alphaMod, blend.mode});
        if (QueueTileBlit(std::move(tiles))) FinishDrawing();
        return;
    }

    FinishDrawing();
    SDL_SetTextureColorMod(texture, uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue));
    SDL_SetTextureAlphaMod(texture, blend.alphaMod);
    SDL_SetTextureBlendMode(texture, blend.mode);
    UseSampling(texture, false);
    for (int64_t ty = startY; ty < clip.y + clip.h; ty += h) {
        for (int64_t tx = startX; tx < clip.x + clip.w; tx += w) {
            const SDL_Rect target{int(tx), int(ty), int(w), int(h)};
            SDL_RenderCopy(renderer, texture, nullptr, &target);
        }
    }
}

void DrawRect(float x, float y, float w, float h) {
    if (RecordDraw()) return;
    TBlendSetup blend;
    if (!renderer || clipEmpty || w == 0 || h == 0 || !CurrentBlend(blend)) return;
    const float width = w * state.scaleX, height = h * state.scaleY;
    if (!Finite({x, y, width, height, state.rotation}) || width == 0 || height == 0) return;
    if (std::fmod(state.rotation, 360.0f) != 0) {
        const TRasterSource white{WHITE_PIXEL, 1, 0, 0, 1, 1};
        DrawQuad(white, nullptr, WhiteTexture, 0, 0, x, y, width, height, state.rotation, blend);
        return;
    }
    // Unturned rectangles are plain fills: a software renderer clips a stretched texture
    // by clipping its source texels, and a single texel would be clipped away entirely.
    const double left = std::min(double(x), double(x) + width), top = std::min(double(y), double(y) + height);
    const double right = std::max(double(x), double(x) + width),
                 bottom = std::max(double(y), double(y) + height);
    if (!WorthDrawing(left, top, right, bottom)) return;
    FinishDrawing();
    SDL_SetRenderDrawBlendMode(renderer, blend.mode);
    SDL_SetRenderDrawColor(renderer, uint8_t(state.red), uint8_t(state.green), uint8_t(state.blue),
                           blend.alphaMod);
    const SDL_FRect area{float(left), float(top), float(right - left), float(bottom - top)};
    SDL_RenderFillRectF(renderer, &area);
}

void DrawText(const std::string& text, float x, float y) {
    if (RecordDraw()) return;
    TBlendSetup blend;
    if (text.empty() || !renderer || !CurrentBlend(blend)) return;
    const std::vector<uint8_t>& atlas = FontAtlas();
    const bool smooth = state.rotation != 0 || !IsWhole(state.scaleX) || !IsWhole(state.scaleY);
    float pen = 0;
    for (const char c : text) {
        const int glyph = FontGlyphIndex(static_cast<unsigned char>(c));
        if (glyph < 0) continue;
        if (!fontBlank[glyph]) {
            TRasterSource pixels{atlas.data(),
                                 FONT_ATLAS_WIDTH,
                                 glyph % FONT_ATLAS_COLUMNS * FONT_GLYPH_WIDTH,
                                 glyph / FONT_ATLAS_COLUMNS * FONT_GLYPH_HEIGHT,
                                 FONT_GLYPH_WIDTH,
                                 FONT_GLYPH_HEIGHT};
            pixels.linear = smooth;
            DrawQuad(pixels, nullptr, FontTexture, -pen, 0, x, y, state.scaleX, state.scaleY, state.rotation,
                     blend);
        }
        pen += FONT_GLYPH_WIDTH;
    }
}

int TextWidth(const std::string& text) {
    int64_t width = 0;
    for (const char c : text)
        if (FontGlyphIndex(static_cast<unsigned char>(c)) >= 0) width += FONT_GLYPH_WIDTH;
    return int(std::min<int64_t>(width, INT_MAX));
}

int TextHeight(const std::string&) {
    return FONT_GLYPH_HEIGHT;
}

bool ReadBackBuffer(TPixels& out) {
    if (!renderer || screenWidth <= 0 || screenHeight <= 0) return false;
    // A window scaled to the desktop (Alt+Enter) holds more pixels than the picture.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return false;
    FinishDrawing();
    out.width = screenWidth;
    out.height = screenHeight;
    out.rgba.resize(size_t(screenWidth) * screenHeight * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), screenWidth * 4) !=
        0) {
        out = TPixels{};
        return false;
    }
    return true;
}
