// The PvP window's bounty panel and its wanted, sheriff and PvP kill rankings.

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/party/view/ranking_item_view.h"
#include "ui/features/pvp/view/pvp_rows.h"
#include "ui/features/pvp/view/pvp_ui.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Fills the bounty panel for the selected history entry and switches between three rankings that
// share one set of rows. A tab handler shows its panel, builds the sub tabs and selects the first
// one; the selection then either draws the list RankingManager already holds or asks for it when
// that list is empty. Clearing a list is therefore the way to force a new request, and both the
// wanted tab and the countdowns rely on it.
constexpr Color kEnough = Color::Bytes(255, 255, 255);
constexpr Color kShort = Color::Bytes(255, 0, 0);

RankingManager& Rankings() { return *RankingManager::Instance(); }

}  // namespace

// -- Bounties

void PvpUI::OnClick_WantedBtn() {
  _WantedObj->SetActive(true);
  // The panel opens even with no entry selected; its fields then keep what they last showed, and
  // OnClick_DoWantedBtn refuses to send.
  if (!_selectPvpHistory) return;
  const PvpHistoryInfo& info = *_selectPvpHistory;
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // An emblem of 0 or less means there is no guild mark to draw, so the icon is hidden and its
  // sprite left alone.
  _WantedUserGuildIcon->Object().SetActive(info.TargetCharGuildEmblem > 0);
  if (info.TargetCharGuildEmblem > 0) {
    SetGuildMarkSprite(static_cast<uint32_t>(info.TargetCharGuildEmblem), _WantedUserGuildIcon);
  }
  _WantedUserGuild->SetText(info.TargetCharGuildName);
  _WantedUserName->SetText(info.TargetCharNick);
  VessaAddressableManager::SetImageSprite(_WantedUserClass, "atlas_common",
                                          "common_icon_Class_" + std::to_string(info.TargetCharClass));
  if (const auto currency = TableManager::GetItem(vars.PVP_WantedCash_ItemIndex)) {
    VessaAddressableManager::SetImageSprite(Object().Find("WantedMoneyIcon")->Get<Image>(), "atlas_item",
                                            currency->IconImgName);
  }
  // Each opening for a selected entry starts again from the table's minimum, so a sum typed for an
  // earlier target is not carried over.
  _wantedMoney = vars.PVP_WantedCash_Min;
  _WantedMoney->SetText(Helpers::DrawNumber(_wantedMoney));
  // Without any of the currency the colour and the button stay as they were.
  if (PvpManager::BountyFunds()) {
    // BountyRefusal gives the text of the objection, and null when there is none.
    const bool enough = PvpManager::BountyRefusal() == nullptr;
    _WantedMoney->SetColor(enough ? kEnough : kShort);
    _DoWantedBtn->SetInteractable(enough);
  }
}

void PvpUI::OnClick_WantedCloseBtn() { _WantedObj->SetActive(false); }

void PvpUI::OnClick_EnterWantedMoneyBtn() {
  const auto keypad = ItemCountCalculator::Instance();
  if (!keypad) return;
  // The typed count goes through SetWantedMoney and not straight into the member, so that
  // BountyPrize can settle the final sum. The last two arguments are the upper and lower bounds.
  keypad->CallCalculator(
      this, [this](int64_t count) { SetWantedMoney(count); }, PvpManager::MostBounty(),
      TableManager::Vars()->PVP_WantedCash_Min);
}

void PvpUI::SetWantedMoney(int64_t count) {
  // The label and the later request both read this member, so the sum shown is the sum sent, even
  // where BountyPrize returns something other than the typed count.
  _wantedMoney = PvpManager::BountyPrize(count);
  _WantedMoney->SetText(Helpers::DrawNumber(_wantedMoney));
}

void PvpUI::OnClick_DoWantedBtn() {
  if (!_selectPvpHistory) return;
  // Asked again at the moment of sending, because the answer may have changed since the panel was
  // opened. A refusal leaves both panels open.
  if (const char* refusal = PvpManager::BountyRefusal()) return ShowMessage(refusal);
  ReqWanted(_selectPvpHistory->PVPHistorySeq, static_cast<int32_t>(_wantedMoney));
  _WantedObj->SetActive(false);
  _DetailObj->SetActive(false);
}

// The store counts the bounty down and pays; the entry's row is then selected again, which asks for its detail anew.
void PvpUI::ReqWanted(int32_t historySeq, int32_t prize) {
  PvpManager::Instance()->ReqWanted(historySeq, prize, this, [this](int32_t seq) {
    // The entry is looked up by its sequence number among the rows present when the answer
    // arrives, as the list may have been rebuilt in the meantime. If no row has that number, the
    // selection stays as it is.
    for (const Shared<PvpHistoryInfo>& info : _PvpHistoryItemViewList.Items()) {
      if (info->PVPHistorySeq == seq) return SetSelectPvpHistory(info);
    }
  });
}

// -- Rankings

void PvpUI::OnValueChanged_WantedToggle() {
  // A toggle that was turned off, or one whose tab is already showing, does nothing, so a repeated
  // tap causes no second request.
  if (!_WantedToggle->IsOn() || _ShownTab == RankingTapType::WANTED) return;
  ShowPanel(_PvPWantedObj, true);
  _ShownTab = RankingTapType::WANTED;
  Rankings().ClearRanking(RankingTapType::WANTED);  // asked for at every visit
  MakeSubTapList(RankingTapType::WANTED);
  SelectSubTap(TBL::RankMainTabType_Wanted, TBL::RankSubTabType_Wanted_All);
}

