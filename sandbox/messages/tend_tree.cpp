// The tend tree: levels bought with items and won by chance, one awakening at a time, and whether tend is taken in.

#include <map>
#include <random>

#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_text.h"
#include "protocol/messages/growth.h"
#include "protocol/messages/login_info.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/tend_tree.h"

namespace farland::sandbox {
namespace {

// The bounds as plain numbers, for comparing with the awakening that the request names and the one
// that the sheet stores.
constexpr int kFirstAwaken = static_cast<int>(TBL::TendGroupType_Awaken1);
constexpr int kLastAwaken = static_cast<int>(TBL::TendGroupType_Awaken8);

using TendRow = TBL::FLM_TendAbility::TendAbility;

// The rate at which success needs no draw. Rates count in ten-millionths, so 2,500,000 wins one
// time in four.
constexpr uint32_t kCertain = 10'000'000;

// The level of each learned group.
struct TendTree {
  // A group that was tried without success may stand here with level 0, which TendLevelOf reports
  // just as it does a missing one.
  std::map<uint32_t, int8_t> levels;
};

// May return null, so callers test the pointer before they use the row.
const TendRow* RowOf(const World& world, int64_t index) {
  return world.Table<TBL::FLM_TendAbility::RootObject>().TendAbility.Find(index).Get();
}

bool IsAwaken(const TendRow& row) {
  // Relies on the eight awakening types having consecutive values.
  return row.TendGroupType >= TBL::TendGroupType_Awaken1 && row.TendGroupType <= TBL::TendGroupType_Awaken8;
}

// Only checks and takes nothing. The client names a stack by its sequence; this makes sure that
// the stack is the item the table asks for and holds enough of it.
Item& Cost(Inventory& bag, int64_t itemSeq, uint32_t itemIndex, int64_t count) {
  Item& item = bag.At(itemSeq);
  Require(item.ItemIndex == static_cast<int32_t>(itemIndex) && item.ItemCount >= count,
          ErrorCode::eFailure_Item_NotEnough);
  return item;
}

}  // namespace

int TendLevelOf(Character& character, uint32_t group) {
  // Looked up with find, so that a mere question does not add the group to the map.
  const auto& levels = character.Get<TendTree>().levels;
  const auto learned = levels.find(group);
  return learned == levels.end() ? 0 : learned->second;
}

SANDBOX_HOOK(Created, world, character) { SheetOf(character).TendEatFlag = true; }

SANDBOX_HOOK(Login, world, character) {
  STC_TEND_ABILITY_LIST_NTFT list;
  for (const auto& [group, level] : character.Get<TendTree>().levels) {
    list.TendAbilityInfoList.push_back(
        TendAbilityInfoT{.TendAbilityGroup = static_cast<int32_t>(group), .TendAbilityLevel = level});
  }
  character.Send(list);
}

SANDBOX_HANDLER(CTS_TEND_ABILITY_UP_REQ, call, request) {
  Character& character = call.Player();
  TendTree& tree = character.Get<TendTree>();
  const TendRow* row = RowOf(call.world, request.TendAbilityIndex());
  Require(row && row->AbilityLevel >= 1, ErrorCode::State_Error);
  // Levels are climbed one by one: at level 2 only the row for level 3 is accepted, and a group
  // not yet learned starts with the row for level 1.
  Require(tree.levels[row->Group] + 1 == static_cast<int>(row->AbilityLevel), ErrorCode::State_Error);
  const int8_t awaken = SheetOf(character).TendAbilityAwaken;
  // Nodes of an awakening are open only while that awakening is the chosen one; other nodes do not
  // depend on it.
  Require(!IsAwaken(*row) || static_cast<int8_t>(row->TendGroupType) == awaken, ErrorCode::State_Error);

  // Every cost is checked before any is paid.
  Inventory& bag = character.inventory;
  // The sequence is kept and not the item, because the Take calls further down change the bag.
  const int64_t baseSeq = Cost(bag, request.NeedItemSeq1(), row->BaseItem, row->Cost).ItemSeq;
  const std::vector<ItemEntry> choices = ParseItemEntries(row->SelectItemList);
  int64_t secondSeq = 0, secondCount = 0;
  if (!choices.empty()) {
    const Item& second = bag.At(request.NeedItemSeq2());
    // The client picks which of the listed items to pay with by naming a stack of it; the table
    // entry for that item then sets the count.
    const auto choice = std::ranges::find(choices, static_cast<uint32_t>(second.ItemIndex), &ItemEntry::Index);
    Require(choice != choices.end(), ErrorCode::State_Error);
    Cost(bag, second.ItemSeq, choice->Index, choice->Count);
    secondSeq = second.ItemSeq;
    secondCount = choice->Count;
  }
  uint64_t rate = row->Rate;
  // A sequence of 0 means that no extra item is used. The item adds to the rate and does not
  // replace it: 4,000,000 with an addition of 6,000,000 is certain, with 3,000,000 it is still a
  // draw.
  if (request.Percent100ItemSeq() != 0) {
    Require(row->IsUseCheatItem, ErrorCode::State_Error);
    Cost(bag, request.Percent100ItemSeq(), row->CheatItemIndex, 1);
    rate += row->CheatItemAddRate;
  }

  STC_TEND_ABILITY_UP_ACKT answer;
  // The items are spent before the draw and are gone whether it is won or lost.
  answer.UseItem.push_back(bag.Take(baseSeq, row->Cost));
  if (secondSeq != 0) answer.UseItem.push_back(bag.Take(secondSeq, secondCount));
  if (request.Percent100ItemSeq() != 0) answer.UseItem.push_back(bag.Take(request.Percent100ItemSeq(), 1));
  // The draw runs from 0 to 9,999,999 and wins below the rate, so a rate of 0 never wins. At
  // kCertain or above no random number is used up.
  const bool won =
      rate >= kCertain || std::uniform_int_distribution<uint64_t>(0, kCertain - 1)(call.world.random) < rate;
  // After a lost draw the level stays as it was, and TendAbilityIndex keeps its default in the
  // answer.
  if (won) {
    tree.levels[row->Group] = static_cast<int8_t>(row->AbilityLevel);
    answer.TendAbilityIndex = static_cast<int32_t>(row->Index);
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_TEND_ABILITY_AWAKEN_REQ, call, request) {
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(call.Player());
  const auto type = request.Awaken();
  Require(type >= kFirstAwaken && type <= kLastAwaken, ErrorCode::State_Error);
  // A stored value below the first awakening means that none is chosen. A chosen one cannot be
  // swapped directly; it has to be reset first.
  Require(sheet.TendAbilityAwaken < kFirstAwaken, ErrorCode::State_Error);
  sheet.TendAbilityAwaken = type;
  call.Reply(STC_TEND_ABILITY_AWAKEN_ACKT{.Awaken = type});
}

SANDBOX_HANDLER(CTS_TEND_ABILITY_AWAKEN_RESET_REQ, call, request) {
  Character& character = call.Player();
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  Require(sheet.TendAbilityAwaken >= kFirstAwaken, ErrorCode::State_Error);
  const TBL::FLM_Vars& vars = call.world.Vars();
  const auto price = static_cast<int32_t>(vars.Tend_ResetItemIndex);
  Require(character.inventory.CountOf(price) >= vars.Tend_ResetItemCost, ErrorCode::eFailure_Item_NotEnough);
  const UpdateItemInfoT paid = character.inventory.Pay(price, vars.Tend_ResetItemCost);
  std::erase_if(character.Get<TendTree>().levels, [&](const auto& entry) {
    // The table index is the group times 100 plus the level, so group 12 at level 3 is row 1203.
    // Levels of ordinary groups stay, as do entries for which no row is found.
    const TendRow* row = RowOf(call.world, int64_t{entry.first} * 100 + entry.second);
    return row && IsAwaken(*row);
  });
  // Back to 0, which lets the awakening request through again.
  sheet.TendAbilityAwaken = 0;
  call.Reply(STC_TEND_ABILITY_AWAKEN_RESET_ACKT{.Awaken = 0, .UseItem = paid});
}

SANDBOX_HANDLER(CTS_TEND_EAT_SET_REQ, call, request) {
  SheetOf(call.Player()).TendEatFlag = request.TendEatFlag();
  call.Reply(STC_TEND_EAT_SET_ACKT{.TendEatFlag = request.TendEatFlag()});
}

}  // namespace farland::sandbox
