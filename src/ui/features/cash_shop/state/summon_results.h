#pragma once

#include <cstdint>
#include <vector>

namespace farland {

// What a summoned index is: a polymorph, a pet, or anything else, which shows as an item.
enum class SummonKind { NONE, POLY, PET, ENCHANT, MAX };

// One line of a summon result notice.
struct SummonResult {
  int32_t Index = 0;
  int32_t AddCount = 1;
};

// A summon's results, as a summon notice tells them.
struct SummonResultsTold {
  SummonKind Kind = SummonKind::NONE;
  // How far the ceiling's count rose, from where it stood before.
  int32_t CeilingRise = 0;
  std::vector<SummonResult> Results;
  uint32_t GachaIndex = 0;
};

}  // namespace farland
