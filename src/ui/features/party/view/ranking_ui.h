#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "ui/features/party/state/rank_reset.h"
#include "ui/features/party/state/ranking_manager.h"
#include "ui/features/party/view/ranking_rows.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class RankingItemView;

// The rankings of the server (ui/windows/ranking.xml): a tab for each kind with the sub-tabs that the rank table lists,
// a recycling list, the player's own row above it, and a countdown to the next recalculation. The lists stay in the
// ranking store until then, so that each is asked for once a period; the wanted list is asked for at every visit.
class RankingUI : public Window<RankingUI, UIType::FULL> {
 public:
  // Opens straight on the guild ranking.
  void OpenGuildRanking();
  void SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType);
  // The own row and the rows of a tab, from the store's lists; also while closed.
  void MakeRankingList(RankingTapType tab);

  RankingTapType NowRankingTapType() const { return _NowRankingTapType; }
  TBL::RankSubTabType NowSubRankingTapType() const { return _NowSubRankingTapType; }
  const RankingRows& Rows() const { return _Rows; }

 private:
  // The kinds that are kept until their ranking is recalculated.
  struct Kept {
    RankingTapType tab;
    RankResetCountdown countdown;
  };

  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;

  void InitUI();
  void LoadDefaultResource();
  void ReleaseDefaultResource() { _Effect_BG_Inst.Clear(); }
  void ChangeTab(RankingTapType tab, const Ref<Toggle>& toggle);
  void OnValueChanged_LevelToggle() { ChangeTab(RankingTapType::LEVEL, _LevelToggle); }
  void OnValueChanged_PVPToggle() { ChangeTab(RankingTapType::PVP, _PVPToggle); }
  void OnValueChanged_WealthToggle() { ChangeTab(RankingTapType::WEALTH, _WealthToggle); }
  void OnValueChanged_ColosseumToggle() { ChangeTab(RankingTapType::COLOSSEUM, _ColosseumToggle); }
  void OnValueChanged_GuildToggle() { ChangeTab(RankingTapType::GUILD, _GuildToggle); }
  void OnValueChanged_WantedToggle() { ChangeTab(RankingTapType::WANTED, _WantedToggle); }
  void OnValueChanged_SheriffToggle() { ChangeTab(RankingTapType::SHERIFF, _SheriffToggle); }
  void OnValueChanged_SnakeTowerToggle() { ChangeTab(RankingTapType::SNAKETOWER, _SnakeTowerToggle); }
  void RankingTitleSelecter(RankingTapType tab);
  void ChangeMyViewHaveScrollView(bool isHave);
  void OnEmptyNotice(bool value);
  void ShowSlice(RankingTapType tab);
  void SetRemainTime();
  void CheckUpdate();
  Kept* KeptOf(RankingTapType tab);

  RankingTapType _NowRankingTapType = RankingTapType::Max;
  TBL::RankSubTabType _NowSubRankingTapType = TBL::RankSubTabType_None;
  std::array<Kept, 7> _Kept{
      {{RankingTapType::LEVEL, RankResetCountdown{TBL::RankCondtionType_CharacterExp_All}},
       {RankingTapType::PVP, RankResetCountdown{TBL::RankCondtionType_PvPKill}},
       {RankingTapType::WEALTH, RankResetCountdown{TBL::RankCondtionType_CharacterWealthStatus}},
       {RankingTapType::COLOSSEUM, RankResetCountdown{TBL::RankCondtionType_Contents_Colosseum}},
       {RankingTapType::GUILD, RankResetCountdown{TBL::RankCondtionType_GuildExp}},
       {RankingTapType::SHERIFF, RankResetCountdown{TBL::RankCondtionType_Police}},
       // The tower follows the colosseum's schedule.
       {RankingTapType::SNAKETOWER, RankResetCountdown{TBL::RankCondtionType_Contents_Colosseum}}}};
  bool _timeSetOk = false;
  bool _isToggleLoading = false;
  bool _OpenOnGuild = false;

  SlotEffect _Effect_BG_Inst;
  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  RankingRows _Rows{this, "RankingList"};
  Control<SceneObject> _MyRankingItemViewParent{this, "MyRanking"};
  Control<RankingItemView> _MyRankingItemView{this, "MyRankingItemView"};
  SubTabList _RankingSubTapViewList{this, "RankingSubTapContent", "ui/party/rank_subtab"};
  Control<Text> _BottomDesc{this, "BottomDesc"};
  Control<SceneObject> _EmptyList{this, "EmptyList"};
  Control<Text> _RemainTime{this, "RemainTime"};
  Control<SceneObject> _WaitTime{this, "WaitTime"};
  Control<SceneObject> _LevelTapTitle_Reward{this, "LevelTapTitle_Reward"};
  Control<Toggle> _LevelToggle{this, "LevelToggle", &RankingUI::OnValueChanged_LevelToggle};
  Control<Toggle> _PVPToggle{this, "PVPToggle", &RankingUI::OnValueChanged_PVPToggle};
  Control<Toggle> _WealthToggle{this, "WealthToggle", &RankingUI::OnValueChanged_WealthToggle};
  Control<Toggle> _ColosseumToggle{this, "ColosseumToggle", &RankingUI::OnValueChanged_ColosseumToggle};
  Control<Toggle> _GuildToggle{this, "GuildToggle", &RankingUI::OnValueChanged_GuildToggle};
  Control<Toggle> _WantedToggle{this, "WantedToggle", &RankingUI::OnValueChanged_WantedToggle};
  Control<Toggle> _SheriffToggle{this, "SheriffToggle", &RankingUI::OnValueChanged_SheriffToggle};
  Control<Toggle> _SnakeTowerToggle{this, "SnakeTowerToggle", &RankingUI::OnValueChanged_SnakeTowerToggle};
  // The column titles of each tab, in the order of RankingTapType.
  Control<SceneObject> _LevelTapTitles{this, "LevelTapTitles"};
  Control<SceneObject> _PvpTapTitles{this, "PvpTapTitles"};
  Control<SceneObject> _WealthTapTitles{this, "WealthTapTitles"};
  Control<SceneObject> _ColosseumTapTitles{this, "ColosseumTapTitles"};
  Control<SceneObject> _GuildTapTitles{this, "GuildTapTitles"};
  Control<SceneObject> _WantedTapTitles{this, "WantedTapTitles"};
  Control<SceneObject> _SheriffTapTitles{this, "SheriffTapTitles"};
  Control<SceneObject> _SnakeTowerTapTitles{this, "SnakeTowerTapTitles"};
};

}  // namespace farland
