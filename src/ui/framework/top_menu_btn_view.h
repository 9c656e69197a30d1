#pragma once

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"

namespace farland {

// One button of the expanded menu. A locked one is grey, and a tap on it tells what would unlock it.
class TopMenuBtnView : public Component {
 public:
  using Row = TBL::FLM_System::BtnControl;

  TopMenuBtnView();

  void SettingTopMenuBtn(Checked<const Row> row);
  void UpdateView();
  void OnNew(bool value) { _NewObj->SetActive(value); }
  bool IsNewOn() const { return _NewObj->ActiveSelf(); }
  void OnEffect(bool value);
  TBL::MenuBtnType BtnType() const;

  // False, with a line for the player, while the character's level is too low for the row.
  static bool CheckLevel(const Row& row);
  // Colours a button of either menu.
  static void ShowLock(Button& button, bool locked);

 private:
  bool WaitsForQuest() const;
  void OnClick_SelectBtn();

  Control<Button> _SelectBtn;
  Control<SceneObject> _NewObj{this, "New"};
  Control<SceneObject> _EffectParent{this, "Effect"};
  Checked<const Row> _BtnControl;
};

// Shows or hides an element, and fills it with the effect the first time that it shows.
void ShowHeldEffect(SceneObject& holder, const char* effectName, bool shown);

inline constexpr const char* kAttentionEffect = "effect_ui_event_box_particle_01";

}  // namespace farland
