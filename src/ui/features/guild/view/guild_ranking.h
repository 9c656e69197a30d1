#pragma once

#include <vector>

#include "data/state/ranking_records.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"
#include "ui/features/party/state/rank_reset.h"
#include "ui/features/party/view/ranking_rows.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A guild of the ranking, in the ranking row that it holds (ui/guild/rank_row).
class GuildRankingRow : public Component {
 public:
  void SettingView(const GuildRankingInfo& entry);
};

// The guild ranking tab of the guild's main view: the ranking's sub-tabs, the guilds of the chosen one, the player's
// own guild, and the time until the ranking is counted again.
class GuildUI_Ranking : public Component {
 public:
  void Open();
  void SelectSubTap(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType);
  void MakeRankingList();

 private:
  void OnStart() override;
  void CheckUpdate();

  TBL::RankSubTabType _NowSubRankingTapType = TBL::RankSubTabType_Guild_1_100;
  RankResetCountdown _Countdown{TBL::RankCondtionType_GuildExp};
  SubTabList _RankingSubTapViewList{this, "RankingSubTapContent", "ui/party/rank_subtab"};
  BoundList<GuildRankingRow> _Rows{this, "RankingListContent", "ui/guild/rank_row"};
  Control<RankingItemView> _MyRankingItemView{this, "MyRankingItemView"};
  Control<SceneObject> _EmptyList{this, "EmptyList"};
  Control<Text> _RemainTime{this, "RemainTime"};
  Control<SceneObject> _WaitTime{this, "WaitTime"};
};

}  // namespace farland
