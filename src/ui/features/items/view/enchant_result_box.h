#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "protocol/messages/enums.h"
#include "ui/framework/slot_effect.h"

namespace farland {

class ItemSlot;

// The enchant window's box of an attempt's result, on its "ResultPanel": it comes closed, the player taps it open, and
// it tells the window when the result is revealed and when the player has closed it.
class EnchantResultBox : public Component {
 public:
  // The item that the box holds, and its level as shown before the attempt.
  void ShowItem(const std::string& icon, int32_t itemLevel, int32_t itemIndex, std::string levelText);
  void ClearItem();
  // What the item gained from `before` to `after`, or nothing while it is not known.
  void ShowGains(int32_t before, int32_t after, std::optional<int32_t> invokedLevel);
  void ClearGains();

  // Shows it closed over the window; a tap opens it once it is Ready.
  void Prepare(EnchantResult result, int32_t itemLevel);
  void Ready();
  void Hide();

  // The box has opened and shows the result: the window writes it and refreshes.
  Subject<> Revealed;
  // While true the window takes no input.
  Subject<bool> Busy;
  // The player closed it on this result.
  Subject<EnchantResult> Closed;

 private:
  void Open();
  Routine Opening();
  void ShowRevealed();
  void Shake(SceneObject& target, bool result, bool resetAfter);
  void OnClick_Close();
  void SetLevelText(std::string text);
  void SetGains(std::string now, std::string next);

  Control<SceneObject> _ClosedBox{this, "ClosedBox"};
  Control<Button> _Click{this, "ResultClick", &EnchantResultBox::Open};
  Control<Button> _Close{this, "ResultClose", &EnchantResultBox::OnClick_Close};
  Control<SceneObject> _RevealPanel{this, "RevealPanel"};
  Control<SceneObject> _BoxWaiting{this, "BoxWaiting"};
  Control<SceneObject> _BoxOpening{this, "BoxOpening"};
  Control<SceneObject> _BoxOpeningFail{this, "BoxOpeningFail"};
  Control<SceneObject> _RevealSuccess{this, "RevealSuccess"};
  Control<SceneObject> _RevealFail{this, "RevealFail"};
  Control<SceneObject> _RevealDestroy{this, "RevealDestroy"};
  Control<SceneObject> _BoxShake{this, "BoxShake"};
  Control<SceneObject> _ResultSlotGlow{this, "ResultSlotGlow"};
  Control<ItemSlot> _ResultSlot{this, "ResultSlot"};
  Control<Text> _ResultLevel{this, "ResultLevel"};
  Control<Text> _TouchText{this, "TouchText"};
  Control<SceneObject> _ResultGains{this, "ResultGains"};
  Control<Text> _ResultNow{this, "ResultNow"};
  Control<Text> _ResultNext{this, "ResultNext"};

  EnchantResult _Result = EnchantResult::None;
  int32_t _ItemLevel = 0;
  SlotEffect _ClosedBoxEffect;
  RoutineHandle _Opening;

  // How the box shakes while it opens, and at a revealed success or destruction.
  float ShakeDuring = 0.5f, ShakeStrength = 1, ShakeRandomnless = 90;
  int ShakeVibrato = 10, ShakeLoop = 5;
  float ShakeDuring_Result = 0.5f, ShakeStrength_Result = 1, ShakeRandomnless_Result = 90;
  int ShakeVibrato_Result = 10, ShakeLoop_Result = 5;
};

}  // namespace farland
