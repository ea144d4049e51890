// Heap allocations made by the benchmark program, counted by its own replacement of the
// global operator new (AllocationCount.cpp). Only the benchmarks link it: the game never
// pays for the count.
#pragma once

#include <cstdint>

// Allocations through operator new (every form) since the program started.
int64_t HeapAllocations();
