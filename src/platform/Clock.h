// The only clock of the game. Under the headless backend it is a fake clock that advances
// when a frame is presented, so every run is repeatable.
#pragma once

#include <cstdint>

int32_t Millisecs(); // wraps; the game only uses differences
// A seed for the random numbers at start: the wall clock in the window, so that two starts
// do not share a sequence; the fake clock under the headless backend, so that a run repeats.
int32_t StartSeed();
