// The notices that describe the chosen character. They fill UserInfo, from which the world scene starts.

#include <algorithm>
#include <ranges>

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "net/dispatch/register.h"
#include "protocol/messages/login_info.h"
#include "rules/child_buff_converter.h"
#include "rules/server_clock.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

CharExStats StatsOf(const STC_CHARACTER_SUB_INFO_NTF& packet) {
  return {.StatStr = packet.StatStr(),
          .StatDex = packet.StatDex(),
          .StatInt = packet.StatInt(),
          .StatCon = packet.StatCon(),
          .StatWis = packet.StatWis(),
          .StatCha = packet.StatCha(),
          .StatExStr = packet.StatExStr(),
          .StatExDex = packet.StatExDex(),
          .StatExInt = packet.StatExInt(),
          .StatExCon = packet.StatExCon(),
          .StatExWis = packet.StatExWis(),
          .StatExCha = packet.StatWealth()};
}

ItemInfo ItemOf(const DBLoadItemInfo& entry) {
  // Two waits add up: with 60 s left in the entry and a TradeCheatPeriod of 300, the limit lies
  // 360 s from now. An item without a table row has the first wait alone.
  DateTime tradable = Helpers::GetNowLocaleTimeByAddSecond(entry.ItemTsTerm());
  if (const auto row = TableManager::GetItem(entry.ItemIndex())) tradable = tradable.AddSeconds(row->TradeCheatPeriod);
  ItemInfo item = ItemInfoOf(entry);
  item.ItemTradeLimitTime = tradable;
  return item;
}

// Returns the list's own shared object, not a copy, so a caller that writes to it changes the
// list; null when no form has the index.
template <class Form>
Shared<Form> FindForm(const std::vector<Shared<Form>>& forms, int32_t Form::*key, int32_t index) {
  const auto found = std::ranges::find_if(forms, [&](const auto& form) { return *form.*key == index; });
  return found == forms.end() ? nullptr : *found;
}

// Copies of the forms last used, the latest first.
template <class Form>
std::vector<Shared<Form>> RecentForms(const std::vector<Shared<Form>>& forms, int32_t Form::*key, const auto& used) {
  std::vector<Shared<Form>> recent;
  // `used` holds the latest last, so it is read backwards: 3, 7, 5 becomes 5, 7, 3. The index is
  // signed, so that an empty list starts at -1 and ends at once.
  for (int i = used.size() - 1; i >= 0; --i) {
    // An index that the list does not hold, such as a form not on view, is passed over.
    if (const auto form = FindForm(forms, key, used[i])) recent.push_back(Share(*form));
  }
  return recent;
}

// The first entry into the world asks for some lists one at a time, and waits for each.
void ReleaseFirstEntry() {
  if (const auto battle = Battle::Instance()) battle->ReleaseReqDefaultFunction();
}

}  // namespace

FARLAND_HANDLER(STC_CHARACTER_SUB_INFO_NTF, packet) {
  UserInfo& user = *UserInfo::Instance();
  user.CharExStats = Share(StatsOf(packet));
  user.CharacterTend = packet.CharacterTend();
  user.TempBoost = packet.TotBoost();
  user.TendAwaken = packet.TendAbilityAwaken();
  user.IsEatTend = packet.TendEatFlag();
  user.GuideQuestOrder = packet.GuideQuestOrder();

  RestorationManager& restoration = *RestorationManager::Instance();
  // Set tells the subscribers; the restoration window renews the label of its button from these
  // counts.
  restoration.ResetExpFreeCount.Set(packet.ResetExpFreeCount());
  restoration.ResetItemFreeCount.Set(packet.ResetItemFreeCount());

  QuestManager& quests = *QuestManager::Instance();
  quests.ServerTime = Helpers::GetNowTimeByAddSecond(packet.ServerTimeStamp());
  quests.RepeatMissionCount.Set(packet.RepeatMissionCount());

  // The guild's attendance day follows the server's clock, so that comes first.
  Helpers::SetServerTime(packet.ServerTimeStamp(), packet.ServerLocalTimeUtcTimeDiff());
  // The remaining seconds become an end date, so nobody has to count them down.
  PvpManager::Instance()->PrisonEndDate = Helpers::GetNowTimeByAddSecond(packet.PrisonEscapeRemainSec());
  GuildManager& guild = *GuildManager::Instance();
  guild.SetAttendanceEndDate();
  guild.GuildSeq = packet.GuildSeq();
  guild.GuildJoinDelay = static_cast<float>(packet.GuildJoinDelay());
}

FARLAND_HANDLER(STC_INVENTORY_NTF, packet) {
  // Pointers into the packet, valid while this handler runs; sorting them moves no messages.
  std::vector<const DBLoadItemInfo*> held;
  for (const auto& entry : packet.ItemList()) {
    if (entry.ItemCount() > 0) held.push_back(&entry);
  }
  // Stable, so entries with the same slot keep the packet's order.
  std::ranges::stable_sort(held, {}, &DBLoadItemInfo::ItemSlot);

  UserInfo& user = *UserInfo::Instance();
  user.ExpansionSlotCount = packet.TotalExpansionSlotNum();
  // The notice replaces the whole inventory, so the old list goes first.
  user.ItemList.clear();
  for (const DBLoadItemInfo* entry : held) user.ItemList.push_back(Share(ItemOf(*entry)));
  // Last, so that the refresh comes after the new list is complete. It runs only when the notice
  // belongs to a move between servers and a CharacterInfo already exists.
  if (packet.MoveServer() && CharacterInfo::InstanceExists()) CharacterInfo::Instance()->RefreshInventory();
}

