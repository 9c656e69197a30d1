#include "foundation/random_utility.h"

#include <array>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/scene/engine.h"

namespace farland::Utility {
namespace {

constexpr int kDefaultSeed = 1024;

struct LockedGenerator {
  std::recursive_mutex mutex;
  std::optional<RandomSource> mNetRandom;
};

template <class T>
T Draw(T min, T max) {
  LockedGenerator& generator = EngineLocal<LockedGenerator>();
  const std::scoped_lock lock(generator.mutex);
  if (!generator.mNetRandom) SetRandomSeed(kDefaultSeed);
  return generator.mNetRandom->Range(min, max);
}

}  // namespace

void SetRandomSeed(int iValue) {
  LockedGenerator& generator = EngineLocal<LockedGenerator>();
  const std::scoped_lock lock(generator.mutex);
  generator.mNetRandom = Random() = RandomSource(iValue);
}

float RandomRange(float a1, float a2) { return Draw(a1, a2); }

int RandomRange(int a1, int a2) {
  if (a1 > a2) throw std::invalid_argument("a random range ends before it begins");
  return Draw(a1, a2);
}

Vec3 InsideUnitSphere() {
  constexpr std::array kGrid{-0.1f, -0.2f, -0.3f, -0.4f, -0.5f, -0.6f, -0.7f, -0.8f, -0.9f, -1.f, 0.f,
                             0.1f,  0.2f,  0.3f,  0.4f,  0.5f,  0.6f,  0.7f,  0.8f,  0.9f,  1.f};
  const auto draw = [&] { return kGrid[RandomRange(0, static_cast<int>(kGrid.size()))]; };
  return Vec3{draw(), draw(), draw()};
}

}  // namespace farland::Utility
