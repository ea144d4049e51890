// The Park-Miller generator (multiplier 48271 modulo 2^31 - 1) and degree trigonometry.
#pragma once

#include <cstdint>

void SeedRnd(int32_t seed); // low 31 bits; 0 and 2147483647 become 4660
int32_t RndSeed();
double RndDouble();              // [0, 1)
float Rnd(float a, float b);     // [a, b)
int32_t Rand(int32_t a, int32_t b); // [a, b] inclusive, bounds in either order

double SinDeg(double degrees);
double CosDeg(double degrees);
double ACosDeg(double value);
double ATan2Deg(double y, double x);