FARLAND_HANDLER(STC_BUFF_LIST_NTF, packet) {
  auto& buffs = UserInfo::Instance()->BuffList;
  buffs.clear();
  for (const auto& entry : packet.BuffList()) {
    buffs.push_back(Share(
        BuffInfo{.ApplyAbilityIndex = entry.BuffIndex(),
                 .OverlapCount = entry.OverlapCount(),
                 .LifeCount = entry.LifeCount(),
                 .ChildBuffList = FLM_ChildBuffConverter::ConvertToList(entry.BuffIndex(), entry.ChildBuffInfo())}));
    // The seconds left are not among the fields set above; the countdown starts on the stored
    // object, which buffs.back() shares.
    buffs.back()->StartCountdown(entry.RemainSec());
  }
}

FARLAND_HANDLER(STC_SKILL_LIST_NTF, packet) {
  auto& skills = UserInfo::Instance()->SkillTempList;
  // Replaced as a whole: a skill missing from the notice is gone from the list.
  skills.clear();
  for (const auto& entry : packet.SkillList()) skills.push_back(Unpack(entry));
}

FARLAND_HANDLER(STC_TEND_ABILITY_LIST_NTF, packet) {
  auto& nodes = UserInfo::Instance()->TendTreeList;
  nodes.clear();
  for (const auto& entry : packet.TendAbilityInfoList()) {
    // Group 3 at level 7 gives 307. A level has to stay below 100, or it would run into the next
    // group: 3 at level 100 equals 4 at level 0.
    nodes.push_back({.tendAbilityIndex = entry.TendAbilityGroup() * 100 + entry.TendAbilityLevel(),
                     .tendAbilityGroup = entry.TendAbilityGroup(),
                     .tendAbilityLevel = entry.TendAbilityLevel()});
  }
}

FARLAND_HANDLER(STC_QUICKSLOT_LIST_NTF, packet) {
  auto& slots = UserInfo::Instance()->QuickSlotList;
  slots.clear();
  for (const auto& entry : packet.QuickSlotList()) slots.push_back(Unpack(entry));
}

// The lists of forms and of pets hold every one that can be collected, with a count of 0 until it is.
FARLAND_HANDLER(STC_POLYMORPH_LIST_NTF, packet) {
  UserInfo& user = *UserInfo::Instance();
  user.PolyList.clear();
  for (const auto& row : TBL::FLM_Poly::RootObject::root().Poly) {
    // Rows not on view are left out, so an entry for one finds nothing below and is dropped.
    if (row.IsView) user.PolyList.push_back(Share(PolyInfo{.PolymorphIndex = static_cast<int32_t>(row.Index)}));
  }
  for (const auto& entry : packet.PolymorphList()) {
    if (const auto form = FindForm(user.PolyList, &PolyInfo::PolymorphIndex, entry.PolymorphIndex())) {
      form->PolymorphCount = entry.PolymorphCount();
      form->PolymorphLevel = entry.PolymorphLevel();
    }
  }
  // Comes after the counts and levels are filled in, because RecentForms copies the forms as they
  // are now.
  user.LastPolyList = RecentForms(user.PolyList, &PolyInfo::PolymorphIndex, packet.LatelyPolymorphList());
}

FARLAND_HANDLER(STC_PET_LIST_NTF, packet) {
  UserInfo& user = *UserInfo::Instance();
  user.PetList.clear();
  for (const auto& row : TBL::FLM_Pet::RootObject::root().Pet) {
    if (row.IsView) user.PetList.push_back(Share(PetInfo{.PetIndex = static_cast<int32_t>(row.Index)}));
  }
  // Sorted by index, so the order of the list does not hang on the order of the table.
  std::ranges::stable_sort(user.PetList, {}, [](const auto& pet) { return pet->PetIndex; });
  for (const auto& entry : packet.PetList()) {
    // Writes through the shared object into PetList; a pet not on view is skipped.
    if (const auto pet = FindForm(user.PetList, &PetInfo::PetIndex, entry.PetIndex())) pet->PetCount = entry.PetCount();
  }
  user.LastPetList = RecentForms(user.PetList, &PetInfo::PetIndex, packet.LatelyPetList());
}

FARLAND_HANDLER(STC_EMOTICON_LIST_NTF, packet) {
  // Adds to what is there, without the clearing that the other lists here get.
  for (const int32_t index : packet.EmoticonIndexList()) UserInfo::Instance()->AddEmotion(index);
  // Comes after the whole list is added; an empty list releases the wait as well.
  ReleaseFirstEntry();
}

FARLAND_HANDLER(STC_CHARACTER_EXPANSION_SLOT_NTF, packet) {
  // The new value is stored before the message is shown.
  UserInfo::Instance()->CharExSlot = packet.CharExSlot();
  ShowMessage("Common_104");
}

}  // namespace farland
