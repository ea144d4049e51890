// The hook of the draw recorder inside the drawing operations.
#pragma once

// Called first thing by every drawing operation: true (and the draw counted) while
// recording, in which case the draw must not go on to the renderer.
bool RecordDraw();
