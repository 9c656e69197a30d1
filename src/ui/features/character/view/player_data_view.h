#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"

namespace farland {

// A compact player panel on the stores of the head-up one: name, portrait, level, currencies, experience, HP and MP.
class PlayerDataView : public Component {
 public:
  void UpdateBaseStats();
  // Korean money words, the leading group only: 123456789 is "1억".
  static std::string ConvertToCurrency(int64_t input);

 private:
  void OnStart() override;
  void UpdateLV(int32_t level);
  void UpdateExp(uint64_t exp);
  void UpdateHp(int32_t hp);
  void UpdateMP(int32_t mp);

  Control<ProgressBar> _ViewExp{this, "ViewExp"};
  Control<ProgressBar> _ViewHp{this, "ViewHp"};
  Control<ProgressBar> _ViewMp{this, "ViewMp"};
};

}  // namespace farland
