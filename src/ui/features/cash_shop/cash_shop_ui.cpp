#include "ui/features/cash_shop/cash_shop_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/cash_product_slot.h"
#include "ui/features/cash_shop/cash_shop_manager.h"
#include "ui/features/cash_shop/special_cash_shop_ui.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

constexpr const char* kSlotLayout = "ui/cash_shop/product_slot";
constexpr const char* kBackgroundEffect = "effect_ui_fire seed_blue_01";

bool IsTab(const CashShopSlot& slot, TBL::TabType tab) { return slot.ShopItem && slot.ShopItem->TabType == tab; }

}  // namespace

FARLAND_COMPONENT(CashShopUI);

void CashShopUI::OpenCashShop() {
  if (const auto window = Instance(); window && !window->Opened()) window->Open();
}

void CashShopUI::ConfigureExtraObservers() {
  const auto listed = [this] { return std::vector<Ref<CashProductSlot>>(_ItemSlots.begin(), _ItemSlots.end()); };
  FollowShopStore(
      this,
      [this, listed] {
        auto slots = listed();
        slots.insert(slots.end(), {BestProduct01.Get(), BestProduct02.Get()});
        return slots;
      },
      listed);
  ItemManager::Instance()->Mileage().Subscribe(this, [this](int64_t value) { UpdateMileage(value); });
  TopMenuController::OfferShopLink(this, [this] {
    OpenCashShop();
    SelectUpgradeToggle();
  });
  const CashShopManager& cash = *CashShopManager::Instance();
  cash.StorageNew().Subscribe(this, [this](bool lit) { _NewMail->SetActive(lit); });
  cash.StorePurchaseClosed.Subscribe(this, [this] { ShowBuyPopup(false); });
  cash.StorageDictionary().Removed.Subscribe(
      this, [this](int64_t seq, const Shared<CashShopStoreItemInfoT>&) { RemoveStorageRow(seq); });
  for (const Ref<CashShopSlot>& best : {Ref<CashShopSlot>(BestProduct01), Ref<CashShopSlot>(BestProduct02)}) {
    best->OnClickEvent.Subscribe(this, [this](const Ref<CashProductSlot>& slot) { ShopProductClick(*slot); });
  }
}

void CashShopUI::OnOpened() {
  Helpers::CreateEffect(kBackgroundEffect, *_BgEffectParent, _Effect_BG_Inst, {0, 0, 0.01f}, Vec3(0),
                        [this](Ref<SceneObject> effect) {
                          if (effect) _Effect_BG_Inst = effect;
                        });
  _StorageObj->SetActive(false);
  _ProductObj->SetActive(true);
  ShowBuyPopup(false);
  _ShopInfoPopup->SetActive(false);
  MakeItemList(TBL::ShopType_Cash);
  if (_PakageToggle->IsOn()) {
    OnValueChanged_PakageToggle(true);
  } else {
    _PakageToggle->SetOn(true);
  }
  CashShopManager& cash = *CashShopManager::Instance();
  cash.CheckCountStorage();
  cash.CheckConsumeItems();
}

void CashShopUI::OnClosed() {
  if (_Effect_BG_Inst) VessaAddressableManager::ReleaseInstance(_Effect_BG_Inst, true);
  _Effect_BG_Inst = nullptr;
  ShowBuyPopup(false);
}

void CashShopUI::OnClick_CloseBtn() {
  Close();
  if (const auto layers = BattleUIController::Instance()) layers->CheckLinkMenu();
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYCLOSE});
}

void CashShopUI::OnClick_SummonShop() {
  Close();
  SpecialCashShopUI::OpenSpecialCashShop();
}

void CashShopUI::OpenOnGoods() {
  if (const auto window = Instance()) {
    OpenCashShop();
    window->SelectGoodsToggle();
  }
}

void CashShopUI::SelectUpgradeToggle() {
  if (!_UpgradeToggle->IsOn()) _UpgradeToggle->SetOn(true);
}

void CashShopUI::SelectGoodsToggle() {
  _GoodsToggle->SetOn(true);
  OnValueChanged_GoodsToggle(true);
}

void CashShopUI::ClearItemList() {
  for (const auto& slot : _ItemSlots) {
    if (slot) slot->Object().Destroy();
  }
  _ItemSlots.clear();
}

void CashShopUI::MakeItemList(TBL::ShopType shopType) {
  ClearItemList();
  const ShopManager& shops = *ShopManager::Instance();
  for (const auto& row : SortedProducts([shopType](const auto& r) { return r.ShopType == shopType && !r.IsHide; })) {
    auto& slot = Instantiate<CashShopSlot>(kSlotLayout, &itemsParent->Content());
    CreateItem(slot, row);
    _ItemSlots.emplace_back(slot);
    const int32_t index = static_cast<int32_t>(row->Index);
    if (index == shops.ShopBestProduct01().Get()) {
      BestProduct01->SetActive(true);
      CreateItem(*BestProduct01, row);
    } else if (index == shops.ShopBestProduct02().Get()) {
      BestProduct02->SetActive(true);
      CreateItem(*BestProduct02, row);
    }
  }
  itemsParent->ScrollToStart();
}

