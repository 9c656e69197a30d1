/*
 * Describes story sequences as linked rows: each step names the next by index, so the chain, not
 * the row order, decides what follows.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_enums.h"

namespace farland::TBL::FLM_Directing {

// One step of a story sequence.
struct Directing {
  uint32_t Index = 0;
  uint32_t RootIndex = 0;
  TBL::DirectingType DirectingType{};
  bool IsBattleStop = false;
  bool IsCharMoveStop = false;
  bool IsUnitMoveStop = false;
  bool IsAutoStop = false;
  bool IsControlPadStop = false;
  uint32_t UnitIndex = 0;
  uint32_t UnitGroupIndex = 0;
  std::string MovieFileName;
  std::string CutImgFileName;
  std::string ScenesObjectName;
  uint32_t MoveTeleportIndex = 0;
  uint32_t TalkIndex = 0;
  bool IsRootSkip = false;
  bool IsFirstRootSkip = false;
  // Looked up as another row's Index. A chain that leads back to an earlier step never reaches 0.
  uint32_t NextIndex = 0;  // 0 ends the sequence.
  // For example, 1500 is one and a half seconds.
  uint32_t NextDelay = 0;  // Milliseconds.
};

struct RootObject : TableRoot<RootObject> {
  static constexpr std::string_view kFileName = "FLM_Directing";

  KeyedList<&FLM_Directing::Directing::Index> Directing;
};

}  // namespace farland::TBL::FLM_Directing
