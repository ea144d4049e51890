// Quads for the memory screen, held until the screen is next needed and then drawn by
// every core at once, each core taking its own bands of rows (see TRasterRows). The
// pixels come out the same as if each quad had been drawn when it was queued, in order,
// on one core: a pixel belongs to one drawer, which applies every quad to it in turn.
//
// What a queued quad reads must stay alive and unchanged until the queue is drawn: the
// drawing code draws the queue before the renderer touches the screen, before the screen
// is read or shown, and before a picture's pixels go away.
#pragma once

#include "platform/detail/SoftwareRaster.h"
#include "platform/detail/TileBlit.h"

// Returns true when the queue is full: the caller draws it (after anything that must lie
// beneath) before queuing more.
[[nodiscard]] bool QueueRasterQuad(const TRasterTarget& target, const TRasterClip& clip,
                                   const TRasterSource& source, const TRasterMap& map,
                                   const TRasterPaint& paint);
// The same for tiles of a picture, which SDL copies (see TTileBlit).
[[nodiscard]] bool QueueTileBlit(TTileBlit tiles);
bool RasterQueueEmpty();
// Draws every queued quad and empties the queue.
void DrawRasterQueue();
// Empties the queue without drawing (the screen it was meant for is going away).
void DiscardRasterQueue();

// How many cores draw the queue: the machine's, up to a few, unless set here (1 draws on
// the calling thread only). Returns the number in use.
int RasterDrawers();
void SetRasterDrawers(int drawers);
