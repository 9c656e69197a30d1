/*
 * Answers lookups about guilds, ranks, menu buttons, messages, boosts, chat and emoticons from the
 * currently loaded tables. Exact keys go through a list's index, while ranges, groups and types
 * are found by scanning in list order, so row order decides between several matches.
 * GetDefaultEmoticon chains three sources: the vars, the item table and the emoticon list. Most
 * functions report a missing row as an empty pointer.
 */
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/rank_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"

namespace farland {

using namespace TBL;

Checked<const FLM_Guild::GuildLevel> TableManager::GetGuildLevel(int64_t level) {
  return FLM_Guild::RootObject::root().GuildLevel.Find(level);
}

Checked<const FLM_Guild::GuildSkill> TableManager::GetGuildSkill(int64_t key) {
  return FLM_Guild::RootObject::root().GuildSkill.Find(key);
}

Checked<const FLM_Guild::GuildMark> TableManager::GetGuildEmblem(int64_t key) {
  return FLM_Guild::RootObject::root().GuildMark.Find(key);
}

// Takes the first row whose GuildJoin reaches the count. With rows for 5, 10 and 20, a count of 7
// gives the row for 10, a count of 10 the same row, and 21 gives nothing. The rows must ascend by
// GuildJoin for this to be the nearest threshold.
Checked<const FLM_Guild::GuildAttendance> TableManager::GetGuildAttendance(int64_t yesterdayJoinCount) {
  uint32_t previous = 0;
  for (const auto& row : FLM_Guild::RootObject::root().GuildAttendance) {
    if (row.GuildJoin >= previous && row.GuildJoin >= yesterdayJoinCount) return &row;
    previous = row.GuildJoin;
  }
  return nullptr;
}

// RankMin and RankMax both belong to the band, so a row from 4 to 10 rewards rank 4 as well as
// rank 10.
Checked<const FLM_Rank::RankReward> TableManager::GetRankReward(RankCondtionType type, int64_t rank) {
  return FLM_Rank::RootObject::root().RankReward.First(
      [&](const auto& row) { return row.RankConditionType == type && row.RankMin <= rank && rank <= row.RankMax; });
}

Checked<const FLM_Rank::RankResetInfo> TableManager::GetRankResetInfo(RankCondtionType type) {
  return FLM_Rank::RootObject::root().RankResetInfo.First(
      [&](const auto& row) { return row.RankConditionType == type; });
}

Checked<const FLM_System::BtnControl> TableManager::GetSystemBtnControl(MenuBtnType type) {
  return FLM_System::RootObject::root().BtnControl.Find(type);
}

// Lists the buttons of exactly this level, not those of lower ones. Level 0 always gives an empty
// list, because rows with level 0 are left out.
Rows<FLM_System::BtnControl> TableManager::GetSystemBtnControlList(int64_t level) {
  return FLM_System::RootObject::root().BtnControl.Where(
      [&](const auto& row) { return row.Level != 0 && row.Level == level; });
}

Rows<FLM_System::BtnControl> TableManager::GetSystemBtnControlListForUseQuest() {
  return FLM_System::RootObject::root().BtnControl.Where([](const auto& row) { return row.IsBtnUseQuest; });
}

// An empty key gives an empty result without a search.
Checked<const FLM_System::SystemMsg> TableManager::GetSystemSystemMsg(std::string_view key) {
  return key.empty() ? nullptr : FLM_System::RootObject::root().SystemMsg.Find(key);
}

Checked<const FLM_System::ItemToolTipView> TableManager::GetSystemItemToolTipView(AbilityType key) {
  return FLM_System::RootObject::root().ItemToolTipView.Find(key);
}

Checked<const FLM_System::Boost> TableManager::GetSystemBoost(int64_t key) {
  return FLM_System::RootObject::root().Boost.Find(key);
}

// Takes the first band whose BoostMax is not below the boost. With maxima 100 and 200, a boost of
// 150 falls in the second band. A boost of 250 is above both and gets the Index of the first row.
// Bands must ascend by BoostMax, and an empty table gives 0.
uint32_t TableManager::GetSystemBoostLevelIndex(int64_t boost) {
  const auto& bands = FLM_System::RootObject::root().Boost;
  auto band = bands.First([&](const auto& row) { return row.BoostMax >= boost; });
  if (!band) band = bands.At(0);
  return band ? band->Index : 0;
}

Checked<const FLM_System::Chatting> TableManager::GetSystemChatting(ChattingType type) {
  return FLM_System::RootObject::root().Chatting.First([&](const auto& row) { return row.ChattingType == type; });
}

// Takes a place in the list counted from 0, not a key; a negative place or one past the end gives
// an empty result.
Checked<const FLM_System::ChattingTip> TableManager::GetSystemChattingTip(int64_t position) {
  return FLM_System::RootObject::root().ChattingTip.At(position);
}

Checked<const FLM_System::EmoticonSkin> TableManager::GetSystemEmotion(int64_t key) {
  return FLM_System::RootObject::root().EmoticonSkin.Find(key);
}

std::vector<int32_t> TableManager::GetEmotionGroup(int64_t group) {
  std::vector<int32_t> indexes;
  for (const auto& row : FLM_System::RootObject::root().EmoticonSkin) {
    if (row.Group == group) indexes.push_back(row.Index);
  }
  return indexes;
}

// The item named in the vars supplies the emoticon group through its EmoticonIndex, and the type
// then picks the row within that group. Without vars or without that item there is no group to
// search, so the result is empty.
Checked<const FLM_System::EmoticonSkin> TableManager::GetDefaultEmoticon(EmoticonType type) {
  const auto vars = TableSet::Current().Vars();
  const auto baseItem = vars ? GetItem(vars->Emoticon_BaseItemInedx) : nullptr;
  if (!baseItem) return nullptr;
  return FLM_System::RootObject::root().EmoticonSkin.First(
      [&](const auto& row) { return row.Group == baseItem->EmoticonIndex && row.EmoticonType == type; });
}

Checked<const FLM_System::AtkBtnIcon> TableManager::GetAttackIcon(ItemType weapon) {
  return FLM_System::RootObject::root().AtkBtnIcon.Find(weapon);
}

}  // namespace farland