void PvpUI::OnValueChanged_SheriffToggle() {
  if (!_SheriffToggle->IsOn() || _ShownTab == RankingTapType::SHERIFF) return;
  ShowPanel(_PvPSheriffObj, true);
  _ShownTab = RankingTapType::SHERIFF;
  // A countdown that ran out shows the wait until the tab is visited again.
  _RemainSheriffTime->Object().SetActive(true);
  _WaitSheriffTime->SetActive(false);
  MakeSubTapList(RankingTapType::SHERIFF);
  SelectSubTap(TBL::RankMainTabType_Police, TBL::RankSubTabType_Police_All);
  // Runs after the labels were reset: a countdown found to have ended here hides its time again
  // and shows the wait, which the reset would otherwise undo.
  CheckRankUpdate();
}

void PvpUI::OnValueChanged_PvpRankingToggle() {
  if (!_PvpRankingToggle->IsOn() || _ShownTab == RankingTapType::PVP) return;
  ShowPanel(_PvPRankingObj, true);
  _ShownTab = RankingTapType::PVP;
  _RemainPvpTime->Object().SetActive(true);
  _WaitPvpTime->SetActive(false);
  MakeSubTapList(RankingTapType::PVP);
  SelectSubTap(TBL::RankMainTabType_PvPKill, TBL::RankSubTabType_PvPKill);
  // The rows are shared with the other rankings, so the scroll position left by one of them is
  // dropped here.
  _Rows.View().ScrollToStart();
  CheckRankUpdate();
}

void PvpUI::MakeSubTapList(RankingTapType tab) {
  const TBL::RankMainTabType main = tab == RankingTapType::PVP       ? TBL::RankMainTabType_PvPKill
                                    : tab == RankingTapType::WANTED  ? TBL::RankMainTabType_Wanted
                                    : tab == RankingTapType::SHERIFF ? TBL::RankMainTabType_Police
                                                                     : TBL::RankMainTabType_None;
  ShowSubTabs(_RankingSubTapViewList, main);
}

// An empty list sends a request and returns without drawing. A list that holds entries is drawn at
// once with no request. A ranking that really has no entries is thus asked for again at every
// selection.
void PvpUI::SelectSubTap(TBL::RankMainTabType main, TBL::RankSubTabType sub) {
  _NowSubRankingTapType = sub;
  SelectSubTab(_RankingSubTapViewList, sub);
  RankingManager& rankings = Rankings();
  switch (main) {
    case TBL::RankMainTabType_PvPKill:
      if (rankings.PvpRankingInfoList.empty()) return rankings.ReqPvpRanking();
      return MakeRankingList(RankingTapType::PVP);
    case TBL::RankMainTabType_Police:
      if (rankings.SheriffRankingInfoList.empty()) return rankings.ReqSheriffRanking();
      return MakeRankingList(RankingTapType::SHERIFF);
    case TBL::RankMainTabType_Wanted:
      if (rankings.WantedRankingInfoList.empty()) return rankings.ReqWantedRanking();
      return MakeRankingList(RankingTapType::WANTED);
    default: return;
  }
}

// The player's own row sits outside the scrolled rows; MakeRankingList turns it on for the PvP
// ranking and off for the other two.
void PvpUI::ChangeMyViewHaveScrollView(bool isHave) { _MyTemplateParent->SetActive(isHave); }

void PvpUI::MakeRankingList(RankingTapType tab) {
  _RankingObj->SetActive(true);
  _NowRankingTapType = tab;
  switch (tab) {
    case RankingTapType::PVP:
      ChangeMyViewHaveScrollView(true);
      ShowPvpRanking(_Rows, *_MyRankingItemView);
      break;
    case RankingTapType::WANTED:
      ChangeMyViewHaveScrollView(false);
      ShowWantedRanking(_Rows);
      break;
    case RankingTapType::SHERIFF:
      ChangeMyViewHaveScrollView(false);
      ShowSheriffRanking(_Rows);
      break;
    default: break;
  }
  // Counted only after the switch, since the Show functions are what fill the rows.
  _EmptyPvpList->SetActive(_Rows.Count() == 0);
}

// The flag is set last and opens CheckRankUpdate, which the tabs may call before any period is
// known; until then it returns without touching the countdowns.
void PvpUI::SetRemainTime() {
  _PvpCountdown.Start();
  _SheriffCountdown.Start();
  _timeSetOk = true;
}

// A ranking whose period has ended is forgotten, so that its tab asks for it again.
void PvpUI::CheckRankUpdate() {
  if (!_timeSetOk) return;
  if (_PvpCountdown.Check()) {
    Rankings().ClearRanking(RankingTapType::PVP);
    _RemainPvpTime->Object().SetActive(false);
    _WaitPvpTime->SetActive(true);
  }
  if (_SheriffCountdown.Check()) {
    Rankings().ClearRanking(RankingTapType::SHERIFF);
    _RemainSheriffTime->Object().SetActive(false);
    _WaitSheriffTime->SetActive(true);
  }
  // Both labels are written whichever tab is open, so a hidden one already has the current time
  // when its tab shows it again.
  _RemainPvpTime->SetText(ToLocales("Rank_UI_013", Helpers::DrawRemainTime(_PvpCountdown.RemainTime())));
  _RemainSheriffTime->SetText(ToLocales("Rank_UI_013", Helpers::DrawRemainTime(_SheriffCountdown.RemainTime())));
}

}  // namespace farland
