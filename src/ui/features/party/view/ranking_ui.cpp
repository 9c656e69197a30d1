// The ranking window: tabs, sub-tabs, the slices of the long rankings, the own row and the countdowns.

#include "ui/features/party/view/ranking_ui.h"

#include <span>

#include "data/state/user_info.h"
#include "data/tables/groups/rank_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "rules/time_texts.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/party/view/ranking_item_view.h"

namespace farland {
namespace {

RankingManager& Rankings() { return *RankingManager::Instance(); }
const std::string& MyName() { return UserInfo::Instance()->SelectCharName; }

// Max, which the window holds while no tab is shown, has no main tab and gives None.
TBL::RankMainTabType MainTabOf(RankingTapType tab) {
  switch (tab) {
    case RankingTapType::LEVEL: return TBL::RankMainTabType_ChaLevel;
    case RankingTapType::PVP: return TBL::RankMainTabType_PvPKill;
    case RankingTapType::WEALTH: return TBL::RankMainTabType_WealthStatus;
    case RankingTapType::COLOSSEUM: return TBL::RankMainTabType_Colosseum;
    case RankingTapType::GUILD: return TBL::RankMainTabType_Guild;
    case RankingTapType::WANTED: return TBL::RankMainTabType_Wanted;
    case RankingTapType::SHERIFF: return TBL::RankMainTabType_Police;
    case RankingTapType::SNAKETOWER: return TBL::RankMainTabType_SnakeTower;
    case RankingTapType::Max: break;
  }
  return TBL::RankMainTabType_None;
}

// The level tab opens on the player's class; a class that has no tab of its own opens the fighters'.
TBL::RankSubTabType EntrySubTabOf(RankingTapType tab) {
  switch (tab) {
    case RankingTapType::LEVEL: {
      const auto stat = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
      const int classType = stat ? static_cast<int>(stat->ClassType) : 0;
      // Class types 2 to 6 share their numbers with the level sub-tabs, so a class type of 4
      // becomes the sub-tab of value 4. A missing stat counts as 0 and, like 7, falls back to the
      // fighters.
      return classType >= 2 && classType <= 6 ? static_cast<TBL::RankSubTabType>(classType)
                                              : TBL::RankSubTabType_ChaLevel_Fighter;
    }
    case RankingTapType::PVP: return TBL::RankSubTabType_PvPKill;
    case RankingTapType::WEALTH: return TBL::RankSubTabType_WealthStatus;
    case RankingTapType::COLOSSEUM: return TBL::RankSubTabType_Colosseum_1_100;
    case RankingTapType::GUILD: return TBL::RankSubTabType_Guild_1_100;
    case RankingTapType::WANTED: return TBL::RankSubTabType_Wanted_All;
    case RankingTapType::SHERIFF: return TBL::RankSubTabType_Police_All;
    case RankingTapType::SNAKETOWER: return TBL::RankSubTabType_SnakeTower_1_100;
    case RankingTapType::Max: break;
  }
  return TBL::RankSubTabType_None;
}

// A guild entry carries its rank directly, the other entries inside BaseRankingData. The two
// overloads let SliceOf work on both kinds.
int RankOf(const GuildRankingInfo& entry) { return entry.Ranking; }
int RankOf(const auto& entry) { return entry.BaseRankingData.Ranking; }

// Slice N of a ranking in slices of a hundred, where `first` is the sub-tab of slice 0: ranks 100N+1 to 100N+100.
template <class Entry>
std::vector<Entry> SliceOf(const std::vector<Entry>& list, TBL::RankSubTabType sub, TBL::RankSubTabType first,
                           int slices) {
  std::vector<Entry> slice;
  // The sub-tab values must follow one another without gaps: the value two above `first` gives n =
  // 2 and so ranks 201 to 300. A sub-tab outside the slices, None for instance, gives an empty
  // result.
  const int n = static_cast<int>(sub) - static_cast<int>(first);
  if (n < 0 || n >= slices) return slice;
  for (const Entry& entry : list) {
    if (RankOf(entry) > 100 * n && RankOf(entry) <= 100 * (n + 1)) slice.push_back(entry);
  }
  return slice;
}

// Returns the first match, or null. The pointer leads into `list` itself and holds only until that
// list changes.
template <class Entry>
const Entry* FindByName(const std::vector<Entry>& list, const std::string& name) {
  for (const Entry& entry : list) {
    if (entry.BaseRankingData.CharacterNick == name) return &entry;
  }
  return nullptr;
}

}  // namespace

FARLAND_COMPONENT(RankingUI);

void RankingUI::ConfigureExtraObservers() {
  Rankings().Listed.Subscribe(this, [this](RankingTapType tab) {
    // The level, wealth and colosseum lists are built even while the window is closed. The wanted list is asked for
    // at every visit, by this window or the wanted board, and a closed window starts again on the level tab, so it
    // is built only while the window is open.
    const bool always =
        tab == RankingTapType::LEVEL || tab == RankingTapType::WEALTH || tab == RankingTapType::COLOSSEUM;
    if (always || Opened()) MakeRankingList(tab);
  });
}

void RankingUI::OnMessageStart() {
  // Must come before the timer, since CheckUpdate does nothing until the countdowns have been
  // started.
  SetRemainTime();
  Every(
      this, 1, [this] { CheckUpdate(); }, TimeKind::Unscaled);
  _SnakeTowerToggle->Object().SetActive(true);
}

void RankingUI::OpenGuildRanking() {
  // Set before Open, because OnOpened reads the flag to choose the first tab. It is reset there,
  // so it counts for one opening only.
  _OpenOnGuild = true;
  Open();
}

// From the guild window the ranking opens without its backdrop.
void RankingUI::OnOpened() {
  if (std::exchange(_OpenOnGuild, false)) {
    _GuildToggle->SetOn(true);
    // Called directly in case the toggle was already on and SetOn changed nothing. If SetOn did
    // switch the tab, ChangeTab sees that guild is already current and returns.
    return OnValueChanged_GuildToggle();
  }
  LoadDefaultResource();
  InitUI();
}

void RankingUI::LoadDefaultResource() {
  // An effect that is still there is kept, so that a second call does not put another on top of
  // it.
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_blue_00", *_BgEffectParent);
}

void RankingUI::InitUI() {
  _isToggleLoading = false;
  _LevelToggle->SetOn(true);  // may already have changed the tab, in which case this finds it shown
  OnValueChanged_LevelToggle();
}

void RankingUI::OnClosed() {
  ReleaseDefaultResource();
  // With no tab current, the next opening passes the same-tab test in ChangeTab even when it
  // starts on the tab that was shown last.
  _NowRankingTapType = RankingTapType::Max;
  _NowSubRankingTapType = TBL::RankSubTabType_None;
  _MyRankingItemViewParent->SetActive(false);
  _Rows.Clear();
}

// Switches the window to `tab`: header parts first, then the sub-tab buttons, then the rows
// through SelectSubTap. Calls are ignored while a switch is running, for the tab already shown,
// and for a toggle that is off, such as the one just left.
void RankingUI::ChangeTab(RankingTapType tab, const Ref<Toggle>& toggle) {
  if (_isToggleLoading || _NowRankingTapType == tab || !toggle->IsOn()) return;
  _NowRankingTapType = tab;
  _isToggleLoading = true;
  const bool wanted = tab == RankingTapType::WANTED;
  _RemainTime->Object().SetActive(!wanted);
  _WaitTime->SetActive(false);
  // The buttons must exist before SelectSubTap below marks one of them.
  ShowSubTabs(_RankingSubTapViewList, MainTabOf(tab));
  RankingTitleSelecter(tab);
  // Has to precede SelectSubTap, which sends a request only when it finds the list empty.
  if (wanted) Rankings().ClearRanking(RankingTapType::WANTED);  // asked for at every visit
  SelectSubTap(MainTabOf(tab), EntrySubTabOf(tab));
  _Rows.View().ScrollToStart();
  // Writes the remaining time at once instead of at the next tick of the timer. It runs after the
  // wait notice was hidden above, so a countdown that ends right here can still show it.
  if (!wanted) CheckUpdate();
  _isToggleLoading = false;
}

void RankingUI::RankingTitleSelecter(RankingTapType tab) {
  // Indexed by the tab's number, so the order must match RankingTapType. Max would lie past the
  // end and is kept out below.
  const Ref<SceneObject>* titles[] = {&_LevelTapTitles, &_PvpTapTitles,    &_WealthTapTitles,  &_ColosseumTapTitles,
                                      &_GuildTapTitles, &_WantedTapTitles, &_SheriffTapTitles, &_SnakeTowerTapTitles};
  for (const auto* group : titles) (*group)->SetActive(false);
  if (tab != RankingTapType::Max) (*titles[static_cast<int>(tab)])->SetActive(true);
  _BottomDesc->SetText(ToLocales(tab == RankingTapType::WANTED    ? "PVPHistory_52"
                                 : tab == RankingTapType::SHERIFF ? "PVPHistory_53"
                                                                  : "Rank_UI_012"));
}

// Marks the sub-tab, then either builds the rows from the stored list or, if that is empty, sends
// a request and returns. The answer arrives through the Listed subscription, which calls
// MakeRankingList; until then the earlier rows stay on screen. An empty list is the only sign of
// one not fetched, so a ranking without entries is asked for again at each selection.
void RankingUI::SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType sub) {
  // Set first, because MakeRankingList reads it to pick the class list or the slice, also when the
  // answer comes later.
  _NowSubRankingTapType = sub;
  SelectSubTab(_RankingSubTapViewList, sub);
  RankingManager& rankings = Rankings();
  switch (rankMainTabType) {
    case TBL::RankMainTabType_ChaLevel: {
      // The ranking of all classes gives no rewards, so its reward heading is hidden too.
      _LevelTapTitle_Reward->SetActive(sub != TBL::RankSubTabType_ChaLevel_All);
      std::vector<LevelRankingInfo>* list = rankings.LevelList(sub);
      if (!list) return;
      // The reverse of EntrySubTabOf: the sub-tab's number is read as a class type, and that gives
      // the class index to ask for. All classes together are asked for with 0.
      const int32_t classIndex = sub == TBL::RankSubTabType_ChaLevel_All
                                     ? 0
                                     : static_cast<int32_t>(TableManager::GetDefaultClassIndex(
                                           static_cast<TBL::ClassType>(static_cast<int>(sub))));
      // Each class sub-tab has a list of its own, so one may need a request while another is
      // already filled.
      if (list->empty()) return rankings.ReqLevelRanking(sub, classIndex);
      return MakeRankingList(RankingTapType::LEVEL);
    }
    case TBL::RankMainTabType_PvPKill:
      if (rankings.PvpRankingInfoList.empty()) return rankings.ReqPvpRanking();
      return MakeRankingList(RankingTapType::PVP);
    case TBL::RankMainTabType_WealthStatus:
      if (rankings.WealthRankingInfoList.empty()) return rankings.ReqWealthRanking();
      return MakeRankingList(RankingTapType::WEALTH);
    case TBL::RankMainTabType_Guild:
      // Only the first slice asks; the later ones cut theirs from what it brought.
      if (sub == TBL::RankSubTabType_Guild_1_100 && rankings.GuildRankingInfoList.empty()) {
        return rankings.ReqGuildRanking();
      }
      // A later slice chosen before the list has come shows no rows; once the list arrives, it is
      // built for the sub-tab chosen by then.
      if (sub == TBL::RankSubTabType_Guild_1_100 || sub == TBL::RankSubTabType_Guild_101_200) {
        MakeRankingList(RankingTapType::GUILD);
      }
      return;
    case TBL::RankMainTabType_Colosseum:
      if (sub == TBL::RankSubTabType_Colosseum_1_100 && rankings.ColosseumRankingInfoList.empty()) {
        return rankings.ReqColosseumRanking();
      }
      // The range check relies on the ten sub-tabs having consecutive values, as SliceOf does with
      // its 10 slices.
      if (sub >= TBL::RankSubTabType_Colosseum_1_100 && sub <= TBL::RankSubTabType_Colosseum_901_1000) {
        MakeRankingList(RankingTapType::COLOSSEUM);
      }
      return;
    case TBL::RankMainTabType_Wanted:
      if (sub != TBL::RankSubTabType_Wanted_All) return;
      if (rankings.WantedRankingInfoList.empty()) return rankings.ReqWantedRanking();
      return MakeRankingList(RankingTapType::WANTED);
    case TBL::RankMainTabType_Police:
      if (sub != TBL::RankSubTabType_Police_All) return;
      if (rankings.SheriffRankingInfoList.empty()) return rankings.ReqSheriffRanking();
      return MakeRankingList(RankingTapType::SHERIFF);
    case TBL::RankMainTabType_SnakeTower:
      if (sub == TBL::RankSubTabType_SnakeTower_1_100 && rankings.SnakeTowerRankingInfoList.empty()) {
        return rankings.ReqSnakeTowerRanking();
      }
      if (sub >= TBL::RankSubTabType_SnakeTower_1_100 && sub <= TBL::RankSubTabType_SnakeTower_901_1000) {
        MakeRankingList(RankingTapType::SNAKETOWER);
      }
      return;
    default: return;
  }
}

