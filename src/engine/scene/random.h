#pragma once

#include <cstdint>
#include <random>

namespace farland {

// Gives the same numbers for the same seed on every platform, which the standard distributions do not promise.
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 0) : _Generator(seed) {}

  // From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return static_cast<int>(min + static_cast<int64_t>(Next() * static_cast<uint64_t>(int64_t{max} - min) >> 32));
  }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // In [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) / (1 << 24); }
  uint32_t Next() { return static_cast<uint32_t>(_Generator()); }

 private:
  std::mt19937 _Generator;
};

// The engine's source, seeded by its options.
RandomSource& Random();

}  // namespace farland
