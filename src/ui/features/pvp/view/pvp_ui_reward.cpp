// The PvP reward mails of the PvP window, their total and this month's statistics.

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/number_texts.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/features/pvp/view/pvp_ui.h"

namespace farland {

void PvpUI::OnValueChanged_PvpRewardToggle() {
  if (!_PvpRewardToggle->IsOn()) return;
  ShowPanel(_PvPRewardObj, false);
  MailManager::Instance()->SeePvpRewards();
  OnNewPvpReward(false);
  PvpManager::Instance()->ReqPvpRewardDataMonth();
  MakePvpRewardList();
  GetTotalPvpReward();
}

void PvpUI::MakePvpRewardList() {
  ClearList();
  _PvpRewardItemViewList.Show(PvpManager::PvpRewardsNewestFirst());
}

void PvpUI::AddPvpReward(const Shared<MailDataInfo>& info) {
  if (!PvpManager::IsPvpReward(*info)) return;
  _PvpRewardItemViewList.Show(PvpManager::PvpRewardsNewestFirst());
  GetTotalPvpReward();
}

// The claims go on from the claim button alone, not from a removal.
void PvpUI::RemovePvpReward(const Shared<MailDataInfo>& info) {
  if (!PvpManager::IsPvpReward(*info)) return;
  _PvpRewardItemViewList.Show(PvpManager::PvpRewardsNewestFirst());
  GetTotalPvpReward();
}

void PvpUI::GetTotalPvpReward() { _TotalReward->SetText(Helpers::DrawNumber(PvpManager::TotalPvpReward())); }

void PvpUI::CheckGetRewardBtn(int count) {
  _GetRewardBtn->SetInteractable(count > 0);
  Object().Find("EmptyReward")->SetActive(count == 0);
}

void PvpUI::SettingMonthPvpReward() {
  const PvpManager& pvp = *PvpManager::Instance();
  _TextNowMonthKill->SetText(Helpers::DrawNumber(pvp.MonthKillCount.Get()));
  _TextNowMonthReward->SetText(Helpers::DrawNumber(pvp.MonthRewardCount.Get()));
}

// The store claims one mail after another; a removal by anything else starts nothing.
void PvpUI::OnClick_GetRewardBtn() { PvpManager::Instance()->ClaimPvpRewards(); }

}  // namespace farland