void RankingUI::ChangeMyViewHaveScrollView(bool isHave) { _MyRankingItemViewParent->SetActive(isHave); }

void RankingUI::OnEmptyNotice(bool value) { _EmptyList->SetActive(value); }

// Rebuilds the own row and the list from the store, without sending a request. The own row is
// first set with null, which clears the last entry, and then filled if the player or guild is
// found. The list takes its own copy of the entries, so local slices may go out of scope
// afterwards.
void RankingUI::MakeRankingList(RankingTapType tab) {
  RankingManager& rankings = Rankings();
  RankingItemView& own = *_MyRankingItemView;
  const std::string& me = MyName();
  switch (tab) {
    case RankingTapType::LEVEL: {
      const std::vector<LevelRankingInfo>* list = rankings.LevelList(_NowSubRankingTapType);
      // Without a list for this sub-tab, both the rows and the own row stay as they are.
      if (!list) break;
      const bool noBuff = _NowSubRankingTapType == TBL::RankSubTabType_ChaLevel_All;
      ChangeMyViewHaveScrollView(true);
      own.SettingView_Level(nullptr, noBuff);
      for (const LevelRankingInfo& entry : *list) {
        if (entry.CharacterNick == me) own.SettingView_Level(&entry, noBuff);
      }
      // `noBuff` is captured by value because cells are also filled later, while scrolling, when
      // this call has long returned.
      _Rows.Show<LevelRankingInfo>(*list, [noBuff](RankingItemView& row, const LevelRankingInfo& entry) {
        row.SettingView_Level(&entry, noBuff);
      });
      break;
    }
    case RankingTapType::PVP:
      ChangeMyViewHaveScrollView(true);
      ShowPvpRanking(_Rows, own);
      break;
    case RankingTapType::WEALTH:
      ChangeMyViewHaveScrollView(true);
      own.SettingView_Wealth(nullptr);
      for (const WealthRankingInfo& entry : rankings.WealthRankingInfoList) {
        if (entry.BaseRankingData.CharacterNick == me) own.SettingView_Wealth(&entry);
      }
      _Rows.Show<WealthRankingInfo>(rankings.WealthRankingInfoList,
                                    [](RankingItemView& row, const auto& entry) { row.SettingView_Wealth(&entry); });
      break;
    case RankingTapType::COLOSSEUM: {
      ChangeMyViewHaveScrollView(true);
      own.SettingView_Colosseum(nullptr);
      // Searched in the whole ranking, not the slice: a player ranked 350 sees that rank in the
      // own row while ranks 1 to 100 are listed.
      if (const auto* mine = FindByName(rankings.ColosseumRankingInfoList, me)) own.SettingView_Colosseum(mine);
      const auto slice =
          SliceOf(rankings.ColosseumRankingInfoList, _NowSubRankingTapType, TBL::RankSubTabType_Colosseum_1_100, 10);
      _Rows.Show<ColosseumRankingInfo>(
          slice, [](RankingItemView& row, const auto& entry) { row.SettingView_Colosseum(&entry); });
      break;
    }
    case RankingTapType::SNAKETOWER: {
      ChangeMyViewHaveScrollView(true);
      own.SettingView_SnakeTower(nullptr);
      if (const auto* mine = FindByName(rankings.SnakeTowerRankingInfoList, me)) own.SettingView_SnakeTower(mine);
      const auto slice =
          SliceOf(rankings.SnakeTowerRankingInfoList, _NowSubRankingTapType, TBL::RankSubTabType_SnakeTower_1_100, 10);
      _Rows.Show<SnakeTowerRankingInfo>(
          slice, [](RankingItemView& row, const auto& entry) { row.SettingView_SnakeTower(&entry); });
      break;
    }
    case RankingTapType::GUILD: {
      ChangeMyViewHaveScrollView(true);
      own.SettingView_Guild(nullptr);
      const auto guilds = GuildManager::Instance();
      // Without a guild manager or a guild, the own row stays as the null call above left it. The
      // guild is matched by name.
      if (const Shared<CGuildInfo> guild = guilds ? guilds->GetMyGuildInfo() : nullptr) {
        for (const GuildRankingInfo& entry : rankings.GuildRankingInfoList) {
          if (entry.GuildName != guild->GuildName) continue;
          own.SettingView_Guild(&entry);
          break;
        }
      }
      const auto slice =
          SliceOf(rankings.GuildRankingInfoList, _NowSubRankingTapType, TBL::RankSubTabType_Guild_1_100, 2);
      _Rows.Show<GuildRankingInfo>(slice,
                                   [](RankingItemView& row, const auto& entry) { row.SettingView_Guild(&entry); });
      break;
    }
    case RankingTapType::WANTED:
      ChangeMyViewHaveScrollView(false);
      own.SettingView_Wanted(nullptr);
      ShowWantedRanking(_Rows);
      break;
    case RankingTapType::SHERIFF:
      ChangeMyViewHaveScrollView(false);
      own.SettingView_Sheriff(nullptr);
      ShowSheriffRanking(_Rows);
      break;
    case RankingTapType::Max: break;
  }
  // Read after the switch, so it counts the rows just shown, or the earlier ones where a case left
  // them alone.
  OnEmptyNotice(_Rows.Count() == 0);
}

