/*
 * Fills the rows of the auto-buy and auto-sell settings from the system table and hands the
 * player's edits to ShopManager. MakeItemList sorts the table's entries and shows them in a bound
 * list; a row then takes its stored value from ShopManager, and its controls edit only the row's
 * own fields. Nothing goes back until AutoBuyChangeReq or AutoSellChangeReq gathers the rows into
 * pairs of item index and value. The buy side sends only if some row's Changed flag is set, the
 * sell side whenever it has rows.
 */
#include "ui/features/shop/view/shop_auto.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/item_count_calculator.h"

namespace farland {
namespace {

// The table's entries of one kind, by their order.
std::vector<AutoSetRow> OrderedRows(TBL::AutoSetType type) {
  auto rows = TableManager::GetSystemAutoSetList(type);
  // The sort is stable, so entries that share an Order keep the sequence in which the table gave
  // them.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->Order; });
  return rows;
}

void OpenDetail(Checked<const TBL::FLM_Item::Item> item) {
  if (const auto tooltips = ItemTooltipUIController::Instance(); tooltips && item)
    tooltips->OpenItemTooltipLeft(static_cast<int32_t>(item->Index), 0, -1);
}

// Icon and plain name of the entry's item; no row, neither.
Checked<const TBL::FLM_Item::Item> ShowItem(int32_t itemIndex, Image& icon, Text& name, std::string& itemName) {
  const auto row = TableManager::GetItem(itemIndex);
  if (!row) return row;
  VessaAddressableManager::SetImageSprite(icon, "atlas_item", row->IconImgName);
  itemName = ToLocales(row->NameLocale);
  name.SetText(itemName);
  return row;
}

}  // namespace

FARLAND_COMPONENT(ShopAutoProductSlot);
FARLAND_COMPONENT(ShopAutoSellProductSlot);
FARLAND_COMPONENT(ShopAutoProduct);
FARLAND_COMPONENT(ShopAutoSellProduct);

void ShopAutoProductSlot::OnCreate() {
  // This handler marks the row as changed, which is why the code that places the slider itself
  // uses SetValueSilently.
  _BuySlider->Changed.Subscribe(this, [this](float value) { OnValueChanged_BuySlider(value); });
  Object().GetOrAdd<PointerEvents>().LongPressed.Subscribe(this, [this] { ViewItemDetail(); });
}

void ShopAutoProductSlot::Init() {
  _ItemName->SetText("");
  itemName.clear();
}

void ShopAutoProductSlot::SettingView(const AutoSetRow& entry) {
  Init();
  if (!entry) return;
  ItemIndex = static_cast<int32_t>(entry->ItemIndex);
  LimitCount = static_cast<int32_t>(entry->LimitCnt);
  _TableItem = ShowItem(ItemIndex, *_ItemImg, *_ItemName, itemName);
  // An item without a stored amount starts at 0. With 30 stored and a limit of 200 the text shows
  // 30 and the slider stands at 0.15. Showing a row must not count as an edit, so Changed is not
  // set here.
  ItemCount = ShopManager::Instance()->ShopAutoBuyDictionary().ValueOr(ItemIndex, 0);
  _BuyCount->SetText(std::to_string(ItemCount));
  // A limit of 0 leaves the slider at its start.
  _BuySlider->SetValueSilently(ItemCount >= 1 && LimitCount > 0 ? static_cast<float>(ItemCount) / LimitCount : 0.f);
}

// The slider reads as a share of the limit, rounded half to even.
void ShopAutoProductSlot::OnValueChanged_BuySlider(float value) {
  // With a limit of 5, a slider at 0.5 gives 2.5 and so 2; with a limit of 7 it gives 3.5 and so
  // 4.
  ItemCount = static_cast<int32_t>(std::nearbyint(static_cast<double>(value) * LimitCount));
  _BuyCount->SetText(std::to_string(ItemCount));
  Changed = true;
}

void ShopAutoProductSlot::OnClick_InputBtn() {
  // The limit goes along with the call, but SetBuyCount still clamps the answer itself.
  if (const auto keypad = ItemCountCalculator::Instance())
    keypad->CallCalculator(
        this, [this](int64_t count) { SetBuyCount(count); }, LimitCount, 0);
}

void ShopAutoProductSlot::SetBuyCount(int64_t count) {
  // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
  // not allow. With a limit of 50 an answer of 70 becomes 50 and the slider goes to 1. Clamping in
  // 64 bits comes first, so the cast to int32_t below cannot lose anything.
  const int64_t kept = std::clamp<int64_t>(count, 0, std::max(LimitCount, 0));
  // Silent, because the slider's handler would otherwise work the count out again from the rounded
  // share.
  _BuySlider->SetValueSilently(kept < 1 || LimitCount <= 0 ? 0.f : static_cast<float>(kept) / LimitCount);
  ItemCount = static_cast<int32_t>(kept);
  _BuyCount->SetText(std::to_string(ItemCount));
  Changed = true;
}

void ShopAutoProductSlot::ViewItemDetail() const { OpenDetail(_TableItem); }

void ShopAutoSellProductSlot::OnCreate() {
  // There is no changed flag to set here, as the sell request sends the rows whether edited or
  // not.
  _ToggleInput->Changed.Subscribe(this, [this](bool on) { ItemSell = on ? 1 : 0; });
  Object().GetOrAdd<PointerEvents>().LongPressed.Subscribe(this, [this] { ViewItemDetail(); });
}

void ShopAutoSellProductSlot::Init() {
  _ItemName->SetText("");
  itemName.clear();
}

void ShopAutoSellProductSlot::SettingView(const AutoSetRow& entry) {
  Init();
  if (!entry) return;
  ItemIndex = static_cast<int32_t>(entry->ItemIndex);
  _TableItem = ShowItem(ItemIndex, *_ItemImg, *_ItemName, itemName);
  // No stored entry means off. A stored value other than 0 turns the toggle on and stays in
  // ItemSell as it is, so a stored 5 is sent back as 5 until the player flips the toggle.
  const auto stored = ShopManager::Instance()->ShopAutoSellDictionary().ValueOr(ItemIndex);
  ItemSell = stored ? stored->ItemCount : 0;
  _ToggleInput->SetOnSilently(ItemSell != 0);
}

void ShopAutoSellProductSlot::ViewItemDetail() const { OpenDetail(_TableItem); }

void ShopAutoProduct::MakeItemList(TBL::AutoSetType type) {
  // Any other type empties the pane, and AutoBuyChangeReq then finds no rows and sends nothing.
  if (type != TBL::AutoSetType_Buy_UseShop) return itemsParent.Clear();
  itemsParent.Show(OrderedRows(type));
}

std::vector<Ref<ShopAutoProductSlot>> ShopAutoProduct::Slots() const { return itemsParent.Rows(); }

// Every row goes out, changed or not, once one has changed.
void ShopAutoProduct::AutoBuyChangeReq() {
  const std::vector<Ref<ShopAutoProductSlot>> rows = Slots();
  if (rows.empty()) return;
  bool changed = false;
  // The exchange has to stand left of the ||. On the right it would be skipped once a change was
  // found, later rows would keep their flags, and the next call would send again without a new
  // edit.
  for (const auto& row : rows) changed = std::exchange(row->Changed, false) || changed;
  if (!changed) return;
  std::vector<std::pair<int32_t, int32_t>> counts;
  for (const auto& row : rows) counts.emplace_back(row->ItemIndex, row->ItemCount);
  ShopManager::Instance()->ReqAutoBuyChange(counts);
}

void ShopAutoSellProduct::MakeItemList(TBL::AutoSetType type) { itemsParent.Show(OrderedRows(type)); }

std::vector<Ref<ShopAutoSellProductSlot>> ShopAutoSellProduct::Slots() const { return itemsParent.Rows(); }

void ShopAutoSellProduct::AutoSellChangeReq() {
  const std::vector<Ref<ShopAutoSellProductSlot>> rows = Slots();
  // A pane that shows no rows sends no request, rather than an empty list.
  if (rows.empty()) return;
  std::vector<std::pair<int32_t, int32_t>> values;
  for (const auto& row : rows) values.emplace_back(row->ItemIndex, row->ItemSell);
  ShopManager::Instance()->ReqAutoSellChange(values);
}

}  // namespace farland
