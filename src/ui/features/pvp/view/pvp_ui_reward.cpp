// The PvP reward mails of the PvP window, their total and this month's statistics.

#include <fmt/format.h>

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
  for (const Shared<MailDataInfo>& mail : MailManager::Instance()->MailDataDictionary().Values()) AddRewardItem(mail);
  OrderRowsNewestFirst(_ContentPvpReward->Content());
}

void PvpUI::AddPvpReward(const Shared<MailDataInfo>& info) {
  if (!PvpManager::IsPvpReward(*info)) return;
  AddRewardItem(info);
  OrderRowsNewestFirst(_ContentPvpReward->Content());
  GetTotalPvpReward();
}

// The claims go on from the claim button alone, not from a removal.
void PvpUI::RemovePvpReward(const Shared<MailDataInfo>& info) {
  if (!PvpManager::IsPvpReward(*info)) return;
  DeleteRewardItem(info->MailSeq);
  GetTotalPvpReward();
}

void PvpUI::AddRewardItem(const Shared<MailDataInfo>& info) {
  if (!PvpManager::IsPvpReward(*info)) return;
  auto& row = Instantiate<PvpRewardItemListView>("ui/pvp/reward_row", &_ContentPvpReward->Content());
  row.SettingView(info);
  row.Object().SetName(fmt::format("{:09}", info->MailSeq));
  _PvpRewardItemViewList.emplace_back(&row);
  CheckGetRewardBtn();
}

void PvpUI::DeleteRewardItem(int64_t seq) {
  std::erase_if(_PvpRewardItemViewList, [seq](const Ref<PvpRewardItemListView>& row) {
    if (!row || !row->MailInfo() || row->MailInfo()->MailSeq != seq) return !row;
    row->Object().Destroy();
    return true;
  });
  CheckGetRewardBtn();
}

void PvpUI::GetTotalPvpReward() { _TotalReward->SetText(Helpers::DrawNumber(PvpManager::TotalPvpReward())); }

void PvpUI::CheckGetRewardBtn() {
  _GetRewardBtn->SetInteractable(!_PvpRewardItemViewList.empty());
  _EmptyReward->SetActive(_PvpRewardItemViewList.empty());
}

void PvpUI::SettingMonthPvpReward() {
  const PvpManager& pvp = *PvpManager::Instance();
  _TextNowMonthKill->SetText(Helpers::DrawNumber(pvp.MonthKillCount.Get()));
  _TextNowMonthReward->SetText(Helpers::DrawNumber(pvp.MonthRewardCount.Get()));
}

// The store claims one mail after another; a removal by anything else starts nothing.
void PvpUI::OnClick_GetRewardBtn() { PvpManager::Instance()->ClaimPvpRewards(); }

}  // namespace farland
