#include "ui/features/shop/view/shop_cart.h"

#include <fmt/format.h>
#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/storage_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_storage.h"
#include "ui/framework/item_count_calculator.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

constexpr const char* kRowLayout = "ui/shop/item_slot";

std::string Percent(float ratio) {
  std::string text = fmt::format("{:.2f}", ratio * 100);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + "%";
}

}  // namespace

FARLAND_COMPONENT(ShopCart);

void ShopCart::Setup(Ref<ShopInventory> inventory, Ref<ShopStorage> storage) {
  _shopInventory = std::move(inventory);
  _shopStorage = std::move(storage);
  for (auto& row : itemSlots) {
    auto& slot = Instantiate<ShopItemSlot>(kRowLayout, &itemsParent->Content());
    slot.InitItemSlot();
    slot.OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& clicked) { OnClickEvent.Emit(clicked); });
    row = Ref<ShopItemSlot>(&slot);
  }
  _BuyWeight50->SetText(ToLocales("Shop_04"));
  _BuyWeight80->SetText(ToLocales("Shop_05"));
  // A buy-back or a loot changes the bag without the cart: the gauge follows the bag too.
  ItemManager::Instance()->WeightRatio().Subscribe(this, [this](float) { UpdateWeight(); });
  UpdateWeight();
}

bool ShopCart::IsSelling() const { return FLM_Extentions::IsSellShop(shopType); }

void ShopCart::SetShopType(TBL::ShopType type, int32_t goodsItemIndex) {
  shopType = type;
  const bool selling = IsSelling();
  const bool storage = type == TBL::ShopType_Storage;
  _BuyWeight50->SetActive(!selling && !storage);
  _BuyWeight80->SetActive(!selling && !storage);
  _SellMax->SetActive(selling || storage);
  _BuyInput->SetActive(storage);
  _ModeImage->SetActive(storage);
  if (storage) CheckCartStorageType(kStoring);
  const auto goods = goodsItemIndex < 1 ? nullptr : TableManager::GetItem(goodsItemIndex);
  // Without a currency of the window's own (the warehouse) the fee is paid in zen.
  if (goodsItemIndex < 1) {
    if (const auto zen = TableManager::GetItem(TableManager::Vars()->SellItem_RewardZenId))
      VessaAddressableManager::SetImageSprite(_GoodsImage, "atlas_item", zen->IconImgName);
  } else if (goods) {
    VessaAddressableManager::SetImageSprite(_GoodsImage, "atlas_item", goods->IconImgName);
  }
  Refresh();
}

int32_t ShopCart::GetCartWeight() const {
  int32_t weight = 0;
  for (const auto& row : itemSlots) {
    if (row->ItemSeq > 0) weight += row->ItemWeight * static_cast<int32_t>(row->Amount());
  }
  return IsSelling() || IsStoring() ? -weight : weight;
}

int32_t ShopCart::Room() const { return ShopManager::Instance()->CarryRoom(GetCartWeight()); }

void ShopCart::Select(ShopItemSlot& slot) {
  ClearSelected();
  slot.SetSelected(true);
  selectSlot = Ref<ShopItemSlot>(&slot);
  Refresh();
}

bool ShopCart::AddCartItem(ShopItemSlot& slot, bool all) {
  const auto held = std::ranges::find(itemSlots, slot.ItemSeq, [](const auto& row) { return row->ItemSeq; });
  if (held != itemSlots.end()) {
    ShopItemSlot& row = **held;
    if (row.Amount() < slot.Amount()) {
      row.SetAmount(row.Amount() + 1);
      UpdateItemCount(row.ItemSeq, row.Amount());
    }
    Select(row);
    return true;
  }
  const auto free = std::ranges::find_if(itemSlots, [](const auto& row) { return row->ItemSeq <= 0; });
  if (free == itemSlots.end()) return false;
  ShopItemSlot& row = **free;
  row.SetItemSlot(slot.ItemSeq, slot.LV(), slot.ItemIndex, all ? slot.Amount() : 1, TBL::EquipType_Slots_None, 0, 0);
  UpdateItemCount(row.ItemSeq, row.Amount());
  Select(row);
  return true;
}