// -- Countdowns

RankingUI::Kept* RankingUI::KeptOf(RankingTapType tab) {
  for (Kept& kept : _Kept) {
    if (kept.tab == tab) return &kept;
  }
  return nullptr;
}

void RankingUI::SetRemainTime() {
  for (Kept& kept : _Kept) kept.countdown.Start();
  // Set only after the countdowns have started, as it is what lets CheckUpdate read them.
  _timeSetOk = true;
}

// A list whose ranking has been recalculated is forgotten, but its rows stay on screen until the tab is visited again.
void RankingUI::CheckUpdate() {
  if (!_timeSetOk) return;
  for (Kept& kept : _Kept) {
    if (!kept.countdown.Check()) continue;
    // Clearing is what renews the data: the next visit finds the list empty and asks for it. This
    // happens for tabs in the background as well.
    Rankings().ClearRanking(kept.tab);
    // Only the tab on screen swaps its remaining time for the wait notice. ChangeTab reverses that
    // when a tab is next opened.
    if (_NowRankingTapType != kept.tab) continue;
    _RemainTime->Object().SetActive(false);
    _WaitTime->SetActive(true);
  }
  // A tab without a countdown keeps the text as it was.
  if (const Kept* shown = KeptOf(_NowRankingTapType)) {
    _RemainTime->SetText(ToLocales("Rank_UI_013", Helpers::DrawRemainTime(shown->countdown.RemainTime())));
  }
}

}  // namespace farland
