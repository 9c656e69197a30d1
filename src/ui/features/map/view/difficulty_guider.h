#pragma once

#include <unordered_map>

#include "engine/scene/geometry.h"
#include "foundation/singleton.h"

namespace farland {

enum class Difficulty { NONE, EASY, NORMAL, HARD };

// How a stage's name shows its difficulty: white, green, yellow, red.
Color DifficultyColor(Difficulty difficulty);

// Rates stages against the combat power of the player's character.
class DifficultyGuider : public SingletonClassWithoutDontDestroy<DifficultyGuider> {
 public:
  // Records nothing before the player's unit is there, or for a stage that recommends no power.
  void Calculate(uint32_t stageIndex);
  // As last calculated.
  Difficulty GetDifficulty(uint32_t stageIndex) const;

  // Colours the world map's areas again.
  static void Refresh();

 private:
  std::unordered_map<uint32_t, Difficulty> difficultyDic;
};

}  // namespace farland