// The list's slots are new ones; the best two are subscribed once.
void CashShopUI::CreateItem(CashShopSlot& slot, Checked<const TBL::FLM_Shop::Shop> row) {
  if (!row) return;
  if (&slot != BestProduct01.Get() && &slot != BestProduct02.Get()) {
    slot.OnClickEvent.Subscribe(this, [this](const Ref<CashProductSlot>& clicked) { ShopProductClick(*clicked); });
  }
  FillProduct(slot, row);
}

void CashShopUI::MakeBestItem() {
  const ShopManager& shops = *ShopManager::Instance();
  for (const auto& slot : _ItemSlots) {
    if (!slot->ShopItem) continue;
    if (slot->_ShopIndex == shops.ShopBestProduct01().Get()) {
      BestProduct01->SetActive(true);
      CreateItem(*BestProduct01, slot->ShopItem);
    } else if (slot->_ShopIndex == shops.ShopBestProduct02().Get()) {
      BestProduct02->SetActive(true);
      CreateItem(*BestProduct02, slot->ShopItem);
    }
  }
  itemsParent->ScrollToStart();
}

void CashShopUI::FilterTab(const std::function<bool(const CashShopSlot&)>& shown) {
  for (const auto& slot : _ItemSlots) slot->SetActive(shown(*slot));
  itemsParent->ScrollToStart();
}

void CashShopUI::FilterTab(const Toggle& toggle, TBL::TabType tab) {
  if (toggle.IsOn()) FilterTab([tab](const CashShopSlot& slot) { return IsTab(slot, tab); });
}

void CashShopUI::OnValueChanged_PakageToggle(bool) { FilterTab(*_PakageToggle, TBL::TabType_CashPackage); }
void CashShopUI::OnValueChanged_DayToggle(bool) { FilterTab(*_DayToggle, TBL::TabType_Day); }
void CashShopUI::OnValueChanged_MileageToggle(bool) { FilterTab(*_MileageToggle, TBL::TabType_CashMileage); }
void CashShopUI::OnValueChanged_GachaToggle(bool) { FilterTab(*_GachaToggle, TBL::TabType_CashGacha); }
void CashShopUI::OnValueChanged_UpgradeToggle(bool) { FilterTab(*_UpgradeToggle, TBL::TabType_CashUpgarde); }
void CashShopUI::OnValueChanged_TimeToggle(bool) { FilterTab(*_TimeToggle, TBL::TabType_CashTime); }
void CashShopUI::OnValueChanged_EquipToggle(bool) { FilterTab(*_EquipToggle, TBL::TabType_CashEquip); }

// Applied on every change, so that a second call shows the goods again.
void CashShopUI::OnValueChanged_GoodsToggle(bool) {
  FilterTab([](const CashShopSlot& slot) { return IsTab(slot, TBL::TabType_CashGoods); });
}

void CashShopUI::OnValueChanged_MonthToggle(bool on) {
  if (!on) return;
  const auto& monthly = ShopManager::Instance()->ShopMontlyDictionary();
  FilterTab([&monthly](const CashShopSlot& slot) { return monthly.Contains(slot._ShopIndex); });
}

void CashShopUI::UpdateMileage(int64_t value) { _MyMileageText->SetText(Helpers::DrawNumber(value)); }

Ref<CashShopSlot> CashShopUI::GetCashShopSlot(int32_t shopIndex) const {
  const auto found = std::ranges::find(_ItemSlots, shopIndex, [](const auto& slot) { return slot->_ShopIndex; });
  return found == _ItemSlots.end() ? nullptr : *found;
}

int CashShopUI::ShownCount() const {
  return static_cast<int>(std::ranges::count_if(_ItemSlots, [](const auto& slot) { return slot->ActiveSelf(); }));
}

Ref<SceneObject> CashShopUI::GetProductItem(int32_t shopIndex) {
  std::vector<Ref<CashShopSlot>> shown;
  std::ranges::copy_if(_ItemSlots, std::back_inserter(shown), [](const auto& slot) { return slot->ActiveSelf(); });
  const auto found = std::ranges::find(shown, shopIndex, [](const auto& slot) { return slot->_ShopIndex; });
  if (found == shown.end()) return nullptr;
  (*found)->SetFreePrice();
  ScrollMove(static_cast<int32_t>(found - shown.begin()), static_cast<int32_t>(shown.size()));
  return &(*found)->Object();
}

void CashShopUI::ScrollLock(bool lock) { itemsParent->SetEnabled(!lock); }

// The list is a grid that scrolls down: the product is brought into view.
void CashShopUI::ScrollMove(int32_t number, int32_t maxNumber) {
  int32_t seen = 0;
  for (const auto& slot : _ItemSlots) {
    if (!slot->ActiveSelf()) continue;
    if (seen++ == std::clamp(number, 0, std::max(maxNumber - 1, 0))) return itemsParent->ScrollTo(slot->Object());
  }
}

}  // namespace farland
