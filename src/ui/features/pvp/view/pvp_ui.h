/*
 * Declares a window that listens to the managers holding history, mails and rankings and fills its
 * lists from them. Their signals and the taps on controls both end in private handlers, tied in
 * through the member pointers given to the controls or in ConfigureExtraObservers.
 * _selectPvpHistory links the parts of the history: a tap sets it, the one-second count reads it,
 * and revenge acts on it. ShowPanel switches between the five panels and resets the two ranking
 * fields when the new panel is not a ranking. Clocks start in OnMessageStart, while OnOpened and
 * OnClosed set up and clear what is shown.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/party/state/rank_reset.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_rows.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class PvpEmotionView;
class PvpHistoryItemListView;
class PvpPerformanceView;
class PvpRewardItemListView;
class RankingItemView;

// The PvP window (ui/windows/pvp.xml): the history of kills and deaths with a detail panel for revenge and bounties,
// the PvP reward mails, the wanted, sheriff and PvP kill rankings, the taunt settings, and outside the window the
// prison button with its escape and end popups. The history and the mails are followed also while it is closed.
class PvpUI : public Window<PvpUI, UIType::FULL> {
 public:
  // All, Kill and Death are what the filter toggles pass on. Max filters nothing, since the row
  // test treats it like All.
  enum class FilterType { All, Kill, Death, Max };

  // The entry whose detail is open, or none.
  const Shared<PvpHistoryInfo>& SelectPvpHistory() const { return _selectPvpHistory; }
  // Null closes the detail panel. An entry marks its row, fills the panel and asks the server for
  // the lost items; there is no test for an unchanged value, so setting the same entry again sends
  // the request again.
  void SetSelectPvpHistory(Shared<PvpHistoryInfo> value);
  // Rows on show after the filter, not entries in the store: with 2 kills and 3 deaths kept, the
  // Kill filter gives 2.
  int HistoryRowCount() const { return _PvpHistoryItemViewList.Count(); }
  int RewardRowCount() const { return _PvpRewardItemViewList.Count(); }
  // Max means that no ranking is built, as after closing or on the history tab.
  RankingTapType NowRankingTapType() const { return _NowRankingTapType; }
  int64_t WantedMoney() const { return _wantedMoney; }
  int64_t NeedPrisonItemCount() const { return _needPrisonItemCount; }

  // Takes seconds. Zero or less ends the revenge, which turns the revenge and bounty buttons off
  // and closes an open cost question. Without a selected entry it does nothing.
  void SetDetailPvpHistoryTime(double sec);
  // Sets the mark whatever the state of the window; signals from the mail store go through
  // CheckNewPvpReward, which passes a value on while the window is open.
  void OnNewPvpReward(bool value);
  void CheckNewPvpReward(bool value);
  // The ranking of that kind from the ranking store.
  void MakeRankingList(RankingTapType tab);
  // The answer of the count keypad.
  void SetWantedMoney(int64_t count);

 private:
  void ConfigureExtraObservers() override;
  // Looks up _strEndRevenge before starting the clocks, because the count writes that text once
  // the time is over.
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;

  // -- History (pvp_ui.cpp)
  void ShowPanel(const Ref<SceneObject>& panel, bool ranking);
  void OnValueChanged_PvpHistoryToggle();
  void OnValueChanged_AllToggle();
  void OnValueChanged_KillToggle();
  void OnValueChanged_DieToggle();
  // Starts the list anew under a given filter, whereas ShowHistory refills it under the filter
  // already chosen when an entry comes or goes.
  void MakePvpHistoryList(FilterType filter);
  // Neither this nor RemovePvpHistory uses the entry passed in; the whole list is taken from the
  // store again, which keeps it newest first.
  void AddPvpHistory(const Shared<PvpHistoryInfo>& info);
  void RemovePvpHistory(const Shared<PvpHistoryInfo>& info);
  void ShowHistory();
  void ClearList();
  void OpenDetailPvpHistory(const PvpHistoryInfo& info);
  void CountDetailPvpHistoryTime();
  // The type is the entry's PVP_HISTORY_TYPE as a number. It is not sent; it tells the answer on
  // which side the taunt button goes.
  void ReqLossDetailItem(int32_t seq, int16_t type);
  void PlayEmotion(int32_t index);
  void OnClick_RevengeBtn();
  void OnClick_DetailCloseBtn();
  // Both info buttons open the same box, since an entry has one taunt, whose text and emoticon the
  // detail answer has already put there.
  void OnClick_AtkTauntInfoBtn() { _TauntMsgObj->SetActive(true); }
  void OnClick_DieTauntInfoBtn() { _TauntMsgObj->SetActive(true); }
  void OnClick_CloseTauntMsgBtn() { _TauntMsgObj->SetActive(false); }

  // -- Bounties and rankings (pvp_ui_ranking.cpp)
  void OnClick_WantedBtn();
  void OnClick_EnterWantedMoneyBtn();
  void OnClick_DoWantedBtn();
  void OnClick_WantedCloseBtn();
  void ReqWanted(int32_t historySeq, int32_t prize);
  void OnValueChanged_WantedToggle();
  void OnValueChanged_SheriffToggle();
  void OnValueChanged_PvpRankingToggle();
  void MakeSubTapList(RankingTapType tab);
  void SelectSubTap(TBL::RankMainTabType main, TBL::RankSubTabType sub);
  void ChangeMyViewHaveScrollView(bool isHave);
  void SetRemainTime();
  void CheckRankUpdate();

  // -- Prison (pvp_ui_prison.cpp)
  void CheckPrison(bool value);
  void SettingEscapePrisonWindow();
  // The one-second clock calls this while the scene says that the player is in prison.
  void CheckPrisonTime();
  void ShowParolePrice();
  void OpenPrisonEnd();
  void OnClick_PrisonEscapeOpenBtn();
  void OnClick_PrisonEscapeCancelBtn();
  void OnClick_PrisonEscapeBtn();
  void OnClick_PrisonEndBtn();

  // -- Taunts (pvp_ui_taunt.cpp)
  void OnClick_PvpMessgeEditBtn();
  void OnClick_ClosePvpMsgBtn();
  void OnValueChanged_ToggleKillSetting();
  void OnValueChanged_ToggleDieSetting();
  void MakeTauntPage(bool kill);
  void FollowTauntTaps();
  void UpdateKillMsg();
  void UpdateDieMsg();
  void SelectKillEmotion(int32_t index);
  void SelectDieEmotion(int32_t index);
  void SelectKillPerformance(int32_t index);
  void SelectDiePerformance(int32_t index);
  void OnValueChanged_KillCheckbox();
  void OnValueChanged_DieCheckbox();
  // Gets the text when editing ends, not at each keystroke.
  void KillEditInput(const std::string& text);
  void DieEditInput(const std::string& text);

  // -- Reward mails (pvp_ui_reward.cpp)
  void OnValueChanged_PvpRewardToggle();
  void MakePvpRewardList();
  // Called with each mail added to the mail store. Its kind is not tested before this point, and
  // the window may be closed.
  void AddPvpReward(const Shared<MailDataInfo>& info);
  void RemovePvpReward(const Shared<MailDataInfo>& info);
  void GetTotalPvpReward();
  void CheckGetRewardBtn(int count);
  void SettingMonthPvpReward();
  void OnClick_GetRewardBtn();

  // History.
  Shared<PvpHistoryInfo> _selectPvpHistory;
  // Kept so that an entry arriving later is shown under the filter in use.
  FilterType _HistoryFilter = FilterType::All;
  std::string _strEndRevenge;
  // Made on opening if it is not there yet and dropped on closing, so the effect does not run
  // behind a closed window.
  SlotEffect _Effect_BG_Inst;
  SlotEffect _emotionInst;

  // Rankings. The shown tab is the one whose list a late answer may show.
  RankingTapType _NowRankingTapType = RankingTapType::Max;
  RankingTapType _ShownTab = RankingTapType::Max;
  TBL::RankSubTabType _NowSubRankingTapType = TBL::RankSubTabType_None;
  RankResetCountdown _PvpCountdown{TBL::RankCondtionType_PvPKill};
  RankResetCountdown _SheriffCountdown{TBL::RankCondtionType_Police};
  bool _timeSetOk = false;
  int64_t _wantedMoney = 1;

  // Prison.
  double _endPrisonTime = 0;
  double _prisonRemainTime = 0;
  int64_t _needPrisonItemCount = 0;
  int64_t _havePrisonItemCount = 0;

  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  // SetOnSilently leaves a toggle's handler uncalled, so code that uses it must build the panel
  // itself, as OnOpened does.
  Control<Toggle> _PvpHistoryToggle{this, "PvpHistoryToggle", &PvpUI::OnValueChanged_PvpHistoryToggle};
  Control<Toggle> _AllToggle{this, "AllToggle", &PvpUI::OnValueChanged_AllToggle};
  Control<Toggle> _KillToggle{this, "KillToggle", &PvpUI::OnValueChanged_KillToggle};
  Control<Toggle> _DieToggle{this, "DieToggle", &PvpUI::OnValueChanged_DieToggle};
  Control<Toggle> _PvpRewardToggle{this, "PvpRewardToggle", &PvpUI::OnValueChanged_PvpRewardToggle};
  Control<Toggle> _WantedToggle{this, "WantedToggle", &PvpUI::OnValueChanged_WantedToggle};
  Control<Toggle> _SheriffToggle{this, "SheriffToggle", &PvpUI::OnValueChanged_SheriffToggle};
  Control<Toggle> _PvpRankingToggle{this, "PvpRankingToggle", &PvpUI::OnValueChanged_PvpRankingToggle};
  Control<SceneObject> _NewPvPReward{this, "NewPvPReward"};
  // ShowPanel names these five panels one by one. A sixth would have to be added there, or it
  // would stay on beside the others.
  Control<SceneObject> _PvPHistoryObj{this, "PvPHistoryObj"};
  Control<SceneObject> _PvPRewardObj{this, "PvPRewardObj"};
  Control<SceneObject> _PvPWantedObj{this, "PvPWantedObj"};
  Control<SceneObject> _PvPSheriffObj{this, "PvPSheriffObj"};
  Control<SceneObject> _PvPRankingObj{this, "PvPRankingObj"};
  // Not one of the five: the list area that the ranking panels share, switched by ShowPanel's
  // second argument.
  Control<SceneObject> _RankingObj{this, "RankingObj"};
  BoundList<PvpHistoryItemListView> _PvpHistoryItemViewList{this, "ContentPvpHistory", "ui/pvp/history_row"};

  // The detail panel.
  Control<SceneObject> _DetailObj{this, "DetailObj"};
  Control<Text> _AtkUser{this, "AtkUser"};
  Control<Text> _AtkGuild{this, "AtkGuild"};
  Control<Text> _DieUser{this, "DieUser"};
  Control<Text> _DieGuild{this, "DieGuild"};
  Control<Text> _LossExp{this, "LossExp"};
  Control<Text> _RevengeTime{this, "RevengeTime"};
  Control<Text> _RevengeBtnText{this, "RevengeBtnText"};
  Control<Image> _AtkClassIcon{this, "AtkClassIcon"};
  Control<Image> _AtkGuildIcon{this, "AtkGuildIcon"};
  Control<Image> _DieClassIcon{this, "DieClassIcon"};
  Control<Image> _DieGuildIcon{this, "DieGuildIcon"};
  BoundList<ViewItemSlot> _LossItems{this, "LossItemContent", "ui/pvp/loss_item"};
  Control<SceneObject> _TauntMsgObj{this, "TauntMsgObj"};
  Control<Text> _TauntMsgText{this, "TauntMsgText"};
  Control<SceneObject> _TauntEffectParent{this, "TauntEffectParent"};
  Control<Image> _TauntEmotionImg{this, "TauntEmotionImg"};
  Control<Button> _RevengeBtn{this, "RevengeBtn", &PvpUI::OnClick_RevengeBtn};
  Control<Button> _DetailCloseBtn{this, "DetailCloseBtn", &PvpUI::OnClick_DetailCloseBtn};
  Control<Button> _AtkTauntInfoBtn{this, "AtkTauntInfoBtn", &PvpUI::OnClick_AtkTauntInfoBtn};
  Control<Button> _DieTauntInfoBtn{this, "DieTauntInfoBtn", &PvpUI::OnClick_DieTauntInfoBtn};
  Control<Button> _CloseTauntMsgBtn{this, "CloseTauntMsgBtn", &PvpUI::OnClick_CloseTauntMsgBtn};

  // The bounty panel.
  Control<Button> _WantedBtn{this, "WantedBtn", &PvpUI::OnClick_WantedBtn};
  // Closing the window hides this panel, as it does the taunt settings, so neither is left
  // standing at the next opening.
  Control<SceneObject> _WantedObj{this, "WantedObj"};
  Control<Image> _WantedUserGuildIcon{this, "WantedUserGuildIcon"};
  Control<Text> _WantedUserGuild{this, "WantedUserGuild"};
  Control<Text> _WantedUserName{this, "WantedUserName"};
  Control<Image> _WantedUserClass{this, "WantedUserClass"};
  Control<Text> _WantedMoney{this, "WantedMoney"};
  Control<Button> _EnterWantedMoneyBtn{this, "EnterWantedMoneyBtn", &PvpUI::OnClick_EnterWantedMoneyBtn};
  Control<Button> _DoWantedBtn{this, "DoWantedBtn", &PvpUI::OnClick_DoWantedBtn};
  Control<Button> _WantedCloseBtn{this, "WantedCloseBtn", &PvpUI::OnClick_WantedCloseBtn};

  // The rankings.
  RankingRows _Rows{this, "RankingList"};
  Control<SceneObject> _MyTemplateParent{this, "MyTemplateParent"};
  Control<RankingItemView> _MyRankingItemView{this, "MyRankingItemView"};
  SubTabList _RankingSubTapViewList{this, "RankingSubTapContent", "ui/party/rank_subtab"};
  Control<SceneObject> _EmptyPvpList{this, "EmptyPvpList"};
  Control<Text> _RemainPvpTime{this, "RemainPvpTime"};
  Control<SceneObject> _WaitPvpTime{this, "WaitPvpTime"};
  Control<Text> _RemainSheriffTime{this, "RemainSheriffTime"};
  Control<SceneObject> _WaitSheriffTime{this, "WaitSheriffTime"};

  // The prison, outside the window.
  Control<SceneObject> _PrisonBtnBase{this, "PrisonBtnBase"};
  Control<Button> _PrisonEscapeOpenBtn{this, "PrisonEscapeOpenBtn", &PvpUI::OnClick_PrisonEscapeOpenBtn};
  Control<Text> _RemainTimeShow{this, "RemainTimeShow"};
  Control<SceneObject> _PrisonPopupObj{this, "PrisonPopupObj"};
  // Bound to the object RemainTime; the member does not carry the name of its object.
  Control<Text> _PrisonRemainTime{this, "RemainTime"};
  Control<Image> _NeedCostIcon{this, "NeedCostIcon"};
  Control<Text> _NeedCost{this, "NeedCost"};
  Control<Image> _HaveCostIcon{this, "HaveCostIcon"};
  Control<Text> _HaveCost{this, "HaveCost"};
  Control<Button> _PrisonEscapeCancelBtn{this, "PrisonEscapeCancelBtn", &PvpUI::OnClick_PrisonEscapeCancelBtn};
  Control<Button> _PrisonEscapeBtn{this, "PrisonEscapeBtn", &PvpUI::OnClick_PrisonEscapeBtn};
  Control<SceneObject> _PrisonEndObj{this, "PrisonEndObj"};
  Control<Button> _PrisonEndBtn{this, "PrisonEndBtn", &PvpUI::OnClick_PrisonEndBtn};

  // The taunt settings.
  Control<Button> _PvpMessgeEditBtn{this, "PvpMessgeEditBtn", &PvpUI::OnClick_PvpMessgeEditBtn};
  Control<SceneObject> _PvPMsgPop{this, "PvPMsgPop"};
  Control<Button> _ClosePvpMsgBtn{this, "ClosePvpMsgBtn", &PvpUI::OnClick_ClosePvpMsgBtn};
  Control<Toggle> _ToggleKillSetting{this, "ToggleKillSetting", &PvpUI::OnValueChanged_ToggleKillSetting};
  Control<Toggle> _ToggleDieSetting{this, "ToggleDieSetting", &PvpUI::OnValueChanged_ToggleDieSetting};
  Control<SceneObject> _KillSettingObj{this, "KillSettingObj"};
  Control<SceneObject> _DieSettingObj{this, "DieSettingObj"};
  Control<Toggle> _KillCheckbox{this, "KillCheckbox", &PvpUI::OnValueChanged_KillCheckbox};
  Control<Toggle> _DieCheckbox{this, "DieCheckbox", &PvpUI::OnValueChanged_DieCheckbox};
  // Unlike the toggles, the two inputs have no handler in their declaration;
  // ConfigureExtraObservers subscribes to their EditEnded.
  Control<TextInput> _KillSettingInput{this, "KillSettingInput"};
  Control<TextInput> _DieSettingInput{this, "DieSettingInput"};
  // The owned emoticons that a kill or a death may show; a tap sends the choice.
  BoundList<PvpEmotionView> _PvpKillEmotionViewList{this, "KillEmotionContent", "ui/pvp/taunt_emotion"};
  // Kill and death have separate lists built from the same row layouts, so a change to a layout
  // shows on both pages.
  BoundList<PvpPerformanceView> _PvpKillPerformanceViewList{this, "KillPerformanceContent", "ui/pvp/taunt_performance"};
  BoundList<PvpEmotionView> _PvpDieEmotionViewList{this, "DieEmotionContent", "ui/pvp/taunt_emotion"};
  BoundList<PvpPerformanceView> _PvpDiePerformanceViewList{this, "DiePerformanceContent", "ui/pvp/taunt_performance"};

  // The reward mails.
  BoundList<PvpRewardItemListView> _PvpRewardItemViewList{this, "ContentPvpReward", "ui/pvp/reward_row"};
  Control<Text> _TotalReward{this, "TotalReward"};
  // A change of either month count in the PvP manager leads to SettingMonthPvpReward.
  Control<Text> _TextNowMonthKill{this, "TextNowMonthKill"};
  Control<Text> _TextNowMonthReward{this, "TextNowMonthReward"};
  Control<Button> _GetRewardBtn{this, "GetRewardBtn", &PvpUI::OnClick_GetRewardBtn};
};

}  // namespace farland
