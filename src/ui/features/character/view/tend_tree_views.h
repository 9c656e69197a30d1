#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "ui/features/character/state/tend_facts.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

namespace TBL::FLM_TendAbility {
struct TendAbility;
struct TendAbilityInfo;
}  // namespace TBL::FLM_TendAbility

using TendRow = TBL::FLM_TendAbility::TendAbility;

// One node of a tend board.
class TendTreeStatBtn : public Component {
 public:
  // Binds the row of that group and level; a row that does not exist leaves the node unbound.
  void SettingTendTreeStatBtn(uint32_t group, uint32_t level);
  void UpdateView();
  void OnSelected(bool value);
  void OnEffect();
  // The burst of a level-up, while it shows.
  Ref<SceneObject> LevelUpBurst() const { return _EffectInst.Instance(); }
  const TendRow* Row() const { return _TendAbilityTable; }
  static uint32_t GetTendAbilityMaxCount(const TendRow& row) { return tend::MaxLevel(row); }
  // The gauge under the node, shown once it is learned.
  void SetLine();

 private:
  void OnStart() override;
  void OnActived(bool value);
  void OnDisabled(bool value);
  void OffEffect();

  Control<Button> _StatBtn{this, "StatBtn"};
  Control<Image> _StatIcon{this, "StatIcon"};
  Control<Image> _NodeBg{this, "NodeBg"};
  Control<Image> _ActiveRing{this, "ActiveRing"};
  Control<Text> _StatLevel{this, "StatLevel"};
  Control<SceneObject> _Selected{this, "Selected"};
  Control<SceneObject> _LevelUpEffect{this, "LevelUpEffect"};
  SlotEffect _EffectInst;
  Control<Image> _Line{this, "Line"};
  const TendRow* _TendAbilityTable = nullptr;
  Subscription _OffEffect;
};

// One learned ability in the list beside the boards.
// Where a learned node stands in the list of what the tree gives: what counts first, awaken before normal, kindness
// before wicked, then by index, as text.
std::string ActiveStatOrder(const TendRow& row, bool active);

class TendTreeActiveStatView : public Component {
 public:
  void SettingView(int32_t tendIndex);
  void UpdateView();
  bool IsActiveStat() const { return isActiveStat; }
  const TendRow* Row() const { return _TendAbility; }

 private:
  void SetActiveStat(bool value);

  Control<Text> _StatTitle{this, "StatTitle"};
  Control<Text> _StatPoint{this, "StatPoint"};
  const TendRow* _TendAbility = nullptr;
  bool isActiveStat = false;
};

// One ability of an awaken board at its highest level.
class TendTreeAwakenHelpView : public Component {
 public:
  void SettingView(uint32_t group);

 private:
  Control<Image> _BuffIcon{this, "BuffIcon"};
  Control<Text> _BuffName{this, "BuffName"};
  Control<Text> _BuffDesc{this, "BuffDesc"};
};

// One kind of awakening to choose, with the abilities that its board holds.
class TendTreeAwakenSelectView : public Component {
 public:
  void SettingView(const TBL::FLM_TendAbility::TendAbilityInfo& info);
  void InitView();

 private:
  void OnStart() override;
  void OnHelp(bool on);

  Control<Image> _Symbol{this, "Symbol"};
  Control<Toggle> _HelpToggle{this, "HelpToggle"};
  Control<SceneObject> _Help{this, "Help"};
  BoundList<TendTreeAwakenHelpView> _HelpLines{this, "HelpLines", "ui/character/tend_awaken_line"};
  int32_t _TendGroupType = 0;
};

}  // namespace farland
