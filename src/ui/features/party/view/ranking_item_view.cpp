// A ranking row shows one kind at a time; what every kind shares (rank, its change, class, guild) is written once.

#include "ui/features/party/view/ranking_item_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/rank_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/buff_tooltips.h"
#include "rules/number_texts.h"
#include "rules/time_texts.h"
#include "support/enum_names.h"
#include "ui/features/guild/state/guild_helper.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/guild/view/guild_ui.h"
#include "ui/features/party/view/ranking_ui.h"
#include "ui/framework/buff_slots.h"
#include "ui/framework/guild_mark.h"
#include "ui/framework/tooltip_manager.h"

namespace farland {
namespace {

// Fills one ranking row from an entry of its kind, or from the player's own data when the entry is
// null, and then shows that kind's block of controls and hides the others. Each SettingView method
// passes its RankCells to the shared setters for rank, change, class and guild, adds the cells
// only its kind has, and ends with ShowOnly. The setters switch controls both on and off, because
// a row may be filled again with other data. Level and Colosseum rows also look up a reward buff
// by rank. The sub-tabs below pass a chosen tab to the open ranking or guild window, and the
// reward buff view opens tooltips.
const std::string kAtlas = "atlas_common";

// A kind without a class image passes null here, since RankCells binds that control as optional.
// Class 3 would load the sprite "class_3".
void SetClassIcon(const Ref<Image>& image, int32_t unitIndex) {
  if (image) VessaAddressableManager::SetImageSprite(image, kAtlas, fmt::format("class_{}", unitIndex));
}

}  // namespace

// Control names are a fixed prefix plus the kind, so "Pvp" binds "RankImg_Pvp", "NameText_Pvp" and
// so on; the layout must use the same names. Class image and name are optional, and code that
// serves several kinds checks them before use.
RankCells::RankCells(Component* owner, const std::string& kind)
    : Obj(owner, "Obj_" + kind),
      RankImg(owner, "RankImg_" + kind),
      UpDownImg(owner, "UpDownImg_" + kind),
      UpDownText(owner, "UpDownText_" + kind),
      NewText(owner, "NewText_" + kind),
      RankText(owner, "RankText_" + kind),
      ClassImg(owner, "ClassImg_" + kind, kOptional),
      NameText(owner, "NameText_" + kind, kOptional),
      GuildImg(owner, "GuildImg_" + kind),
      GuildText(owner, "GuildText_" + kind),
      EmptyGuildText(owner, "EmptyGuildText_" + kind) {}

// These strings are the name endings of the layout's controls, so changing one means changing the
// layout too. The sheriff ranking has no cells of its own and borrows those of Wanted.
RankingItemView::RankingItemView()
    : _Level(this, "Level"),
      _Pvp(this, "Pvp"),
      _Wealth(this, "Wealth"),
      _Colosseum(this, "Colosseum"),
      _Guild(this, "Guild"),
      _Wanted(this, "Wanted"),
      _SnakeTower(this, "SnakeTower") {}

void RankingItemView::OnView(bool value) { Object().SetActive(value); }

void RankingItemView::ShowOnly(const RankCells& shown) {
  for (const RankCells* cells : {&_Level, &_Pvp, &_Wealth, &_Colosseum, &_Guild, &_Wanted, &_SnakeTower}) {
    // Compared by address: the argument must be one of this row's own members. A copy would match
    // none of them, and every block would be hidden.
    cells->Obj->SetActive(cells == &shown);
  }
  OnView(true);
}

void RankingItemView::UpdateView_Wanted() {
  // Wanted and sheriff rows share one block, and the point image is what tells them apart. Both
  // methods set it, so a row can change from one to the other.
  _PointImg_Wanted->Object().SetActive(true);
  ShowOnly(_Wanted);
}

void RankingItemView::UpdateView_Sheriff() {
  _PointImg_Wanted->Object().SetActive(false);
  ShowOnly(_Wanted);
}

void RankingItemView::SetRanking(int32_t rank, const RankCells& cells) {
  static constexpr const char* kMedals[] = {"common_icon_rank1st_00", "common_icon_rank2nd_00",
                                            "common_icon_rank3rd_00"};
  // Ranks 1 to 3 get a medal, with rank 1 taking kMedals[0]; 0, 4 and above are written as a
  // number. This check also keeps the array index in range.
  const bool medal = rank >= 1 && rank <= 3;
  cells.RankImg->Object().SetActive(medal);
  cells.RankText->Object().SetActive(!medal);
  if (medal) {
    VessaAddressableManager::SetImageSprite(cells.RankImg, kAtlas, kMedals[rank - 1]);
  } else {
    cells.RankText->SetText(std::to_string(rank));
  }
}

void RankingItemView::SetRankingUpDown(int32_t nowRank, int32_t preRank, const RankCells& cells) {
  // The two lambdas are opposites: one shows arrow and number and hides the text, the other does
  // the reverse. Each sets all three controls, so nothing of an earlier state is left over.
  const auto arrow = [&](const char* sprite, Color tint, int32_t change) {
    cells.UpDownImg->Object().SetActive(true);
    VessaAddressableManager::SetImageSprite(cells.UpDownImg, kAtlas, sprite);
    cells.UpDownImg->SetColor(tint);
    cells.UpDownText->Object().SetActive(true);
    cells.UpDownText->SetText(std::to_string(change));
    cells.NewText->Object().SetActive(false);
  };
  const auto still = [&](const char* text) {
    cells.UpDownImg->Object().SetActive(false);
    cells.UpDownText->Object().SetActive(false);
    cells.NewText->Object().SetActive(true);
    cells.NewText->SetText(text);
  };
  // A smaller number is a better rank, and a previous rank of 0 means there was none. From 2 to 5
  // is a fall of 3 in blue, from 5 to 2 a rise of 3 in red, from 0 to 5 is "New", and 5 to 5 is
  // "-".
  if (preRank < nowRank && preRank != 0)
    return arrow("common_icon_arrow_04", Color::Bytes(0, 100, 220), nowRank - preRank);
  // Only a previous rank of 0 still gets here, as the line above took the other falls. Swapping
  // the two would turn every fall into "New".
  if (preRank < nowRank) return still("New");
  if (nowRank < preRank) return arrow("common_icon_arrow_03", Color::Bytes(220, 30, 0), preRank - nowRank);
  still("-");
}

void RankingItemView::SetGuildData(int32_t emblem, const std::string& guildName, const RankCells& cells) {
  // The emblem decides, not the name: below 1 the row counts as having no guild, and a name passed
  // along is not shown.
  const bool inGuild = emblem >= 1;
  cells.GuildText->SetText(inGuild ? guildName : "");
  cells.GuildText->Object().SetActive(inGuild);  // so that the no-guild text stands where the name would
  cells.EmptyGuildText->Object().SetActive(!inGuild);
  cells.GuildImg->Object().SetActive(inGuild);
  if (inGuild) SetGuildMarkSprite(static_cast<uint32_t>(emblem), cells.GuildImg);
}

// For a row without an entry, so with no rank and nothing to compare it to. The guild cells are
// left alone, which is why the callers set the guild afterwards.
void RankingItemView::SetEmptyData(const RankCells& cells) {
  cells.RankText->SetText("-");
  cells.UpDownText->SetText("");
  cells.NewText->Object().SetActive(false);
  cells.UpDownImg->Object().SetActive(false);
  cells.RankImg->Object().SetActive(false);
}

void RankingItemView::SetCharacter(const LevelRankingInfo& entry, const RankCells& cells) {
  SetRanking(entry.Ranking, cells);
  SetRankingUpDown(entry.Ranking, entry.PreRanking, cells);
  SetClassIcon(cells.ClassImg, entry.Characterindex);
  // The name control is optional, as in RankCells.
  if (cells.NameText) cells.NameText->SetText(entry.CharacterNick);
  SetGuildData(entry.GuildEmblem, entry.GuildName, cells);
  SetRowName(entry.Ranking, entry.CharacterNick);
}

// The player's own row when the ranking has no entry for it: class and name come from the selected
// character, the guild from the guild manager.
void RankingItemView::SetOwnCharacter(const RankCells& cells) {
  const UserInfo& user = *UserInfo::Instance();
  SetClassIcon(cells.ClassImg, user.SelectCharType);
  if (cells.NameText) cells.NameText->SetText(user.SelectCharName);
  SetEmptyData(cells);
  SetOwnGuild(cells);
}

void RankingItemView::SetOwnGuild(const RankCells& cells) {
  const auto guilds = GuildManager::Instance();
  const Shared<CGuildInfo> guild = guilds ? guilds->GetMyGuildInfo() : nullptr;
  // Without a guild manager or a guild, emblem 0 goes in, and SetGuildData shows the no-guild
  // text.
  SetGuildData(guild ? guild->Emblem : 0, guild ? guild->GuildName : "", cells);
}

void RankingItemView::SetRowName(int32_t rank, const std::string& name) {
  // Rank 7 with the name "Ann" gives "0007Ann". The zeros make text order agree with rank order up
  // to 9999; without them 10 would come before 2.
  Object().SetName(fmt::format("{:04}{}", rank, name));
}

void RankingItemView::SettingView_Level(const LevelRankingInfo* entry, bool noBuff) {
  if (entry) {
    SetCharacter(*entry, _Level);
    if (noBuff) {
      // Clearing the list switches the empty-reward text on, so it has to be hidden after this
      // call, not before.
      ClearBuffList_Level();
      _EmptyRewardText_Level->Object().SetActive(false);
    } else {
      MakeRakingBuffList_Level(*entry);
    }
  } else {
    SetOwnCharacter(_Level);
    ClearBuffList_Level();
    // ClearBuffList_Level has just shown the text; it stays for a player without an entry unless
    // the row is to show no buffs at all.
    if (noBuff) _EmptyRewardText_Level->Object().SetActive(false);
  }
  ShowOnly(_Level);
}

void RankingItemView::SettingView_Pvp(const PvpRankingInfo* entry) {
  if (entry) {
    SetCharacter(entry->BaseRankingData, _Pvp);
    _KillText_Pvp->SetText(std::to_string(entry->KillCount));
    _PrisonText_Pvp->SetText(std::to_string(entry->PrisonCount));
  } else {
    SetOwnCharacter(_Pvp);
    // A dash, not 0, as there is no record to count from.
    _KillText_Pvp->SetText("-");
    _PrisonText_Pvp->SetText("-");
  }
  ShowOnly(_Pvp);
}

// This kind adds nothing of its own to the shared cells, so the row tells the order but no amount.
void RankingItemView::SettingView_Wealth(const WealthRankingInfo* entry) {
  if (entry) {
    SetCharacter(entry->BaseRankingData, _Wealth);
  } else {
    SetOwnCharacter(_Wealth);
  }
  ShowOnly(_Wealth);
}

void RankingItemView::SettingView_Colosseum(const ColosseumRankingInfo* entry) {
  if (entry) {
    SetCharacter(entry->BaseRankingData, _Colosseum);
    MakeRakingBuffList_Colosseum(*entry);
  } else {
    SetOwnCharacter(_Colosseum);
    ClearBuffList_Colosseum();
  }
  ShowOnly(_Colosseum);
}

void RankingItemView::SettingView_SnakeTower(const SnakeTowerRankingInfo* entry) {
  if (entry) {
    const LevelRankingInfo& base = entry->BaseRankingData;
    SetRanking(base.Ranking, _SnakeTower);
    SetRankingUpDown(base.Ranking, base.PreRanking, _SnakeTower);
    SetClassIcon(_SnakeTower.ClassImg, base.Characterindex);
    _SnakeTower.NameText->SetText(base.CharacterNick);
    SetGuildData(base.GuildEmblem, base.GuildName, _SnakeTower);
    _FloorText_SnakeTower->SetText(ToLocales("SnakeTowerMainUI_001", entry->Floor));
    // The dash stands unless the table knows the floor; without the floor's time limit no clear
    // time can be worked out.
    _ClearTimeText_SnakeTower->SetText("-");
    if (const auto floor = TableManager::GetSnakeTower(entry->Floor)) {
      _ClearTimeText_SnakeTower->SetText(
          Helpers::DrawRemainTime(static_cast<double>(ClearSeconds(floor->PlayTime, entry->PlayTime))));
    }
  } else {
    SetOwnCharacter(_SnakeTower);
    _FloorText_SnakeTower->SetText("-");
    _ClearTimeText_SnakeTower->SetText("-");
  }
  ShowOnly(_SnakeTower);
}

// Left more time than the floor allows is a record that cannot be: it reads as no time at all.
int64_t RankingItemView::ClearSeconds(uint32_t floorSeconds, int32_t playTimeMilliseconds) {
  // The entry holds the time left, so the time spent is the limit minus that. With a limit of 300
  // seconds and 120500 ms left, 300000 - 120500 = 179500 ms. Widening before the multiplication
  // keeps a large limit from wrapping around in 32 bits.
  const int64_t spent = static_cast<int64_t>(floorSeconds) * 1000 - playTimeMilliseconds;
  // The division drops the fraction, so 179500 ms reads as 179 seconds; a negative result becomes
  // 0 first.
  return std::max<int64_t>(spent, 0) / 1000;
}

void RankingItemView::SettingView_Guild(const GuildRankingInfo* entry) {
  if (entry) {
    SetRanking(entry->Ranking, _Guild);
    // A guild level without a row has no known limit.
    _MemberCountText_Guild->SetText(entry->MaxCount > 0 ? fmt::format("{}/{}", entry->CurCount, entry->MaxCount)
                                                        : std::to_string(entry->CurCount));
    SetRankingUpDown(entry->Ranking, entry->PreRanking, _Guild);
    SetGuildData(entry->GuildEmblem, entry->GuildName, _Guild);
    SetRowName(entry->Ranking, entry->GuildName);
  } else {
    SetEmptyData(_Guild);
    // The player's guild is not in the ranking, so its name, emblem and member count come from the
    // guild manager.
    const auto guilds = GuildManager::Instance();
    const Shared<CGuildInfo> guild = guilds ? guilds->GetMyGuildInfo() : nullptr;
    if (guild) {
      SetGuildData(guild->Emblem, guild->GuildName, _Guild);
      const auto level = TableManager::GetGuildLevel(guild->GuildLevel);
      _MemberCountText_Guild->SetText(
          fmt::format("{}/{}", guilds->GetMyGuildMemberCount(), level ? level->MemberLimit : 0));
    } else {
      SetGuildData(0, "", _Guild);
      _MemberCountText_Guild->SetText("-");
    }
  }
  ShowOnly(_Guild);
}

void RankingItemView::SetWantedPanel(int32_t rank, const std::string& nick, int32_t classIndex, int32_t preRank,
                                     int64_t points) {
  // No medals in this kind: ranks 1 to 3 are written as numbers too, so SetRanking is not used.
  _Wanted.RankImg->Object().SetActive(false);
  _Wanted.RankText->Object().SetActive(true);
  _Wanted.RankText->SetText(std::to_string(rank));
  SetClassIcon(_Wanted.ClassImg, classIndex);
  _Wanted.NameText->SetText(nick);
  SetRankingUpDown(rank, preRank, _Wanted);
  // The same cell takes the prize of a wanted entry and the honor of a sheriff entry; the two
  // callers choose which.
  _PointText_Wanted->SetText(Helpers::DrawNumber(points));
  SetRowName(rank, nick);
}

void RankingItemView::SettingView_Wanted(const WantedRankingInfo* entry) {
  if (entry) {
    SetWantedPanel(entry->Ranking, entry->CharacterNick, entry->Characterindex, entry->PreRanking, entry->Prize);
  } else {
    SetEmptyData(_Wanted);
    SetOwnGuild(_Wanted);
  }
  UpdateView_Wanted();
}

void RankingItemView::SettingView_Sheriff(const SheriffRankingInfo* entry) {
  if (entry) {
    SetWantedPanel(entry->Ranking, entry->CharacterNick, entry->Characterindex, entry->PreRanking, entry->Honor);
  } else {
    SetEmptyData(_Wanted);
    SetOwnGuild(_Wanted);
  }
  UpdateView_Sheriff();
}

// The text and the list go together: an emptied list shows the text, and whoever adds a buff
// afterwards must hide it again.
void RankingItemView::ClearBuffList_Level() {
  _BuffListContent_Level.Clear();
  _EmptyRewardText_Level->Object().SetActive(true);
}

void RankingItemView::MakeRakingBuffList_Level(const LevelRankingInfo& entry) {
  // Cleared first, so each early return below leaves an empty list with its text in place of the
  // row's previous buff.
  ClearBuffList_Level();
  const auto stat = TableManager::GetDefaultClassStat(entry.Characterindex);
  if (!stat) return;
  const TBL::ClassType classType = stat->ClassType;
  // The cast below relies on this range, because a class number outside it need not match a level
  // condition.
  if (classType < TBL::ClassType_Fighter || classType > TBL::ClassType_Engineer) return;
  // The level conditions of the classes have the classes' own numbers.
  const auto condition = static_cast<TBL::RankCondtionType>(static_cast<int>(classType));
  // Not every rank earns a reward; without a table row the empty-reward text stays.
  if (const auto reward = TableManager::GetRankReward(condition, entry.Ranking)) {
    AddBuff_Level(reward->RewardApplyAbilityList);
    _EmptyRewardText_Level->Object().SetActive(false);
  }
}

// A row's kind shows one reward buff: the icon of the list just emptied.
void RankingItemView::AddBuff_Level(uint32_t index) { _BuffListContent_Level.Show(std::vector{index}); }

void RankingItemView::ClearBuffList_Colosseum() {
  _BuffListContent_Colosseum.Clear();
  _EmptyRewardText_Colosseum->Object().SetActive(true);
}

void RankingItemView::MakeRakingBuffList_Colosseum(const ColosseumRankingInfo& entry) {
  // As with the level buffs, the list is emptied first, and a rank without a reward keeps the
  // text.
  ClearBuffList_Colosseum();
  if (const auto reward =
          TableManager::GetRankReward(TBL::RankCondtionType_Contents_Colosseum, entry.BaseRankingData.Ranking)) {
    AddBuff_Colosseum(reward->RewardApplyAbilityList);
    _EmptyRewardText_Colosseum->Object().SetActive(false);
  }
}

// Show takes a list, so the single index is wrapped in a list of one.
void RankingItemView::AddBuff_Colosseum(uint32_t index) { _BuffListContent_Colosseum.Show(std::vector{index}); }

FARLAND_COMPONENT(RankingItemView);

// -- Sub-tabs

void RankingSubTapView::Configure(LayoutReader& reader) {
  reader.Read("default", _IsDefaultSetting);
  reader.Read("selectColor", _SelectColor);
  reader.Read("unselectColor", _UnSelectColor);
}

void RankingSubTapView::OnStart() {
  // Only the tab marked as default in the layout sets itself up and starts selected; the others
  // keep their state until SettingView and OnSelect are called from outside.
  if (!_IsDefaultSetting) return;
  SettingView(TBL::RankMainTabType_None, TBL::RankSubTabType_ChaLevel_All);
  OnSelect(true);
}

// The two types are kept for OnClick_BgBtn, which hands them to the window. The title's text key
// is the name of the sub-tab's enum value, so each value needs a text under its name.
void RankingSubTapView::SettingView(TBL::RankMainTabType rankMainTabType, TBL::RankSubTabType rankSubTabType) {
  _RankMainTabType = rankMainTabType;
  _RankSubTabType = rankSubTabType;
  _Title->SetText(ToLocales(EnumName(rankSubTabType)));
}

// Takes both types from a rank table row, which must not be null.
void RankingSubTapView::SettingView(const TBL::FLM_Rank::RankInfo* row) {
  SettingView(row->MainTabType, row->SubTabType);
}

void RankingSubTapView::OnSelect(bool value) {
  _Selected->SetActive(value);
  _Title->SetColor(value ? _SelectColor : _UnSelectColor);
  // A selected tab makes its background fully transparent and an unselected one shows it in full.
  // The image may be missing from the layout.
  if (_BgBtnImg) _BgBtnImg->SetColor(Color{1, 1, 1, value ? 0.0f : 1.0f});
}

void RankingSubTapView::OnClick_BgBtn() {
  // The same tab serves two windows and does not know which one it sits in, so it tells whichever
  // is open. If both are open, both change their tab.
  if (RankingUI::IsOpen()) RankingUI::Instance()->SelectSubTap(_RankMainTabType, _RankSubTabType);
  if (GuildUI::IsOpen()) GuildUI::Instance()->SelectSubTap(_RankMainTabType, _RankSubTabType);
}

FARLAND_COMPONENT(RankingSubTapView);

// -- Reward buffs

void RankBuffView::SettingView(uint32_t index) {
  // An index without an ability row leaves the slot as it was and subscribes to nothing.
  if (!TableManager::GetApplyAbility(index)) return;
  _BuffSlot->SettingBuff(static_cast<int32_t>(index));
  // A click shows just the ability's name, a long touch opens the full buff tooltip.
  _BuffSlot->OnClickEvent.Subscribe(this, [this](const Ref<BaseBuffSlot>& slot) { OnSimpleBuffToolTip(slot); });
  _BuffSlot->OnLongTouchEvent.Subscribe(this, [this](const Ref<BaseBuffSlot>& slot) { OnBuffToolTip(slot); });
}

void RankBuffView::OnSimpleBuffToolTip(const Ref<BaseBuffSlot>& slot) {
  // A slot that holds no ability has nothing to show.
  if (!slot->ApplyAbility) return;
  if (const auto row = TableManager::GetApplyAbility(slot->ApplyAbility->Index)) {
    TooltipManager::Instance()->ShowTooltip_ShortText(slot->Object(), ToLocales(row->Name));
  }
}

void RankBuffView::OnBuffToolTip(const Ref<BaseBuffSlot>& slot) {
  if (!slot->ApplyAbility) return;
  // With no tooltip controller present a long touch does nothing.
  if (const auto tooltips = BuffTooltipController::Instance()) tooltips->OpenBuffTooltip(slot->ApplyAbility->Index);
}

FARLAND_COMPONENT(RankBuffView);

}  // namespace farland