bool ShopCart::AddCartStorageItem(ShopItemSlot& slot, bool all, bool msg) {
  // What may not be stored stays out; its slot is greyed for that, as a stack wholly in the cart is.
  if (!slot.IsStorageSave()) return false;
  if (AddCartItem(slot, all)) return true;
  if (msg) ShowMessage("SystemMsgType_ShopBuyMax");
  return false;
}

void ShopCart::CheckCartStorageType(int storageType) {
  if (storageType == current_storageType) return;
  ClearItemList();
  current_storageType = storageType;
  _ModeText->SetText(ToLocales(storageType != kStoring ? "Storage_UI_006" : "Storage_UI_005"));
}

Shared<ItemInfo> ShopCart::SourceOf(const ShopItemSlot& row) const {
  if (shopType == TBL::ShopType_Storage && current_storageType != kStoring) {
    const auto stored = StorageManager::Instance();
    return stored ? stored->GetItem(row.ItemSeq) : nullptr;
  }
  return ItemManager::Instance()->GetItem(row.ItemSeq);
}

void ShopCart::AddCartAutoItem(Checked<const TBL::FLM_Shop::Shop> item, int32_t shopIndex, int32_t weight,
                               int64_t maxBuyCount) {
  if (!item) return;
  int64_t need = maxBuyCount - ItemManager::Instance()->GetItemCountByIndex(static_cast<int32_t>(item->BuyItemId));
  if (need <= 0) return;
  if (weight > 0) {
    const int64_t fit = Room() / weight;
    if (fit < 1) return;
    need = std::min(need, fit);
  }
  const auto held = std::ranges::find_if(itemSlots, [&](const auto& row) {
    return row->ItemSeq > 0 && row->SubIndex == shopIndex && row->ItemUseType != TBL::ItemUseType_Equip;
  });
  if (held != itemSlots.end()) {
    (*held)->SetAmount(need);
    Select(**held);
    return;
  }
  const auto free = std::ranges::find_if(itemSlots, [](const auto& row) { return row->ItemSeq <= 0; });
  if (free == itemSlots.end()) return;
  FillProductRow(**free, *item, shopIndex, need);
}

// Rows merge by product, so that two products of one item keep their own prices.
void ShopCart::AddCartItem(Checked<const TBL::FLM_Shop::Shop> item, int32_t shopIndex, int32_t weight, int64_t amount) {
  if (!item || amount < 1) return;
  const ShopManager& shop = *ShopManager::Instance();
  if (shop.SoldOut(*item)) return;
  if (weight >= 1 && Room() / weight <= 0) {
    ShowMessage("SystemMsg_Weight_Full");
    return;
  }
  const auto held = std::ranges::find_if(itemSlots, [&](const auto& row) {
    return row->ItemSeq > 0 && row->SubIndex == shopIndex && row->ItemUseType != TBL::ItemUseType_Equip;
  });
  // The allowance is the product's own: another product of the same item has a limit of its own.
  if (shop.Allowance(shopIndex, held != itemSlots.end() ? (*held)->Amount() : 0) < 1) return;
  const auto itemRow = TableManager::GetItem(item->BuyItemId);
  const bool equipment = itemRow && itemRow->ItemUseType == TBL::ItemUseType_Equip;
  if (held != itemSlots.end() && !equipment) {
    (*held)->SetAmount((*held)->Amount() + amount);
    Select(**held);
    return;
  }
  const auto free = std::ranges::find_if(itemSlots, [](const auto& row) { return row->ItemSeq <= 0; });
  if (free == itemSlots.end()) {
    ShowMessage("SystemMsgType_ShopBuyMax");
    return;
  }
  FillProductRow(**free, *item, shopIndex, amount);
}

