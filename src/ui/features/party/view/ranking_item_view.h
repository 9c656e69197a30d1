#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/state/ranking_records.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/geometry.h"
#include "ui/framework/bound_list.h"

namespace farland {

namespace TBL::FLM_Rank {
struct RankInfo;
}

class BaseBuffSlot;

// The reward buff of a ranking row (ui/party/rank_buff): its icon, its name on a tap, its description on a long press.
class RankBuffView : public Component {
 public:
  void SettingView(uint32_t index);

 private:
  void OnSimpleBuffToolTip(const Ref<BaseBuffSlot>& slot);
  void OnBuffToolTip(const Ref<BaseBuffSlot>& slot);

  Control<BaseBuffSlot> _BuffSlot{this, "BuffSlot"};
};

// The cells that a ranking row has for each kind, named after it: "RankImg_Level", "RankImg_Pvp" and so on.
struct RankCells {
  RankCells(Component* owner, const std::string& kind);

  Control<SceneObject> Obj;
  Control<Image> RankImg, UpDownImg;
  Control<Text> UpDownText, NewText, RankText;
  Control<Image> ClassImg;  // Not on a guild row, which names no character.
  Control<Text> NameText;
  Control<Image> GuildImg;
  Control<Text> GuildText, EmptyGuildText;
};

// One row of any ranking (ui/party/rank_row): one panel for each kind, of which a setting call fills and shows one.
// Given no entry, a row shows the player's own (or the own guild's) name without a rank: the own row of a window.
class RankingItemView : public Component {
 public:
  RankingItemView();

  // `noBuff` for the ranking of all classes, which gives no rewards.
  void SettingView_Level(const LevelRankingInfo* levelRankingInfo, bool noBuff);
  void SettingView_Pvp(const PvpRankingInfo* pvpRankingInfo);
  void SettingView_Wealth(const WealthRankingInfo* wealthRankingInfo);
  void SettingView_Colosseum(const ColosseumRankingInfo* colosseumRankingInfo);
  void SettingView_Guild(const GuildRankingInfo* guildRankingInfo);
  void SettingView_Wanted(const WantedRankingInfo* wantedRankingInfo);
  void SettingView_Sheriff(const SheriffRankingInfo* sheriffRankingInfo);
  void SettingView_SnakeTower(const SnakeTowerRankingInfo* snakeTowerRankingInfo);
  void OnView(bool value);

  // Shows that kind's panel as it was last filled.
  void UpdateView_Level() { ShowOnly(_Level); }
  void UpdateView_Pvp() { ShowOnly(_Pvp); }
  void UpdateView_Wealth() { ShowOnly(_Wealth); }
  void UpdateView_Colosseum() { ShowOnly(_Colosseum); }
  void UpdateView_Guild() { ShowOnly(_Guild); }
  void UpdateView_Wanted();
  void UpdateView_Sheriff();

  // What a snake tower clear time reads: the limit of the floor less the time that was left, never below nothing.
  static int64_t ClearSeconds(uint32_t floorSeconds, int32_t playTimeMilliseconds);

 protected:
  // It reads nothing from its layout, so a copy of a built row is a new one bound to the copy's parts.
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<RankingItemView>(); }

 private:
  void ShowOnly(const RankCells& shown);
  void SetRanking(int32_t rank, const RankCells& cells);
  void SetRankingUpDown(int32_t nowRank, int32_t preRank, const RankCells& cells);
  void SetGuildData(int32_t emblem, const std::string& guildName, const RankCells& cells);
  void SetEmptyData(const RankCells& cells);
  void SetCharacter(const LevelRankingInfo& entry, const RankCells& cells);
  void SetOwnCharacter(const RankCells& cells);
  void SetOwnGuild(const RankCells& cells);
  void SetRowName(int32_t rank, const std::string& name);
  void ClearBuffList_Level();
  void MakeRakingBuffList_Level(const LevelRankingInfo& entry);
  void AddBuff_Level(uint32_t index);
  void ClearBuffList_Colosseum();
  void MakeRakingBuffList_Colosseum(const ColosseumRankingInfo& entry);
  void AddBuff_Colosseum(uint32_t index);
  void SetWantedPanel(int32_t rank, const std::string& nick, int32_t classIndex, int32_t preRank, int64_t points);

  RankCells _Level, _Pvp, _Wealth, _Colosseum, _Guild, _Wanted, _SnakeTower;
  BoundList<RankBuffView> _BuffListContent_Level{this, "BuffListContent_Level", "ui/party/rank_buff"};
  Control<Text> _EmptyRewardText_Level{this, "EmptyRewardText_Level"};
  Control<Text> _KillText_Pvp{this, "KillText_Pvp"};
  Control<Text> _PrisonText_Pvp{this, "PrisonText_Pvp"};
  BoundList<RankBuffView> _BuffListContent_Colosseum{this, "BuffListContent_Colosseum", "ui/party/rank_buff"};
  Control<Text> _EmptyRewardText_Colosseum{this, "EmptyRewardText_Colosseum"};
  Control<Text> _MemberCountText_Guild{this, "MemberCountText_Guild"};
  Control<Text> _PointText_Wanted{this, "PointText_Wanted"};
  Control<Image> _PointImg_Wanted{this, "PointImg_Wanted"};
  Control<Text> _FloorText_SnakeTower{this, "FloorText_SnakeTower"};
  Control<Text> _ClearTimeText_SnakeTower{this, "ClearTimeText_SnakeTower"};
};

// A sub-tab of a ranking window (ui/party/rank_subtab): its title, and whether it is the chosen one.
class RankingSubTapView : public Component {
 public:
  void SettingView(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType);
  // The sub-tab of a row of the rank table.
  void SettingView(const TBL::FLM_Rank::RankInfo* row);
  void OnSelect(bool value);
  TBL::RankSubTabType SubTabType() const { return _RankSubTabType; }
  // Attributes `default`, `selectColor` and `unselectColor`.
  void Configure(LayoutReader& reader) override;

 private:
  void OnStart() override;
  void OnClick_BgBtn();

  bool _IsDefaultSetting = false;
  TBL::RankMainTabType _RankMainTabType = TBL::RankMainTabType_None;
  TBL::RankSubTabType _RankSubTabType = TBL::RankSubTabType_None;
  Color _SelectColor = Color::Bytes(255, 220, 130);
  Color _UnSelectColor = Color::Bytes(200, 200, 200);
  Control<Image> _BgBtnImg{this, "BgBtn", kOptional};
  Control<Button> _BgBtn{this, "BgBtn", &RankingSubTapView::OnClick_BgBtn};
  Control<SceneObject> _Selected{this, "Selected"};
  Control<Text> _Title{this, "Title"};
};

}  // namespace farland
