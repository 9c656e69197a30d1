/*
 * Lists the goods of a merchant and keeps each row's price, bought count and lock in step with the
 * store. MakeItemList gathers the products of one shop type and the tab names for the dropdown;
 * SettingView fills a row and asks ShopManager for its limit and prerequisite. Three separate lock
 * flags meet in ShowLock, which decides between price and reason. A tap goes from the row's
 * OnClickEvent to the pane's own event, which passes it on to its listeners.
 */
#include "ui/features/shop/view/shop_product.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "support/enum_names.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

std::string CountOfMax(const std::string& name, int64_t count, uint32_t most) {
  // For example, a name "Potion" with 3 bought of at most 10 gives "Potion(3/10)".
  return name + "(" + Helpers::DrawNumber(count) + "/" + Helpers::DrawNumber(most) + ")";
}

}  // namespace

FARLAND_COMPONENT(ShopProductSlot);
FARLAND_COMPONENT(ShopProduct);

void ShopProductSlot::OnCreate() {
  _Tap->LongPressed.Subscribe(this, [this] { LongPointerDown(); });
  Init();
}

void ShopProductSlot::Init() {
  // Runs at creation and again at the start of each fill, so a reused row does not keep the former
  // product's tap target, texts or locks.
  ShopItem = nullptr;
  _ShopIndex = 0;
  itemIndex = 0;
  itemName.clear();
  _ItemName->SetText("");
  _ItemCost->SetText("");
  _limitLevel->SetText("");
  _limitBack->SetActive(false);
  _levelLock = _limitLock = _hideLock = false;
  ShowLock();
}

void ShopProductSlot::SettingView(Checked<const TBL::FLM_Shop::Shop> shopItem) {
  Init();
  // Set ahead of the item check, so that a row left empty still follows its tab when the dropdown
  // filters.
  if (shopItem) Taptype = ToLocales(EnumName(shopItem->TabType));
  const auto item = shopItem ? TableManager::GetItem(shopItem->BuyItemId) : nullptr;
  // Without its item the row stays empty and takes no tap, so that it cannot buy a product it does not show.
  if (!item) return;
  ShopItem = shopItem;
  _ShopIndex = static_cast<int32_t>(shopItem->Index);
  VessaAddressableManager::SetImageSprite(_ItemImg, "atlas_item", item->IconImgName);
  ItemWeight = static_cast<int32_t>(item->Weight);
  std::string name = Helpers::GetItemName(item, 0);
  if (shopItem->BuyQuantity > 1) name += "(" + std::to_string(shopItem->BuyQuantity) + ")";
  _ItemName->SetText(name);
  _ItemCost->SetText(Helpers::DrawNumber(shopItem->Cost));
  itemIndex = static_cast<int32_t>(shopItem->BuyItemId);
  // The bare name is kept because ChangeIimitCount builds the label anew from it with each count.
  itemName = ToLocales(item->NameLocale);
  if (const auto cost = TableManager::GetItem(shopItem->CostItemId))
    VessaAddressableManager::SetImageSprite(_Goods, "atlas_item", cost->IconImgName);
  // Replaces the label set above, bundle size included: a bundle of 10 with a maximum of 5 reads
  // (0/5), not (10). The 0 holds until the store's count, if it has one, is applied at the end.
  if (shopItem->IsMaxLimited) _ItemName->SetText(CountOfMax(itemName, 0, shopItem->MaxBuyCnt));
  // Reaching the level is enough: with a BuyLevel of 30, level 29 is locked and level 30 is not.
  if (CharacterInfo::CurrentLevel() < shopItem->BuyLevel) {
    _levelLock = true;
    _levelText = ToLocales("Shop_07", shopItem->BuyLevel);
  }
  if (item->SkillLearn != 0 && SkillManager::Instance() &&
      SkillManager::Instance()->SkillItemInfoDictionary().Contains(static_cast<int32_t>(item->SkillLearn))) {
    // An item whose skill is already in the dictionary gets a label, not a lock: none of the three
    // flags changes here.
    _limitBack->SetActive(true);
    _limitLevel->SetText(ToLocales("SystemMsgType_ShopBuyComplete", shopItem->BuyLevel));
  }
  ShowLock();
  const ShopManager& shops = *ShopManager::Instance();
  // Both answers are optional, and without one the row keeps the state set so far. They are asked
  // on each fill, which is why refreshing the list is enough to show a change in the store.
  if (const auto waits = shops.AwaitsPrerequisite(*shopItem)) ChangeHideInfo(*waits);
  if (const auto bought = shops.BoughtInPeriod(*shopItem)) ChangeIimitCount(*bought);
}

