// What an image is inside the platform layer. The game only sees TImagePtr and the
// operations of Graphics.h.
//
// The RGBA pixels stay in memory for the image's whole life: textures belong to one
// renderer, and a mode change (new window, new renderer) throws them away, so each image
// rebuilds its textures lazily from the pixels the first time it is drawn on the new
// renderer. Textures are released (with the renderer still alive) when the renderer is
// detached; every living image is on a registry list for that.
#pragma once

#include "platform/Graphics.h"
#include "platform/detail/BitMask.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

struct TTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
using TTexturePtr = std::unique_ptr<SDL_Texture, TTextureDeleter>;

// A static RGBA texture (bytes R, G, B, A per pixel) with the given sampling; null when
// the renderer refuses it.
TTexturePtr CreateRgbaTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba,
                              bool linear);

class TImage {
public:
    // rgba holds width * height * 4 bytes, already masked.
    TImage(int width, int height, std::vector<uint8_t> rgba, int flags);
    ~TImage();
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    int Flags() const { return flags; }
    bool Filtered() const { return (flags & IMAGE_FILTERED) != 0; }
    const std::vector<uint8_t>& Pixels() const { return rgba; }
    // The pixels of the mask blend's copy (see Texture), made on first use and kept.
    const std::vector<uint8_t>& CutPixels();
    const TBitMask& Mask() const { return mask; }

    float handleX = 0;
    float handleY = 0;

    // The texture on the current renderer, built on first use; `thresholded` gives the
    // copy for the mask blend (alpha 0 or 255, cut at 128). Null without a renderer or
    // when the renderer refuses the texture.
    SDL_Texture* Texture(bool thresholded);
    // Destroys the textures; the renderer they belong to must still be alive.
    void ReleaseTextures();

    // The collision mask placed with rotation and scale about the handle, offset from the
    // handle point; built once per transform and cached (the least recently used entry
    // makes room). The pointer stays valid until the next call for a different transform
    // that has to build a new mask and finds the cache full, except that the entry used
    // last is never the one replaced.
    bool PlacedMask(float rotation, float sx, float sy, const TBitMask*& out, int& offsetX, int& offsetY);

private:
    struct TTextureSlot {
        TTexturePtr texture;
        uint64_t generation = 0;
    };
    struct TMaskEntry {
        bool used = false;
        float rotation = 0, sx = 0, sy = 0, handleX = 0, handleY = 0;
        uint64_t lastUse = 0;
        int offsetX = 0, offsetY = 0;
        bool valid = false;
        TBitMask mask;
    };
    static constexpr size_t MASK_CACHE_SIZE = 24;

    int width;
    int height;
    int flags;
    std::vector<uint8_t> rgba;
    TBitMask mask;
    TTextureSlot plain;
    TTextureSlot cut;
    std::vector<uint8_t> cutRgba; // empty until CutPixels() is asked for
    std::unique_ptr<std::array<TMaskEntry, MASK_CACHE_SIZE>> maskCache; // made on first use
    uint64_t maskUseCounter = 0;

    // The registry of living images (intrusive, single-threaded like all drawing).
    TImage* prevImage = nullptr;
    TImage* nextImage = nullptr;
    friend void ReleaseAllImageTextures();
};

// Called by DetachRenderer before the renderer goes away.
void ReleaseAllImageTextures();
// Number of living images; for tests of the registry.
int LivingImageCount();
