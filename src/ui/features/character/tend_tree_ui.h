/*
 * Holds the state of a full-screen window and ties it to its layout. The member initializers bind
 * each control to a layout object by name, and some buttons to their click handler as well. The
 * selected table row, the costs of its next level and the handles of the running effects live in
 * plain members that the private methods share. Other code reads the selection and the costs
 * through small const accessors. These start out null or zero, so a reader has to allow for a
 * window in which nothing has been selected yet.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "ui/features/character/tend_tree_views.h"
#include "ui/framework/window.h"

namespace farland {

class Button;
class CanvasGroup;
class ItemSlot;
class ScrollView;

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
  bool IsLevelUpAwakenStat() const;
  // Null until a node is selected, as the member starts out null, so test it before reading the
  // row.
  const TendRow* SelectTendAbility() const { return _SelectTendAbility; }
  void SelectAwakenTend(int32_t tendGroupType);
  int ActiveRowCount() const { return static_cast<int>(_TendTreeActiveStatList.size()); }

  // The costs that the next level-up request carries.
  int64_t BaseResourceSeq() const { return _BaseResourceSeq; }
  int64_t SelectResourceSeq() const { return _SelectResourceSeq; }

 private:
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;

  // The window.
  void SetSelectTendAbility(const TendRow* row);
  void SettingNormalTendBoard();
  void SettingAwakenBoard(int32_t tendGroupType);
  void BindBoard(const std::vector<Ref<TendTreeStatBtn>>& nodes, const std::vector<uint32_t>& groups);
  bool IsAllNormalAbilityLevelUp() const;
  void UpdateTend(int32_t tend);
  void MakeActiveStatList();
  void ClearActiveStatList();
  void SelectDropDownTap(int tap);
  void OnPer100Toggle(bool on);
  void OnClick_SelectCostBtn();
  void SelectSecondCost(size_t entry);
  void UpdateSelectItemText(int32_t index, int64_t count);
  // Returned by value, so the caller may reorder or shorten the list; its elements are references,
  // and the nodes behind them are shared.
  std::vector<Ref<TendTreeStatBtn>> NormalNodes() const;
  std::vector<Ref<TendTreeStatBtn>> SuperNodes() const;

  // The requests (tend_tree_requests.cpp).
  void OnClick_StatLevelupBtn();
  bool CheckCanLevelUp() const;
  // Takes the row by reference, while the selection is a pointer that can be null, so check it
  // before passing it on. The three sequence numbers share one type, and the compiler does not
  // catch a swap of the base cost, the second cost and the rate item.
  void ReqTendAbilityLevelUp(const TendRow& selectTendSlot, int64_t baseNeedItemSeq, int64_t selectNeedItemSeq,
                             int64_t per100ItemSeq);
  void ShowLevelUp(int32_t index);
  void OnClick_AwakenBtn();
  void MakeAwakenSelectList();
  void ReqTendAwaken(int8_t awakenType);
  void OnClick_ResetBtn();
  void ReqResetTendAwaken();
  void OnMinusTendToggle(bool on);
  void ShowKeepTend();
  // The layer comes as a Ref by value, because a coroutine keeps its own copy of value parameters
  // while it is suspended; a reference parameter could dangle once the caller has returned.
  Routine LayerEffect(Ref<CanvasGroup> layer, float delayTime);
  void PlayEffect(int32_t tendIndex);

  // The string is the name of the layout object, not of the member, and the two often differ.
  // Rename an object in the layout and its string here has to change with it.
  Control<SceneObject> _ActiveStatContent{this, "ActiveStats"};
  Control<SceneObject> _EmptyActiveStatNotice{this, "NoActiveStats"};
  Control<Toggle> _TotalToggle{this, "TotalToggle"};
  Control<Toggle> _TattooToggle{this, "TattooToggle"};
  Control<Toggle> _PatternToggle{this, "PatternToggle"};
  Control<Toggle> _AwakenToggle{this, "AwakenToggle"};
  Control<SceneObject> _NormalTreeObj{this, "NormalTree"};
  Control<SceneObject> _SuperTreeObj{this, "SuperTree"};
  Control<SceneObject> _NormalPatternNodes{this, "PatternNodes"};
  Control<SceneObject> _NormalTattooNodes{this, "TattooNodes"};
  Control<SceneObject> _SuperNodes{this, "SuperNodes"};
  Control<SceneObject> _TendBoardPattern{this, "PatternLearned"};
  Control<SceneObject> _TendBoardPatternBg{this, "PatternUnlearned"};
  Control<SceneObject> _TendBoardTattoo{this, "TattooLearned"};
  Control<SceneObject> _TendBoardTattooBg{this, "TattooUnlearned"};
  Control<SceneObject> _TendBoardNormalPatternObj{this, "PatternNow"};
  Control<SceneObject> _TendBoardNormalTattooObj{this, "TattooNow"};
  Control<Image> _TendBoardSuperNowBg{this, "SuperBg"};
  Control<Text> _SuperTitle{this, "SuperTitle"};
  Control<Image> _TendIcon{this, "TendIcon"};
  Control<Text> _TendPoint{this, "TendPoint"};
  Control<Text> _ResourceText_1{this, "OrdealCount"};
  Control<Text> _ResourceText_2{this, "PkCoinCount"};

  Control<SceneObject> _DescBgObj{this, "NodeDetail"};
  Control<Text> _SelectStatSlotName{this, "NodeName"};
  Control<Text> _SelectStatTitle{this, "NodeAbility"};
  Control<Text> _NowStatPoint{this, "NowValue"};
  Control<Text> _NextStatPoint{this, "NextValue"};
  Control<SceneObject> _SuccessPerObj{this, "SuccessRate"};
  Control<Text> _SuccessPer{this, "SuccessPer"};
  Control<SceneObject> _Per100Obj{this, "RateItem"};
  Control<SceneObject> _NoHavePer100Obj{this, "NoRateItem"};
  Control<ItemSlot> _Per100ItemSlot{this, "RateItemSlot"};
  Control<Text> _Per100ItemName{this, "RateItemName"};
  Control<Text> _Per100ItemDesc{this, "RateItemDesc"};
  Control<Toggle> _Per100Toggle{this, "RateItemToggle"};
  Control<SceneObject> _CostObj{this, "Costs"};
  Control<Image> _NeedCostIcon{this, "BaseCostIcon"};
  Control<Text> _NextNeedCost{this, "BaseCost"};
  Control<Image> _SelectCostIcon{this, "SecondCostIcon"};
  Control<Text> _SelectCost{this, "SecondCost"};
  Control<SceneObject> _SelectCostTitle{this, "SecondCostChoice"};
  // The third argument is the click handler, so a click reaches this method without a separate
  // subscription.
  Control<Button> _SelectCostBtn{this, "SecondCostBtn", &TendTreeUI::OnClick_SelectCostBtn};
  Control<SceneObject> _MaxLevelObj{this, "MaxLevel"};
  Control<Button> _StatLevelupBtn{this, "StatLevelupBtn", &TendTreeUI::OnClick_StatLevelupBtn};
  Control<Button> _AwakenBtn{this, "AwakenBtn", &TendTreeUI::OnClick_AwakenBtn};
  Control<Button> _ResetBtn{this, "ResetBtn", &TendTreeUI::OnClick_ResetBtn};
  Control<SceneObject> _MinusTendObj{this, "KeepTend"};
  Control<Toggle> _MinusTendToggle{this, "KeepTendToggle"};
  Control<SceneObject> _SuperTendSelectObj{this, "AwakenChoice"};
  Control<SceneObject> _SuperTendSelectContent{this, "AwakenCards"};
  Control<Button> _SuperTendCancelBtn{this, "AwakenCancel"};
  Control<CanvasGroup> _SuccessLayer{this, "SuccessLayer"};
  Control<CanvasGroup> _FailLayer{this, "FailLayer"};

  // Plain pointers to const rows: the window neither owns nor changes them, and they are valid
  // only as long as the rows themselves stay in memory.
  const TendRow* _SelectTendAbility = nullptr;
  const TendRow* oldSelectTendAbility = nullptr;
  const TendRow* _NextTendAbilityTable = nullptr;
  // Empty until the first tend value is seen, so that the first one always draws the side.
  std::optional<int32_t> _PreviousTend;
  int64_t _BaseResourceSeq = 0;
  int64_t _SelectResourceSeq = 0;
  // An index is 32 bits wide and a sequence number 64, so storing a Seq in an index member could
  // cut it short.
  int32_t _SelectResourceIndex = 0;
  int64_t _SelectResourceCount = 0;
  int64_t _CheatResourceSeq = 0;
  bool _IsNeedFirstResourceOk = false;
  std::vector<int32_t> _TempSelectResourceIndexs;
  std::vector<int64_t> _TempSelectResourceValues;
  std::vector<Ref<TendTreeActiveStatView>> _TendTreeActiveStatList;
  // One handle for each effect, so that either can be stopped without touching the other.
  RoutineHandle tempSuccessEnumerator, tempFailEnumerator;
};

}  // namespace farland