// A count below the maximum unlocks again: a reset of the limit frees the product at once.
void ShopProductSlot::ChangeIimitCount(int32_t count) {
  if (!ShopItem) return;
  _ItemName->SetText(CountOfMax(itemName, count, ShopItem->MaxBuyCnt));
  // Compares by value across signed and unsigned types, so a negative count would not turn into a
  // huge number and lock the row. With a maximum of 5, a count of 4 stays open and 5 locks.
  _limitLock = std::cmp_greater_equal(count, ShopItem->MaxBuyCnt);
  _limitText = ToLocales("Shop_09");
  ShowLock();
}

void ShopProductSlot::ChangeHideInfo(bool enable) {
  // Cleared first, so that a false argument lifts an earlier lock. The flag is set again only when
  // the required product and its item are both found, as the reason needs that item's name.
  _hideLock = false;
  if (enable && ShopItem) {
    const auto before = TableManager::GetShop(ShopItem->HideOnBuyIndex);
    const auto item = before ? TableManager::GetItem(before->BuyItemId) : nullptr;
    if (item) {
      _hideLock = true;
      _hideText = ToLocales("Shop_08", ToLocales(item->NameLocale));
    }
  }
  ShowLock();
}

// The prerequisite is named first, then the limit, then the level.
void ShopProductSlot::ShowLock() {
  // The level text is also the fallback when nothing is locked; the Locked() tests below then
  // write an empty string, so a text left from before does not show.
  const std::string& reason = _hideLock ? _hideText : _limitLock ? _limitText : _levelText;
  _limitObject->SetActive(Locked());
  _Period->SetText(Locked() ? reason : "");
  // The label takes the price's room beside the name, so that a long name shrinks instead of running under it.
  Object().Find("Price")->SetActive(!Locked());
  Object().Find("PeriodRoom")->SetActive(Locked());
  Object().Find("PeriodRoomText")->Get<Text>()->SetText(Locked() ? reason : "");
}

void ShopProductSlot::PointerClick() {
  if (Locked() || !ShopItem) return;
  OnClickEvent.Emit(Ref<ShopProductSlot>(this));
  _effectInst.Show("effect_icontouch", _ItemImg->Object());
}

void ShopProductSlot::LongPointerDown() {
  // Locks are not tested, so a locked row still explains its item. An index of 0, as Init leaves
  // it, marks a row with nothing to explain.
  if (const auto tooltips = ItemTooltipUIController::Instance(); tooltips && itemIndex > 0)
    tooltips->OpenItemTooltipLeft(itemIndex, 0, -1);
}

