#pragma once

#include "data/state/ranking_records.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

class Image;
class Text;
class Toggle;

// A ranked guild, or the player's own without a rank.
class GuildRankingSlot : public Component {
 public:
  void SettingView(const GuildRankingInfo* row);

 private:
  Control<Text> _Rank{this, "Rank"};
  Control<Text> _GuildName{this, "RankGuildName"};
  Control<Text> _GuildLevel{this, "RankGuildLevel"};
  Control<Text> _Members{this, "RankMembers"};
  Control<Image> _Mark{this, "RankGuildMark"};
};

// The guild ranking tab: the first hundred guilds and the next, and where the player's guild stands.
class GuildUI_Ranking : public Component {
 public:
  void Open();
  void MakeRankingList();

 private:
  void OnStart() override;
  void ReqGuildRanking();
  void OnValueChanged_Top(bool on);
  void OnValueChanged_Next(bool on);

  bool _next = false;
  Control<Toggle> _Top{this, "RankSub_1_100", &GuildUI_Ranking::OnValueChanged_Top};
  Control<Toggle> _Next{this, "RankSub_101_200", &GuildUI_Ranking::OnValueChanged_Next};
  Control<SceneObject> _Content{this, "RankingListContent"};
  Control<GuildRankingSlot> _MyRankingItemView{this, "MyRankingItemView"};
  Control<SceneObject> _EmptyList{this, "EmptyList"};
};

}  // namespace farland
