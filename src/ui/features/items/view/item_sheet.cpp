/*
 * Fills the lines that the item views share from a table row, a level and a count. A subclass
 * calls ShowFacts for the common part and then adds ShowComment and ShowTradeLimit itself, since
 * the choice of when to show them differs. Nearly all text goes through ShowLine, which hides a
 * whole line when it does not apply. The trade limit is the one fact taken from the held item and
 * not from the table.
 */
#include "ui/features/items/view/item_sheet.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/ability_rules.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/items/view/item_tooltip_elements.h"
#include "ui/features/items/view/slot_face.h"

namespace farland {
namespace {

bool IsUsedAs(const TBL::FLM_Item::Item& item, std::initializer_list<TBL::ItemUseType> useTypes) {
  return std::ranges::find(useTypes, item.ItemUseType) != useTypes.end();
}

// "(3,000)" after the figure of a single piece, when there are several.
std::string StackTotal(int64_t count, int64_t each) {
  // A single piece gets no suffix. For 5 pieces of 12 each the product is 60, shown in brackets.
  return count > 1 ? "(" + Helpers::DrawNumber(count * each) + ")" : "";
}

}  // namespace

// Members are constructed in the order of their declaration, not of this list, so a new control
// should take the same place in both.
ItemSheet::ItemSheet()
    : ToggleLock(this, "ToggleLock"),
      Text_ItemName(this, "Text_ItemName"),
      Text_ItemType(this, "Text_ItemType"),
      Text_NeedLevel(this, "Text_NeedLevel"),
      Text_CoolTime(this, "Text_CoolTime"),
      Text_Weight(this, "Text_Weight"),
      Text_Comment(this, "Text_Comment"),
      Text_Gain(this, "Text_Gain"),
      Text_TradeLimit(this, "Text_TradeLimit"),
      _Icon(this, "ItemIcon"),
      Parent_Class(this, "Parent_Class") {}

void ItemSheet::Configure(LayoutReader& reader) { reader.Read("location", location); }

// The text is set even when the line is hidden, so no old value remains for the next time it
// appears.
void ItemSheet::ShowLine(Text& value, bool shown, std::string text) {
  value.Object().Parent()->SetActive(shown);
  value.SetText(std::move(text));
}

// Clears these three texts and leaves the other lines, and whether the sheet is active, as they
// were.
void ItemSheet::ShowNoItem() {
  for (const auto* text : {&Text_ItemName, &Text_ItemType, &Text_Comment}) (*text)->SetText({});
}

void ItemSheet::ShowFacts(const TBL::FLM_Item::Item& item, int32_t itemLv, int64_t count) {
  VessaAddressableManager::SetImageSprite(_Icon, kItemAtlas, item.IconImgName);
  // With 1 as the figure of a piece, the suffix is the count itself: 5 pieces add "(5)", one piece
  // adds nothing.
  Text_ItemName->SetText(Helpers::GetItemName(&item, itemLv) + StackTotal(count, 1));
  Text_ItemType->SetText(ToLocales(EnumName(item.ItemType)) + (item.IsTohand ? ToLocales("Common_77") : ""));

  int toggle = 0;
  // The toggles are matched by position, so this order must be that of the toggles under
  // Parent_Class. They are set silently because they only display the classes and must not act as
  // if the player had pressed them.
  for (const bool allowed : {item.IsEquipFighter, item.IsEquipGunner, item.IsEquipDancer, item.IsEquipDoctor,
                             item.IsEquipPolice, item.IsEquipEngineer}) {
    Parent_Class[toggle++]->SetOnSilently(allowed);
  }
  ShowNeedLevel(item);
  ShowStats(item, itemLv);
  ShowCoolTime(item);
  ShowWeight(item, count);
  const std::string gain = Helpers::MakeItemGainInfo(static_cast<int>(item.Index));
  ShowLine(*Text_Gain, !gain.empty(), gain);
}

void ItemSheet::ShowNeedLevel(const TBL::FLM_Item::Item& item) {
  const auto character = CharacterInfo::Instance();
  const int level = item.UseLevel;
  // Without a character nothing counts as too low, and the level is drawn in the normal colour.
  const bool tooLow = character && character->CharInfo.CharLv.Get() < level;
  // A required level of 0 or 1 excludes nobody, so the line is hidden.
  ShowLine(*Text_NeedLevel, level >= 2,
           FormatText(tooLow ? "<color=red>{0}</color>" : "<color=#F0E6C8>{0}</color>", level));
}

void ItemSheet::ShowStats(const TBL::FLM_Item::Item& item, int32_t itemLv) {
  // The same item is read at level 0 and at its own level, so that the stat lines can tell the
  // enchantment's share from the base. Anything but equipment leaves both at their defaults.
  AblilityData base, enchanted;
  if (item.ItemUseType == TBL::ItemUseType_Equip) {
    base.SetDataFromItemTable(static_cast<int32_t>(item.Index), 0);
    enchanted.SetDataFromItemTable(static_cast<int32_t>(item.Index), itemLv);
  }
  const std::vector<Helpers::StatLine> lines = Helpers::ItemStatLines(base, enchanted);
  statusList.Show(lines);
  statusList.View().SetActive(!lines.empty());
}

void ItemSheet::ShowCoolTime(const TBL::FLM_Item::Item& item) {
  const uint32_t delay = item.ReUseDelay;
  ShowLine(*Text_CoolTime,
           IsUsedAs(item, {TBL::ItemUseType_Use, TBL::ItemUseType_PetImmediately, TBL::ItemUseType_PolyImmediately}),
           delay % 1000 == 0 ? std::to_string(delay / 1000) : FormatText("{0:f1}", delay * 0.001));
}

void ItemSheet::ShowWeight(const TBL::FLM_Item::Item& item, int64_t count) {
  const bool weighs =
      IsUsedAs(item, {TBL::ItemUseType_Equip, TBL::ItemUseType_Use, TBL::ItemUseType_Etc, TBL::ItemUseType_Material});
  // Shows the weight of one piece, then that of the stack: a weight of 20 with 3 pieces gives
  // "20(60)".
  ShowLine(*Text_Weight, weighs, weighs ? std::to_string(item.Weight) + StackTotal(count, item.Weight) : "0");
}

void ItemSheet::ShowComment(const TBL::FLM_Item::Item& item, bool shown) {
  ShowLine(*Text_Comment, shown, shown ? ToLocales(item.Des) : "");
}

void ItemSheet::ShowTradeLimit(int64_t itemSeq, bool searchWarehouse) {
  Shared<ItemInfo> held;
  if (const auto items = ItemManager::Instance()) held = items->GetItem(itemSeq);
  // The bag goes first; storage is asked only when the bag has no such item and the caller allows
  // it.
  if (const auto stored = StorageManager::Instance(); stored && !held && searchWarehouse)
    held = stored->GetItem(itemSeq);

  // An item that is not held counts as having no time left. A limit already past gives a negative
  // span, so both cases hide the line.
  const TimeSpan left = held ? held->ItemTradeLimitTime - Helpers::LocalNow() : TimeSpan(0);
  const bool limited = left > TimeSpan(0);
  ShowLine(*Text_TradeLimit, limited, limited ? FLM_Extentions::ToRemainTimeString(left, 2) : "");
}

}  // namespace farland
