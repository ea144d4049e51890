// The only clock of the game. Under the headless backend it is a fake clock that advances
// when a frame is presented, so every run is repeatable.
#pragma once

#include <cstdint>

int32_t Millisecs(); // wraps; the game only uses differences
