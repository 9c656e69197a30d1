#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"

namespace farland {

// The rules of the one store channel that has its own: from level 40 a survey for the players of its closed beta,
// asked once, and no trade market in the top menu. Every other channel has neither.
class MarketContentHelper {
 public:
  MarketContentHelper() = delete;

  static void CheckCBTSurvey(int32_t level);
  // Whether the top menu may show that button.
  static bool CheckCBTButton(TBL::MenuBtnType type);
};

}  // namespace farland
