// The renderer that drawing goes to. The backends attach a renderer when a graphics mode
// opens and detach it when the mode closes; each attachment gets a new generation number
// so that images know when to rebuild their textures.
#pragma once

#include <cstdint>

struct SDL_Renderer;
struct TRasterTarget;

// Resets the drawing state to its initial values for a window of this size. A screen
// that lies in memory (the headless one) is also handed over as `memoryScreen`: texture
// quads are then drawn into it by our own rasteriser, in order with the renderer's
// other operations (and held back until the screen is next needed, see FinishDrawing).
void AttachRenderer(SDL_Renderer* renderer, int width, int height,
                    const TRasterTarget* memoryScreen = nullptr);
void DetachRenderer();
// Completes every drawing operation so far on the screen (the memory screen may hold
// some back to draw them together); the backend calls it before showing or reading it.
void FinishDrawing();
// For the tests: tiles on the memory screen are copied by the drawers (true, the
// default) or by the renderer, one after another.
void SetSharedTiles(bool shared);
SDL_Renderer* CurrentRenderer();
uint64_t RendererGeneration();
