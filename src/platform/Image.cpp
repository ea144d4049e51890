// Images: pixels in memory, textures per renderer, the load and query operations.
#include "platform/detail/Image.h"

#include "platform/Diagnostics.h"
#include "platform/ImageFiles.h"
#include "platform/detail/RenderContext.h"

#include <SDL.h>

#include <cmath>
#include <utility>

namespace {
// firstImage heads an intrusive doubly linked list of every live TImage, which
// ReleaseAllImageTextures walks. livingImages counts constructions minus destructions.
TImage* firstImage = nullptr;
int livingImages = 0;

// Black pixels become fully transparent; the colour stays black.
void ApplyMask(std::vector<uint8_t>& rgba) {
    // The bound i + 3 < size ignores a trailing partial pixel. A pixel matches on (0,0,0) whatever
    // its alpha.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
}

// The mask blend's copy: alpha cut at 128 to 0 or 255.
std::vector<uint8_t> CutCopy(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> copy = rgba;
    // For example, alpha 127 becomes 0 and alpha 128 becomes 255.
    for (size_t i = 3; i < copy.size(); i += 4) copy[i] = copy[i] >= 128 ? 255 : 0;
    return copy;
}

bool SizeAcceptable(int width, int height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE;
}

// The mask is applied before construction, so the alpha mask and both textures are built from the
// masked pixels.
TImagePtr MakeImage(int width, int height, std::vector<uint8_t> rgba, int flags) {
    if (flags & IMAGE_MASKED) ApplyMask(rgba);
    return std::make_shared<TImage>(width, height, std::move(rgba), flags);
}
} // namespace

void TTextureDeleter::operator()(SDL_Texture* texture) const {
    if (texture) SDL_DestroyTexture(texture);
}

TTexturePtr CreateRgbaTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba,
                              bool linear) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    TTexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        DebugLog("Texture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " refused: " + SDL_GetError());
        return nullptr;
    }
    if (SDL_UpdateTexture(texture.get(), nullptr, rgba, width * 4) != 0) {
        DebugLog(std::string("Texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

TImage::TImage(int width, int height, std::vector<uint8_t> pixels, int flags)
    : width(width), height(height), flags(flags), rgba(std::move(pixels)) {
    BuildAlphaMask(rgba.data(), width, height, mask);
    // Each new image is pushed at the head of the list.
    nextImage = firstImage;
    if (firstImage) firstImage->prevImage = this;
    firstImage = this;
    ++livingImages;
}

TImage::~TImage() {
    // Quads of this picture still waiting for the screen are drawn while its pixels exist.
    FinishDrawing();
    ReleaseTextures();
    // Unlinks in O(1); a null prevImage means this image is the head.
    if (prevImage)
        prevImage->nextImage = nextImage;
    else
        firstImage = nextImage;
    if (nextImage) nextImage->prevImage = prevImage;
    --livingImages;
}

// Builds each slot lazily, once per renderer generation. The generation is stored before creation,
// so a failed creation returns nullptr and is not retried until the renderer changes. The result
// is also nullptr when there is no current renderer.
SDL_Texture* TImage::Texture(bool thresholded) {
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer) return nullptr;
    TTextureSlot& slot = thresholded ? cut : plain;
    const uint64_t generation = RendererGeneration();
    if (slot.generation != generation) {
        // A texture of an earlier renderer died with it; never hand it back to SDL.
        (void)slot.texture.release();
        slot.generation = generation;
        if (thresholded) {
            // The kept copy if the tiles made one; otherwise one for the texture alone.
            slot.texture = CreateRgbaTexture(
                renderer, width, height, cutRgba.empty() ? CutCopy(rgba).data() : cutRgba.data(), Filtered());
        } else {
            slot.texture = CreateRgbaTexture(renderer, width, height, rgba.data(), Filtered());
        }
    }
    return slot.texture.get();
}

const std::vector<uint8_t>& TImage::CutPixels() {
    // Cached, so a later Texture(true) uploads this copy instead of making another.
    if (cutRgba.empty()) cutRgba = CutCopy(rgba);
    return cutRgba;
}

void TImage::ReleaseTextures() {
    // A texture is destroyed only when it belongs to the current renderer and one exists.
    // Otherwise only the handle is dropped. Resetting generation to 0 makes the next Texture call
    // rebuild the slot, unless RendererGeneration reports 0.
    for (TTextureSlot* slot : {&plain, &cut}) {
        if (slot->generation == RendererGeneration() && CurrentRenderer())
            slot->texture.reset();
        else
            (void)slot->texture.release();
        slot->generation = 0;
    }
}

void ReleaseAllImageTextures() {
    for (TImage* image = firstImage; image; image = image->nextImage) image->ReleaseTextures();
}

int LivingImageCount() {
    return livingImages;
}

TImagePtr LoadImage(const std::string& path, int flags) {
    TPixels pixels;
    if (!DecodeImageFile(path, pixels)) {
        DebugLog("LoadImage: cannot read picture " + path);
        return nullptr;
    }
    // The decoder's result is checked again here, so a size/length mismatch is refused instead of
    // being read out of bounds.
    if (!SizeAcceptable(pixels.width, pixels.height) ||
        pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4) {
        DebugLog("LoadImage: unusable picture size in " + path);
        return nullptr;
    }
    return MakeImage(pixels.width, pixels.height, std::move(pixels.rgba), flags);
}

TImagePtr CreateImage(int width, int height, const uint8_t* rgba, int flags) {
    if (!rgba || !SizeAcceptable(width, height)) {
        DebugLog("CreateImage: refused " + std::to_string(width) + " x " + std::to_string(height));
        return nullptr;
    }
    // Copies exactly width * height * 4 bytes, so the caller's buffer must hold at least that
    // many.
    return MakeImage(width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4), flags);
}

int ImageWidth(const TImagePtr& image) {
    return image ? image->Width() : 0;
}
int ImageHeight(const TImagePtr& image) {
    return image ? image->Height() : 0;
}

void MidHandleImage(const TImagePtr& image) {
    if (!image) return;
    // For a 33 x 20 image the handle becomes (16.5, 10).
    image->handleX = float(image->Width()) / 2;
    image->handleY = float(image->Height()) / 2;
}

void SetImageHandle(const TImagePtr& image, float x, float y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}

void GetImageHandle(const TImagePtr& image, float& x, float& y) {
    x = image ? image->handleX : 0;
    y = image ? image->handleY : 0;
}

// Returns the pixel packed as 0xRRGGBBAA from the stored, possibly masked, pixels. A null image or
// an out-of-range point returns 0, the same value as a transparent black pixel.
uint32_t ImagePixel(const TImagePtr& image, int x, int y) {
    if (!image || x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) return 0;
    const uint8_t* p = image->Pixels().data() + (size_t(y) * image->Width() + x) * 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
