// Two-dimensional Perlin noise: the improved gradient noise with its fixed permutation, so every run
// and every machine gives the same field. Smooth, 0.5 on the integer lattice, about 0..1 elsewhere
// (it may step a hair outside); repeats every 256 units on each axis.
#pragma once

namespace engine::Mathf {

float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
