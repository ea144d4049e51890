// Explosions: one or more emitters of the particle engine started at one point.
#pragma once

#include <string>

// Starts one registered emitter for every name of the comma-separated list at virtual
// position (x, y) in the given direction. Names are taken exactly as written (blanks
// around a comma belong to the names); a name without a loaded emitter profile is skipped
// with a debug-log line.
void SpawnEffects(const std::string& list, float x, float y, float direction);
