/*
 * Runs the wanted board as two tabs over one shared row list. A toggle handler records the chosen
 * tab, swaps the panels and goes through SelectSubTap, which either draws the stored ranking or
 * asks for it. An answer comes back through the ranking store's Listed subject and is drawn by
 * MakeRankingList. Beside this, a check each second follows the sheriff reset and drops the stored
 * sheriff ranking when it falls due.
 */
#include "ui/features/pvp/view/bulletin_board_ui.h"

#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_registry.h"
#include "field/npc_taps.h"
#include "rules/time_texts.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {
namespace {

RankingManager& Rankings() { return *RankingManager::Instance(); }

}  // namespace

FARLAND_COMPONENT(BulletinBoardUI);

void BulletinBoardUI::ConfigureExtraObservers() {
  // A list answered after its tab was left is kept for the next visit, and shown only on its own tab.
  Rankings().Listed.Subscribe(this, [this](RankingTapType tab) {
    if (Opened() && tab == _ShownTab) MakeRankingList(tab);
  });
}

// CheckRankUpdate does not ask whether the window is open, so a reset that falls due between
// visits can still drop the stored sheriffs.
void BulletinBoardUI::OnMessageStart() {
  _SheriffCountdown.Start();
  Every(
      this, 1, [this] { CheckRankUpdate(); }, TimeKind::Unscaled);
}

void BulletinBoardUI::OnOpened() {
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_red_00", *_BgEffectParent);
  // The silent set does not run the handler, so it is called by hand. It gets past its first test
  // because OnClosed put _ShownTab back to Max.
  _WantedToggle->SetOnSilently(true);
  OnValueChanged_WantedToggle();
}

void BulletinBoardUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  _NowSubRankingTapType = TBL::RankSubTabType_None;
  _NowRankingTapType = RankingTapType::Max;
  _ShownTab = RankingTapType::Max;
  _MyTemplateParent->SetActive(false);
  _Rows.Clear();
}

void BulletinBoardUI::OnValueChanged_WantedToggle() {
  if (_ShownTab == RankingTapType::WANTED || !_WantedToggle->IsOn()) return;
  _ShownTab = RankingTapType::WANTED;
  _PvPWantedObj->SetActive(true);
  _PvPSheriffObj->SetActive(false);
  _RankingObj->SetActive(true);
  // Cleared before SelectSubTap, which asks the server only when the stored list is empty.
  Rankings().ClearRanking(RankingTapType::WANTED);
  ShowSubTabs(_RankingSubTapViewList, TBL::RankMainTabType_Wanted);
  SelectSubTap(TBL::RankMainTabType_Wanted, TBL::RankSubTabType_Wanted_All);
}

// The countdown shows again on every visit, also after a reset has passed.
void BulletinBoardUI::OnValueChanged_SheriffToggle() {
  if (_ShownTab == RankingTapType::SHERIFF || !_SheriffToggle->IsOn()) return;
  _ShownTab = RankingTapType::SHERIFF;
  _PvPWantedObj->SetActive(false);
  _PvPSheriffObj->SetActive(true);
  _RankingObj->SetActive(true);
  _RemainSheriffTime->Object().SetActive(true);
  _WaitSheriffTime->SetActive(false);
  ShowSubTabs(_RankingSubTapViewList, TBL::RankMainTabType_Police);
  SelectSubTap(TBL::RankMainTabType_Police, TBL::RankSubTabType_Police_All);
  CheckRankUpdate();
}

// The main tab alone picks the list; the sub tab is only remembered and marked. An empty list
// counts as not yet asked for, so a ranking that has no entries is asked for again at each
// selection.
void BulletinBoardUI::SelectSubTap(TBL::RankMainTabType main, TBL::RankSubTabType sub) {
  _NowSubRankingTapType = sub;
  SelectSubTab(_RankingSubTapViewList, sub);
  RankingManager& rankings = Rankings();
  if (main == TBL::RankMainTabType_Police) {
    if (rankings.SheriffRankingInfoList.empty()) return rankings.ReqSheriffRanking();
    return MakeRankingList(RankingTapType::SHERIFF);
  }
  if (main == TBL::RankMainTabType_Wanted) {
    if (rankings.WantedRankingInfoList.empty()) return rankings.ReqWantedRanking();
    MakeRankingList(RankingTapType::WANTED);
  }
}

void BulletinBoardUI::MakeRankingList(RankingTapType tab) {
  _RankingObj->SetActive(true);
  // This is the tab whose rows are drawn, while _ShownTab is the tab chosen. The two differ while
  // an answer is awaited.
  _NowRankingTapType = tab;
  _MyTemplateParent->SetActive(false);
  if (tab == RankingTapType::WANTED) ShowWantedRanking(_Rows);
  if (tab == RankingTapType::SHERIFF) ShowSheriffRanking(_Rows);
  _EmptyPvpList->SetActive(_Rows.Count() == 0);
}

void BulletinBoardUI::CheckRankUpdate() {
  if (!_SheriffCountdown.IsStarted()) return;
  if (_SheriffCountdown.Check()) {
    // Only the store is emptied here, so that the next selection of the sheriff tab asks again.
    // This method redraws no rows.
    Rankings().ClearRanking(RankingTapType::SHERIFF);
    _RemainSheriffTime->Object().SetActive(false);
    _WaitSheriffTime->SetActive(true);
  }
  _RemainSheriffTime->SetText(ToLocales("Rank_UI_013", Helpers::DrawRemainTime(_SheriffCountdown.RemainTime())));
}

FARLAND_NPC_TAP(UnitType_WantedBoard, tap) {
  if (const auto board = BulletinBoardUI::Instance()) board->Open();
}

}  // namespace farland
