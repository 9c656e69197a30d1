#pragma once

#include <utility>

#include "engine/scene/geometry.h"
#include "engine/scene/random.h"

// These draw from a sequence of their own, which starts from the seed 1024 unless one was set.
namespace farland::Utility {

// Seeds the engine's source too.
void SetRandomSeed(int iValue);
float RandomRange(float a1, float a2);
// Up to but not including a2. Throws std::invalid_argument when a1 is greater.
int RandomRange(int a1, int a2);
// In spite of its name, a point of the cube from -1 to 1, on a grid of tenths.
Vec3 InsideUnitSphere();

// Draws from the engine's source.
template <class List>
void Shuffle(List& list) {
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) std::swap(list[i], list[Random().Range(i, count)]);
}

}  // namespace farland::Utility