// A limit or a prerequisite that the store learns shows again in every row, as a row reads both from the store.
void ShopProduct::Setup() {
  const ShopManager& shops = *ShopManager::Instance();
  shops.ShopLimitDictionary().Added.Subscribe(this,
                                              [this](int32_t, const Shared<ShopLimitInfo>&) { _Products.Refresh(); });
  shops.ShopLimitDictionary().Removed.Subscribe(this,
                                                [this](int32_t, const Shared<ShopLimitInfo>&) { _Products.Refresh(); });
  shops.ShopLimitSubject().Subscribe(this, [this](const Shared<ShopLimitInfo>&) { _Products.Refresh(); });
  shops.ShopHideDictionary().Added.Subscribe(this,
                                             [this](int32_t, const Shared<ShopHideInfo>&) { _Products.Refresh(); });
  shops.ShopHideDictionary().Removed.Subscribe(this,
                                               [this](int32_t, const Shared<ShopHideInfo>&) { _Products.Refresh(); });
  _ProductDropdown->Changed.Subscribe(this, [this](int option) { SelectProductTap(option); });
  // The dropdown's Changed event reports a chosen option, not the opening of the list, so the open
  // state is watched separately.
  Watch(
      this, [this] { return _ProductDropdown->IsOpen(); }, [this](bool expanded) { DropDownExtend(expanded); });
}

// The open list lights its control.
void ShopProduct::DropDownExtend(bool expanded) {
  _ProductDropdown->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void ShopProduct::ClearItemList() { _Products.Clear(); }

// The table keeps its products in a stable order by SlotOrder (the lookups sort it once).
void ShopProduct::MakeItemList(TBL::ShopType shopType) {
  std::vector<Row> rows;
  // Option 0 stands for all tabs, matching the `option <= 0` test in SelectProductTap.
  std::vector<std::string> options{ToLocales("PVPHistory_8")};
  for (const auto& product : TBL::FLM_Shop::RootObject::root().Shop) {
    if (product.ShopType != shopType || product.IsHide) continue;
    const auto row = TableManager::GetShop(product.Index);
    if (!row) continue;
    rows.push_back(row);
    const std::string tab = ToLocales(EnumName(row->TabType));
    // Tabs are told apart by their translated names, so two types with the same text share one
    // option. The rows are filtered by the same text.
    if (std::ranges::find(options, tab) == options.end()) options.push_back(tab);
  }
  _Products.Show(rows);
  for (const auto& slot : Slots()) {
    slot->OnClickEvent.Subscribe(this, [this](const Ref<ShopProductSlot>& clicked) { OnClickEvent.Emit(clicked); });
  }
  _ProductDropdown->SetOptions(options);
  // The value is set without its event and the filter then called directly, so it runs once, even
  // if the dropdown already stood at 0.
  _ProductDropdown->SetValueSilently(0);
  SelectProductTap(0);
}

std::vector<Ref<ShopProductSlot>> ShopProduct::Slots() const { return _Products.Rows(); }

void ShopProduct::SelectProductTap(int option) {
  const auto& options = _ProductDropdown->Options();
  for (const auto& slot : Slots()) {
    // An option outside the list shows each row, and testing the range first keeps the index below
    // valid.
    slot->Object().SetActive(option <= 0 || std::cmp_greater_equal(option, options.size()) ||
                             slot->Taptype == options[static_cast<size_t>(option)].Label);
  }
  if (const auto scroll = _Products.View().Get<ScrollView>()) scroll->ScrollToStart();
}

Ref<ShopProductSlot> ShopProduct::GetProductItemSlot(int32_t shopIndex) const {
  // Rows that the tab hides are found too, as filtering only deactivates them.
  for (const auto& slot : Slots()) {
    if (slot->_ShopIndex == shopIndex) return slot;
  }
  return nullptr;
}

int ShopProduct::ShownCount() const {
  // Counts the rows that the chosen tab leaves active, unlike Slots(), which returns hidden rows
  // as well.
  return static_cast<int>(std::ranges::count_if(Slots(), [](const auto& slot) { return slot->Object().ActiveSelf(); }));
}

std::vector<Ref<ShopProductSlot>> ShopProduct::AutoItemInsert() const {
  std::vector<Ref<ShopProductSlot>> rows;
  for (const auto& slot : Slots()) {
    // Only rows without a product drop out; rows that are locked or hidden by the tab are returned
    // too, in list order.
    if (slot->ShopItem) rows.push_back(slot);
  }
  return rows;
}

}  // namespace farland