// A product row holds the bought item's index as its sequence, and the product as its sub-index.
void ShopCart::FillProductRow(ShopItemSlot& row, const TBL::FLM_Shop::Shop& item, int32_t shopIndex, int64_t amount) {
  const auto index = static_cast<int32_t>(item.BuyItemId);
  row.SetItemSlot(index, 0, index, amount, TBL::EquipType_Slots_None, static_cast<int32_t>(item.Cost),
                  static_cast<int32_t>(item.CostItemId));
  row.SubIndex = shopIndex;
  Select(row);
}

void ShopCart::DeleteCartItem(ShopItemSlot& slot) {
  const auto found = std::ranges::find(itemSlots, &slot, [](const auto& row) { return row.Get(); });
  if (found == itemSlots.end()) return;
  std::rotate(found, found + 1, itemSlots.end());
  slot.Object().MoveToLast();
  slot.ClearSlot();
  slot.SubIndex = 0;
  if (selectSlot.Get() == &slot) selectSlot = nullptr;
  Refresh();
}

void ShopCart::ClearItemList() {
  for (const auto& row : itemSlots) {
    UpdateItemCount(row->ItemSeq, 0);
    row->ClearSlot();
    row->SubIndex = 0;
  }
  ClearSelected();
  selectSlot = nullptr;
  Refresh();
}

void ShopCart::ClearSelected() {
  for (const auto& row : itemSlots) row->SetSelected(false);
}

bool ShopCart::CheckExistSlot() const {
  return std::ranges::any_of(itemSlots, [](const auto& row) { return row->ItemIndex > 0; });
}

int32_t ShopCart::GetCartItemCount(int32_t itemIndex) const {
  const auto found =
      std::ranges::find_if(itemSlots, [&](const auto& row) { return row->ItemSeq > 0 && row->ItemIndex == itemIndex; });
  return found == itemSlots.end() ? 0 : static_cast<int32_t>((*found)->Amount());
}

void ShopCart::UpdateItemCount(int64_t itemSeq, int64_t itemAmount) {
  if ((IsSelling() || IsStoring()) && _shopInventory) {
    _shopInventory->ChangeCartItemAmount(itemSeq, itemAmount);
  } else if (shopType == TBL::ShopType_Storage && _shopStorage) {
    _shopStorage->ChangeCartItemAmount(itemSeq, itemAmount);
  }
}

void ShopCart::Refresh() {
  UpdatePrice();
  UpdateWeight();
}

void ShopCart::UpdatePrice() {
  int64_t total = 0;
  for (const auto& row : itemSlots) {
    if (row->ItemSeq <= 0) continue;
    if (IsSelling()) {
      total += row->Amount() * row->ItemSellPrice;
    } else if (shopType == TBL::ShopType_Storage) {
      if (!IsStoring() && row->Amount() >= 1 && row->ItemIndex >= 1)
        total += TableManager::Vars()->Storage_FindCostItemCnt;
    } else if (row->ItemBuyIndex > 0 && TableManager::GetItem(row->ItemBuyIndex)) {
      total += row->Amount() * row->ItemBuyPrice;
    }
  }
  _total = total;
  _GoodsPrice->SetText(Helpers::DrawNumber(total));
}

void ShopCart::UpdateWeight() {
  const int32_t capacity = ShopManager::Instance()->CarryCapacity();
  const auto load = static_cast<float>(ItemManager::Instance()->GetItemWeight() + GetCartWeight());
  const float ratio = capacity > 0 ? load / static_cast<float>(capacity) : 0.f;
  _WeightGauge->SetValue(std::clamp(ratio, 0.f, 1.f));
  const float fill = _WeightGauge->Value();
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  if (fill <= static_cast<float>(vars.DeBuff_Weight_Lv1_Per) * 0.01f) {
    _WeightGauge->SetBarColor(Color{1, 1, 1, 1});
    _WeightText->SetText(Percent(ratio));
  } else if (fill <= static_cast<float>(vars.DeBuff_Weight_Lv2_Per) * 0.01f) {
    _WeightGauge->SetBarColor(Color{0, 1, 0, 1});
    _WeightText->SetText(Percent(ratio) + "\n" + ToLocales("BuffOptionType_DisableRecovery"));
  } else {
    _WeightGauge->SetBarColor(Color{1, 0, 0, 1});
    _WeightText->SetText(Percent(ratio) + "\n" + ToLocales("BuffOptionType_DisableAtk"));
  }
  UpdateCartItemCount();
}

