// The window and 2-D drawing. All coordinates here are real window pixels; the game's
// 1024 x 768 virtual screen is built on top of them in app/VirtualScreen.
//
// The drawing state (colour, alpha, blend mode, rotation, scale, viewport, clear colour)
// is global and persists until changed; opening a graphics mode resets it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TImage;
using TImagePtr = std::shared_ptr<TImage>;

// Load flags of LoadImage.
constexpr int IMAGE_MASKED = 1;   // pure black (0, 0, 0) becomes fully transparent
constexpr int IMAGE_FILTERED = 2; // scaled and rotated drawing is smoothed
constexpr int IMAGE_DEFAULT_FLAGS = IMAGE_MASKED | IMAGE_FILTERED;

// Blend modes. Any other value (0 included) leaves the blending that was last set.
constexpr int BLEND_MASK = 1;  // alpha >= 128 drawn opaque, the rest not at all
constexpr int BLEND_SOLID = 2; // copied, alpha ignored
constexpr int BLEND_ALPHA = 3; // source * a + destination * (1 - a)
constexpr int BLEND_LIGHT = 4; // source * a + destination
constexpr int BLEND_SHADE = 5; // source * destination

struct TDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int hz = 0;
};

// --- window and frame ------------------------------------------------------------------

// Opens a window (depth 0) or full screen at 16/24/32 bits. Closes the previous mode.
// The drawing state takes its initial values; the screen is cleared and presented twice.
// The game draws into the mode's picture (PictureSize); the window has the mode's size.
bool OpenGraphics(int width, int height, int depth, int hz, int flags = 0);
void CloseGraphics();
bool GraphicsOpen();
// The picture's size, in which everything is drawn and the mouse is given.
int GraphicsWidth();
int GraphicsHeight();
// Whether the picture fills a mode of any shape (true, the start) or keeps 4:3 at the
// mode's full height or width, centred between black bars (false).
void SetStretchedPicture(bool stretched);
// The picture a mode of this size gets.
void PictureSize(int modeWidth, int modeHeight, int& width, int& height);
TDisplayMode DesktopMode();
void SetWindowTitle(const std::string& title); // Latin-1
// True once the player asked the window to close (the close button of the window).
bool WindowCloseRequested();

void ClearScreen(); // fills the viewport with the clear colour
// Shows the back buffer. sync -1 paces frames to the hz of the mode, 0 presents at once,
// 1 waits for the display's retrace.
void PresentFrame(int sync = -1);

// --- drawing state ---------------------------------------------------------------------

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetRotation(float degrees); // clockwise on screen
float GetRotation();
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
void SetViewport(int x, int y, int w, int h); // clip rectangle; nothing is drawn outside
void GetViewport(int& x, int& y, int& w, int& h);
void SetClearColor(int r, int g, int b);

// --- drawing ---------------------------------------------------------------------------

// Places the image's handle at (x, y), applying scale and rotation about the handle,
// then colour, alpha and blend mode. Every image has one frame, frame 0.
void DrawImage(const TImagePtr& image, float x, float y, int frame = 0);
// Fills the viewport with copies laid edge to edge on the grid through (x, y).
void TileImage(const TImagePtr& image, float x, float y, int frame = 0);
void DrawRect(float x, float y, float w, float h);
// Text in the built-in 8 x 16 font, top-left corner at (x, y). Only codes 32..127 have
// glyphs; other characters are neither drawn nor counted.
void DrawText(const std::string& text, float x, float y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// --- images ----------------------------------------------------------------------------

// PNG or JPG; null for a missing, unreadable, corrupt or absurdly large picture.
TImagePtr LoadImage(const std::string& path, int flags = IMAGE_DEFAULT_FLAGS);
// An image made from RGBA bytes in memory (width * height * 4), with the load flags.
TImagePtr CreateImage(int width, int height, const uint8_t* rgba, int flags = IMAGE_DEFAULT_FLAGS);
int ImageWidth(const TImagePtr& image);
int ImageHeight(const TImagePtr& image);
void MidHandleImage(const TImagePtr& image); // handle to (width / 2, height / 2)
void SetImageHandle(const TImagePtr& image, float x, float y);
void GetImageHandle(const TImagePtr& image, float& x, float& y);
// RGBA of one pixel as loaded (after masking), packed 0xRRGGBBAA; 0 outside the image.
uint32_t ImagePixel(const TImagePtr& image, int x, int y);

// True when some pixel of A and some pixel of B with alpha >= 128 cover the same screen
// pixel, each placed, rotated and scaled as DrawImage would place it. The drawing state
// is not touched.
bool ImagesCollide(const TImagePtr& a, float ax, float ay, int aFrame, float aRotation, float aScaleX,
                   float aScaleY, const TImagePtr& b, float bx, float by, int bFrame, float bRotation,
                   float bScaleX, float bScaleY);

// --- screenshots -----------------------------------------------------------------------

// Where F12 keeps its pictures (a game path; "Screenshots" until set). F12 in any screen
// writes the frame presented next into a new PNG there, named by date and time.
void SetScreenshotFolder(const std::string& gamePath);
// Writes the last presented frame as a PNG of the window's size.
bool SaveScreenshot(const std::string& path);
// Reads the back buffer as drawn so far (before the present), for pixel tests.
bool ReadBackBuffer(struct TPixels& out);

// --- draw recording (benchmarks) -------------------------------------------------------

// While recording, every drawing operation (ClearScreen, DrawImage, TileImage, DrawRect,
// DrawText) counts one draw and returns without rasterising, so that a benchmark measures
// what the game spends on submitting its draws, not the renderer.
void SetDrawRecording(bool on);
bool DrawRecording();
// Draws submitted while recording, since recording was last switched on.
int64_t RecordedDraws();
