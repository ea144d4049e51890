// The renderer that drawing goes to. The backends attach a renderer when a graphics mode
// opens and detach it when the mode closes; each attachment gets a new generation number
// so that images know when to rebuild their textures.
#pragma once

#include <cstdint>

struct SDL_Renderer;

// Resets the drawing state to its initial values for a window of this size.
void AttachRenderer(SDL_Renderer* renderer, int width, int height);
void DetachRenderer();
SDL_Renderer* CurrentRenderer();
uint64_t RendererGeneration();