void ShopCart::UpdateCartItemCount() {
  CurrentSlotCount.Set(static_cast<int32_t>(
      std::ranges::count_if(itemSlots, [](const auto& row) { return row->ItemSeq > 0 && row->Amount() > 0; })));
}

// A row whose allowance fell below its amount is brought down to it; one left with nothing leaves the cart.
void ShopCart::Step(int64_t step) {
  const Ref<ShopItemSlot> row = selectSlot;
  if (!row || row->ItemIndex < 1) return;
  if (IsSelling() || shopType == TBL::ShopType_Storage) {
    const auto item = SourceOf(*row);
    if (!item) return;
    row->SetAmount(std::min(row->Amount() + step, item->ItemAmount));
    UpdateItemCount(row->ItemSeq, row->Amount());
    Refresh();
    return;
  }
  if (row->ItemUseType == TBL::ItemUseType_Equip) return;
  int64_t fit = row->ItemWeight < 1 ? step : Room() / row->ItemWeight;
  if (fit < 1) {
    ShowMessage("SystemMsg_Weight_Full");
    return;
  }
  fit = std::min(fit, ShopManager::Instance()->Allowance(row->SubIndex, static_cast<int32_t>(row->Amount())));
  const int64_t amount = row->Amount() + std::min(step, fit);
  if (amount < 1) {
    DeleteCartItem(*row);
    return;
  }
  row->SetAmount(amount);
  Refresh();
}

void ShopCart::OnClick_BuyWeight50() { FillToWeight(TableManager::Vars()->DeBuff_Weight_Lv1_Per); }
void ShopCart::OnClick_BuyWeight80() { FillToWeight(TableManager::Vars()->DeBuff_Weight_Lv2_Per); }

void ShopCart::FillToWeight(int32_t percent) {
  const Ref<ShopItemSlot> row = selectSlot;
  if (!row || row->ItemIndex < 1) return;
  const int64_t add = ShopManager::Instance()->UnitsUpToWeight(percent, GetCartWeight(), row->SubIndex, row->ItemIndex,
                                                               static_cast<int32_t>(row->Amount()));
  if (add < 1) return;
  row->SetAmount(row->Amount() + add);
  Refresh();
}

void ShopCart::OnClick_BuyInput() {
  const Ref<ShopItemSlot> row = selectSlot;
  if (shopType != TBL::ShopType_Storage || !row || row->ItemIndex < 1) return;
  const auto item = SourceOf(*row);
  const int64_t most = item ? item->ItemAmount : 0;
  const auto keypad = ItemCountCalculator::Instance();
  if (most <= 0 || !keypad) return;
  keypad->CallCalculator(
      this,
      [this, row](int64_t count) {
        if (!row || count < 1) return;
        row->SetAmount(count);
        UpdateItemCount(row->ItemSeq, row->Amount());
        Refresh();
      },
      most, 0);
}

void ShopCart::OnClick_SellMax() {
  const Ref<ShopItemSlot> row = selectSlot;
  if ((!IsSelling() && shopType != TBL::ShopType_Storage) || !row || row->ItemIndex < 1) return;
  const auto item = SourceOf(*row);
  if (!item) return;
  row->SetAmount(item->ItemAmount);
  UpdateItemCount(row->ItemSeq, row->Amount());
  Refresh();
}

}  // namespace farland
