#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "ui/features/character/view/tend_tree_views.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class ItemSlot;

// The tree of abilities bound to the tend: the boards of both sides, or the board of the awakening once chosen, the
// learned abilities, and the selected node with what its next level costs.
class TendTreeUI : public Window<TendTreeUI, UIType::FULL> {
 public:
  void SelectTendTreeBtn(const TendRow* row);
  void SelectFirstBtn();
  void FindSelectTendAbility(int32_t tendIndex);
  void SettingTendBoard();
  void InitUI();
  void UpdateResource();
  bool IsLevelUpAwakenStat() const { return tend::AnyAwakenLearned(); }
  const TendRow* SelectTendAbility() const { return _SelectTendAbility; }
  void SelectAwakenTend(int32_t tendGroupType);
  int ActiveRowCount() const { return static_cast<int>(_ActiveRows.size()); }

  // The costs that the next level-up request carries.
  int64_t BaseResourceSeq() const { return _BaseResourceSeq; }
  int64_t SelectResourceSeq() const { return _SelectResourceSeq; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  // The backdrop's embers and the effects of the level-up's result, from the opening to the closing.
  void LoadDefaultResource();
  void ReleaseDefaultResource();

  // The window.
  void SetSelectTendAbility(const TendRow* row);
  void SettingNormalTendBoard();
  void SettingAwakenBoard(int32_t tendGroupType);
  void BindBoard(const std::vector<Ref<TendTreeStatBtn>>& nodes, const std::vector<uint32_t>& groups);
  bool IsAllNormalAbilityLevelUp() const { return tend::AllNormalLearned(); }
  void UpdateTend(int32_t tend);
  void MakeActiveStatList();
  void ClearActiveStatList();
  void SelectDropDownTap(int tap);
  void OrderActiveStats();
  void OnPer100Toggle(bool on);
  void OnClick_SelectCostBtn();
  void SelectSecondCost(size_t entry);
  void UpdateSelectItemText(int32_t index, int64_t count);
  std::vector<Ref<TendTreeStatBtn>> NormalNodes() const;
  std::vector<Ref<TendTreeStatBtn>> SuperNodes() const;

  // The requests (tend_tree_requests.cpp).
  void OnClick_StatLevelupBtn();
  bool CheckCanLevelUp() const;
  void ReqTendAbilityLevelUp(const TendRow& selectTendSlot, int64_t baseNeedItemSeq, int64_t selectNeedItemSeq,
                             int64_t per100ItemSeq);
  void ShowLevelUp(int32_t index);
  void OnClick_AwakenBtn();
  void MakeAwakenSelectList();
  void ReqTendAwaken(int8_t awakenType);
  void OnClick_ResetBtn();
  void ReqResetTendAwaken();
  void ReqEatTendChange(bool tendValue);
  void ShowKeepTend();
  Routine LayerEffect(Ref<CanvasGroup> layer, float delayTime);
  void PlayEffect(int32_t tendIndex);

  BoundList<TendTreeActiveStatView> _TendTreeActiveStatList{this, "ActiveStats", "ui/character/tend_active_row"};
  Control<Toggle> _TotalToggle{this, "TotalToggle"};
  Control<Toggle> _TattooToggle{this, "TattooToggle"};
  Control<Toggle> _PatternToggle{this, "PatternToggle"};
  Control<Toggle> _AwakenToggle{this, "AwakenToggle"};
  Control<SceneObject> _NormalTree{this, "NormalTree"};
  Control<SceneObject> _SuperTree{this, "SuperTree"};
  Control<Image> _TendIcon{this, "TendIcon"};
  Control<Text> _TendPoint{this, "TendPoint"};

  Control<Text> _NextValue{this, "NextValue"};
  Control<SceneObject> _SuccessRate{this, "SuccessRate"};
  Control<Text> _SuccessPer{this, "SuccessPer"};
  Control<SceneObject> _RateItem{this, "RateItem"};
  Control<Toggle> _RateItemToggle{this, "RateItemToggle"};
  Control<SceneObject> _Costs{this, "Costs"};
  Control<Text> _BaseCost{this, "BaseCost"};
  Control<Image> _SecondCostIcon{this, "SecondCostIcon"};
  Control<Text> _SecondCost{this, "SecondCost"};
  Control<SceneObject> _SecondCostChoice{this, "SecondCostChoice"};
  Control<Button> _SecondCostBtn{this, "SecondCostBtn", &TendTreeUI::OnClick_SelectCostBtn};
  Control<SceneObject> _MaxLevel{this, "MaxLevel"};
  Control<Button> _StatLevelupBtn{this, "StatLevelupBtn", &TendTreeUI::OnClick_StatLevelupBtn};
  Control<Button> _AwakenBtn{this, "AwakenBtn", &TendTreeUI::OnClick_AwakenBtn};
  Control<Button> _ResetBtn{this, "ResetBtn", &TendTreeUI::OnClick_ResetBtn};
  Control<Toggle> _KeepTendToggle{this, "KeepTendToggle"};
  Control<SceneObject> _AwakenChoice{this, "AwakenChoice"};
  // The awakened groups of the tend table, one card each; made at the first choice and kept.
  BoundList<TendTreeAwakenSelectView> _AwakenCards{this, "AwakenCards", "ui/character/tend_awaken_card"};
  Control<CanvasGroup> _SuccessLayer{this, "SuccessLayer"};
  Control<CanvasGroup> _FailLayer{this, "FailLayer"};
  // Up from a level-up's tap until its result has shown.
  Control<SceneObject> _BlockScreen{this, "BlockScreen"};
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  SlotEffect _Effect_BG_Inst, _Effect_Success_Inst, _Effect_Fail_Inst;

  const TendRow* _SelectTendAbility = nullptr;
  const TendRow* oldSelectTendAbility = nullptr;
  const TendRow* _NextTendAbilityTable = nullptr;
  // Empty until the first tend value is seen, so that the first one always draws the side.
  std::optional<int32_t> _PreviousTend;
  int64_t _BaseResourceSeq = 0;
  int64_t _SelectResourceSeq = 0;
  int32_t _SelectResourceIndex = 0;
  int64_t _SelectResourceCount = 0;
  int64_t _CheatResourceSeq = 0;
  bool _IsNeedFirstResourceOk = false;
  std::vector<int32_t> _TempSelectResourceIndexs;
  std::vector<int64_t> _TempSelectResourceValues;
  // The learned nodes in the list's order, of which the filter shows some.
  std::vector<int32_t> _ActiveRows;
  int _ActiveTap = -1;
  RoutineHandle tempSuccessEnumerator, tempFailEnumerator;
};

}  // namespace farland
