/*
 * Runs the merchant and warehouse window: OpenShop and OpenStorage set the mode in shopType, show
 * the panes and buttons that belong to it and start the portrait routine. A tab change goes
 * through SelectTab, which empties the lists, hands the mode to the cart and then refills the
 * panes. Taps on products, bag slots and warehouse slots move goods into the cart, and the buttons
 * pass the finished cart to ShopController. Setup makes the subscriptions that the taps, tabs and
 * currency display depend on, so it must run before the window is used.
 */
#include "ui/features/shop/shop_common.h"

#include <algorithm>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/shop_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/scene_layers.h"
#include "rules/server_clock.h"
#include "support/enum_names.h"
#include "ui/features/shop/shop_auto.h"
#include "ui/features/shop/shop_cart.h"
#include "ui/features/shop/shop_controller.h"
#include "ui/features/shop/shop_inventory.h"
#include "ui/features/shop/shop_manager.h"
#include "ui/features/shop/shop_product.h"
#include "ui/features/shop/shop_storage.h"
#include "ui/features/shop/shop_used_product.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tooltip_manager.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// These tabs hide again for a merchant of one shop type; the numbered variants keep their state.
bool IsMainTab(TBL::ShopType type) {
  // The answer matters when OpenShop finds at most one shop type in the merchant's setting. With
  // the single type Sell the tab is hidden again, while with the single type Sell2 it stays in
  // view.
  switch (type) {
    case TBL::ShopType_Equipment2:
    case TBL::ShopType_Equipment3:
    case TBL::ShopType_SkillBook2:
    case TBL::ShopType_SkillBook3:
    case TBL::ShopType_Sell2:
    case TBL::ShopType_Sell3: return false;
    default: return true;
  }
}

// A portrait is drawn 600 by 560 with the feet near its bottom edge; this stands a whole figure in the window's corner.
constexpr Vec3 kDefaultPortraitScale{0.32f, 0.32f, 1};
// This offset goes to the portrait's parent object, while the portrait itself stays at the origin
// and takes the scale. At 0.32 the 600 by 560 drawing covers 192 by 179.2.
constexpr Vec3 kDefaultPortraitPosition{0, -14, 0};

}  // namespace

// The tab arrays, the panes and the currency view are shared by the methods below. shopType tells
// them which mode is in force, and None marks the short time in OpenShop before a tab has been
// selected.
FARLAND_COMPONENT(ShopCommon);

// Expands to one toggle for each index, bound to the control whose name is the text of the enum
// value. The toggle at place i therefore belongs to kTabTypes[i], and TabOf and Setup rely on that
// pairing. Renaming an enum value also changes the control name that is looked up.
template <size_t... I>
std::array<Control<Toggle>, ShopCommon::kTabCount> ShopCommon::MakeTabs(std::index_sequence<I...>) {
  return {Control<Toggle>{this, EnumName(kTabTypes[I])}...};
}

// Turns the place of the type in kTabTypes into the same place in _Tabs, so a type found at place
// 3 gives the fourth toggle. A type without a tab gives null, which callers must check before use.
Control<Toggle>* ShopCommon::TabOf(TBL::ShopType type) {
  const auto found = std::ranges::find(kTabTypes, type);
  return found == kTabTypes.end() ? nullptr : &_Tabs[static_cast<size_t>(found - kTabTypes.begin())];
}

bool ShopCommon::IsSellType() const { return FLM_Extentions::IsSellShop(shopType); }

// Prepares the panes first, then the cart, which receives references to the bag and warehouse
// panes, and then connects the events. The subscriptions name this component as their owner.
void ShopCommon::Setup() {
  _ShopInventory->Setup();
  _ShopProduct->Setup();
  _ShopUsedProduct->Setup();
  _ShopStorage->Setup();
  _ShopCart->Setup(Ref<ShopInventory>(&*_ShopInventory), Ref<ShopStorage>(&*_ShopStorage));
  for (size_t i = 0; i < kTabCount; ++i) {
    // The type is captured by value because the loop index is gone by the time the toggle reports.
    // A toggle going off is ignored, so moving from one tab to another runs SelectTab for the new
    // tab alone.
    _Tabs[i]->Changed.Subscribe(this, [this, type = kTabTypes[i]](bool on) {
      if (on) SelectTab(type);
    });
  }
  _ShopInventory->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopInventoryClick(slot); });
  _ShopProduct->OnClickEvent.Subscribe(this, [this](const Ref<ShopProductSlot>& slot) { ShopProductClick(slot); });
  _ShopCart->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopCartClick(slot); });
  _ShopStorage->OnClickEvent.Subscribe(this, [this](const Ref<BaseItemSlot>& slot) { ShopStorageClick(slot); });
  _ShopCart->CurrentSlotCount.Subscribe(this, [this] { CheckCartCount(_ShopCart->CurrentSlotCount.Get()); });
  // Two sources feed the currency text: changes to items already held, and items newly added to
  // the dictionary. Without the second, a currency the player did not own at opening would keep
  // showing zero after the first unit arrives.
  ItemManager::Instance()->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>& item) { UpdateItem(*item); });
  ItemManager::Instance()->ItemInfoDictionary().Added.Subscribe(
      this, [this](int64_t, const Shared<ItemInfo>& item) { UpdateItem(*item); });
}

// Driven by the cart's CurrentSlotCount, so an empty cart leaves all four action buttons disabled,
// including the ones that are hidden in the present mode.
void ShopCommon::CheckCartCount(int32_t count) {
  for (auto* button : {&_Buy, &_Sell, &_Save, &_Load}) (*button)->SetInteractable(count > 0);
}

// Remembers the index before anything else, because UpdateItem compares later item changes against
// it. An index below 1 hides the view and ends there. A currency the player does not hold is shown
// as zero.
void ShopCommon::CheckResourceView(int32_t itemIndex) {
  useItemIndex = itemIndex;
  _ResourceView->SetActive(itemIndex >= 1);
  if (itemIndex < 1) return;
  if (const auto row = TableManager::GetItem(itemIndex))
    VessaAddressableManager::SetImageSprite(_ResourceImage, "atlas_item", row->IconImgName);
  const auto stack = ItemManager::Instance()->GetItemByIndex(itemIndex);
  _ResourceText->SetText(Helpers::DrawNumber(stack ? stack->ItemAmount : 0));
}

void ShopCommon::UpdateItem(const ItemInfo& item) {
  if (item.ItemIndex == useItemIndex) _ResourceText->SetText(Helpers::DrawNumber(item.ItemAmount));
}

// The controller has checked that the merchant has a setting with a currency.
void ShopCommon::OpenShop(int32_t npcIndex) {
  // Both checks come before any state is touched, so a merchant without a usable setting leaves
  // the window as it was.
  const auto setting = TableManager::GetUnitShopSetting(npcIndex);
  if (!setting || setting->TopGoodsItem.empty()) return;
  // None serves as a marker here: after the base tab is switched on, a value still None shows that
  // no tab change was reported.
  shopType = TBL::ShopType_None;
  const auto goods = static_cast<int32_t>(setting->TopGoodsItem.front());
  ShopController::Instance()->GoodsItemIndex = goods;
  ShopController::Instance()->SetTitle(ToLocales("Menu_Shop"));
  _ShopStorage->Object().SetActive(false);
  _ShopTabs->SetActive(true);
  for (auto& tab : _Tabs) tab->Object().SetActive(false);
  for (const TBL::ShopType type : setting->ShopType) {
    if (auto* tab = TabOf(type)) (*tab)->Object().SetActive(true);
  }
  if (auto* base = TabOf(setting->BaseShopType)) {
    (*base)->SetOn(true);
    // A toggle that was already on when the window opened may report no change, and then the
    // subscription never calls SelectTab. The direct call fills the lists in that case, and the
    // check on None avoids filling them twice.
    if (shopType == TBL::ShopType_None) SelectTab(setting->BaseShopType);
  }
  _shopNpcLiveImgParent->SetActive(true);
  // Must follow the tab selection, because SelectTab hides the currency view for the Use tab and
  // would undo an earlier call.
  CheckResourceView(goods);
  RestartRoutine(_Portrait, MakeClassLiveImg(setting->ShopNpcFile, npcIndex));
  // A lone tab offers no choice, so it is hidden after its content has been loaded. The selection
  // and the lists stay in place.
  if (setting->ShopType.size() <= 1) {
    for (size_t i = 0; i < kTabCount; ++i) {
      if (IsMainTab(kTabTypes[i])) _Tabs[i]->Object().SetActive(false);
    }
  }
  switch (setting->BaseShopType) {
    case TBL::ShopType_Use:
    case TBL::ShopType_Equipment:
    case TBL::ShopType_SkillBook:
    case TBL::ShopType_Sell: Publish(TutorialEvent{TutorialType::OPENSHOP_USE}); break;
    default: break;
  }
}

// The warehouse keeper's own currency is shown when the keeper has a setting; the warehouse works without one.
void ShopCommon::OpenStorage(int32_t npcIndex) {
  // The warehouse names no merchant currency to the controller, and the cart below receives the
  // same -1. The currency view is separate and is filled at the end from the keeper's setting, if
  // there is one.
  ShopController::Instance()->GoodsItemIndex = -1;
  for (auto& tab : _Tabs) tab->Object().SetActive(false);
  ClearList();
  shopType = TBL::ShopType_Storage;
  for (auto* button : {&_Buy, &_Sell, &_AutoBuy, &_AutoBuySetting, &_AutoBuyComplete, &_AutoSell, &_AutoSellSetting,
                       &_AutoSellComplete})
    (*button)->SetActive(false);
  _AutoSave->SetActive(true);
  _ShopUsedProduct->Object().SetActive(false);
  _ShopProduct->Object().SetActive(false);
  _ShopAutoProduct->Object().SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(false);
  _ShopStorage->Object().SetActive(true);
  // The cart learns its mode before the bag and warehouse lists are built, in the same order as in
  // SelectTab. The direction is set last and leaves Save visible and Load hidden.
  _ShopCart->SetShopType(shopType, -1);
  _ShopInventory->MakeItemList(shopType);
  _ShopStorage->MakeItemList(shopType);
  SetStorageDirection(ShopCart::kStoring);
  ShopController::Instance()->SetTitle(ToLocales("Menu_Storage"));
  const auto setting = TableManager::GetUnitShopSetting(npcIndex);
  _shopNpcLiveImgParent->SetActive(setting != nullptr);
  if (!setting) return;
  RestartRoutine(_Portrait, MakeClassLiveImg(setting->ShopNpcFile, npcIndex));
  if (!setting->TopGoodsItem.empty()) CheckResourceView(static_cast<int32_t>(setting->TopGoodsItem.front()));
}

void ShopCommon::ExitShop() { ClearPortrait(); }

// Taking the pointer out with exchange empties the member before the instance is released, so a
// second call returns at once. MakeClassLiveImg and ExitShop can therefore both call it without
// checking first.
void ShopCommon::ClearPortrait() {
  if (!NpcLiveImgInst) return;
  VessaAddressableManager::ReleaseInstance(std::exchange(NpcLiveImgInst, nullptr), false);
  _shopNpcLiveImgParent->DestroyChildren();
}

// A merchant's placement comes from the window's layout, the last record for the unit winning; one without a record
// stands at the default.
Routine ShopCommon::MakeClassLiveImg(std::string npcName, int32_t npcIndex) {
  ClearPortrait();
  // The routine can pause here until the asset is ready. The name and unit index are by-value
  // parameters, so the coroutine keeps its own copies after OpenShop or OpenStorage has returned
  // and its setting is gone.
  const Ref<SceneObject> loaded =
      co_await VessaAddressableManager::InstantiateAsset(npcName, _shopNpcLiveImgParent.Get(), false, Vec3(0));
  ClearPortrait();
  // A failed load ends the routine with no portrait recorded, so a later ClearPortrait has nothing
  // to release.
  if (!loaded) co_return;
  NpcLiveImgInst = loaded;
  SceneObject& portrait = *loaded;
  portrait.SetLocalPosition(Vec3(0));
  portrait.SetLocalRotation(Quat(1, 0, 0, 0));
  // The layer has to reach the children too, since the portrait's parts are separate objects and a
  // layer is not inherited from the parent.
  portrait.SetLayerRecursively(LayerNumber(SceneLayer::UI));
  Vec3 scale = kDefaultPortraitScale;
  Vec3 place = kDefaultPortraitPosition;
  for (const MeshPortraitData& data : ShopController::Instance()->MeshPortraitDatas) {
    if (data.UnitIndex != npcIndex) continue;
    scale = data.Unit_Scale;
    place = data.Unit_Position;
  }
  portrait.SetLocalScale(scale);
  _shopNpcLiveImgParent->SetLocalPosition(place);
}

// Tells the cart the direction and keeps the buttons in step with it: storing shows Save, anything
// else shows Load. Call it before adding a line, so that the line enters a cart already set to the
// right direction.
void ShopCommon::SetStorageDirection(int storageType) {
  _ShopCart->CheckCartStorageType(storageType);
  _Save->SetActive(storageType == ShopCart::kStoring);
  _Load->SetActive(storageType != ShopCart::kStoring);
}

// Empties the bag, cart and product lists. The warehouse pane is not among them: SelectTab hides
// it and OpenStorage fills it anew.
void ShopCommon::ClearList() {
  _ShopInventory->ClearItemList();
  _ShopCart->ClearItemList();
  _ShopProduct->ClearItemList();
}

// Reached from a tab's toggle and directly from OpenShop. The lists are emptied while shopType
// still holds the old mode, and the cart gets the new one before the panes are filled. The
// visibility calls cover both the buying and the selling controls, so nothing from the previous
// tab or from the warehouse stays on screen.
void ShopCommon::SelectTab(TBL::ShopType type) {
  ClearList();
  shopType = type;
  const bool sell = FLM_Extentions::IsSellShop(type);
  const bool autoBuy = type == TBL::ShopType_Use || type == TBL::ShopType_Use2 || type == TBL::ShopType_Use3;
  _Buy->SetActive(!sell);
  _Sell->SetActive(sell);
  _AutoBuy->SetActive(autoBuy);
  _AutoBuySetting->SetActive(autoBuy);
  _AutoSell->SetActive(sell);
  _AutoSellSetting->SetActive(sell);
  for (auto* hidden : {&_AutoBuyComplete, &_AutoSellComplete, &_AutoSave, &_Save, &_Load}) (*hidden)->SetActive(false);
  _ShopAutoProduct->Object().SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(false);
  _ShopStorage->Object().SetActive(false);
  _ShopProduct->Object().SetActive(!sell);
  _ShopUsedProduct->Object().SetActive(sell);
  if (type == TBL::ShopType_Use) _ResourceView->SetActive(false);
  _ShopCart->SetShopType(type, ShopController::Instance()->GoodsItemIndex);
  // Selling pairs the bag's sellable items with the used-product pane, and buying pairs the bag
  // with the merchant's products. These are the same panes that were switched on above.
  if (sell) {
    _ShopInventory->MakeSellItemList();
    _ShopUsedProduct->MakeItemList();
  } else {
    _ShopInventory->MakeItemList(type);
    _ShopProduct->MakeItemList(type);
  }
  switch (type) {
    case TBL::ShopType_Use: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPUSE}); break;
    case TBL::ShopType_Equipment: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPEQUIP}); break;
    case TBL::ShopType_SkillBook: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPSKILLBOOK}); break;
    case TBL::ShopType_Sell: Publish(TutorialEvent{TutorialType::CLICKSHOPTAPSELL}); break;
    default: break;
  }
}

// Level and class are checked before the cart is touched. With a BuyLevel of 10, a level 9
// character gets the message and a level 10 character passes. A class of None is open to everyone.
// One tap adds one unit, without the select-first step that bag slots have.
void ShopCommon::ShopProductClick(const Ref<ShopProductSlot>& slot) {
  if (!slot || !slot->ShopItem) return;
  const auto& row = *slot->ShopItem;
  if (CharacterInfo::CurrentLevel() < row.BuyLevel) {
    ShowMessage("SkillToolTip_19", row.BuyLevel);
    return;
  }
  if (row.BuyClassType != TBL::ClassType_None &&
      row.BuyClassType != TableManager::GetClassTypeByUnitIndex(UserInfo::Instance()->SelectCharType)) {
    ShowMessage("SystemMsgType_EquipNone");
    return;
  }
  _ShopCart->AddCartItem(slot->ShopItem, slot->_ShopIndex, slot->ItemWeight, 1);
  _ShopInventory->ClearSelected();
  Publish(TutorialEvent{TutorialType::SHOPCARTENTER});
}

// Returns true when the slot was already selected, meaning the caller should act. The first tap
// clears the pane's other selection, selects the slot and shows the item's name. The second clears
// the selection and hides the tooltip, so the tap after it counts as a first one again.
template <class Pane>
bool ShopCommon::SecondTap(Pane& pane, ShopItemSlot& slot) {
  if (!slot.IsSelected()) {
    pane.ClearSelected();
    slot.SetSelected(true);
    if (const auto row = TableManager::GetItem(slot.ItemIndex))
      TooltipManager::Instance()->ShowTooltip_ShortText(slot.image->Object(), Helpers::GetItemName(row, slot.LV()));
    return false;
  }
  slot.SetSelected(false);
  TooltipManager::Instance()->HideTooltip();
  return true;
}

void ShopCommon::ShopStorageClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = _ShopStorage->FindSlot(clicked ? clicked->ItemSeq : 0);
  if (!slot || shopType != TBL::ShopType_Storage) return;
  // The direction switches on the first tap already, before anything is added, and the bag's
  // selection is dropped so that the two panes never show a selected slot together.
  SetStorageDirection(ShopCart::kTakingOut);
  _ShopInventory->ClearSelected();
  if (SecondTap(*_ShopStorage, *slot) && slot->ItemSeq > 0) _ShopCart->AddCartStorageItem(*slot, false, true);
}

// The first tap selects and names the item; a tap on the selected one acts.
void ShopCommon::ShopInventoryClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = _ShopInventory->FindSlot(clicked ? clicked->ItemSeq : 0);
  if (!slot) return;
  if (shopType == TBL::ShopType_Storage) {
    SetStorageDirection(ShopCart::kStoring);
    _AutoSave->SetActive(true);
    _ShopStorage->ClearSelected();
    // The sequence check keeps a slot that holds no stack out of the cart, even when it has been
    // tapped twice.
    if (SecondTap(*_ShopInventory, *slot) && slot->ItemSeq > 0) _ShopCart->AddCartStorageItem(*slot, false, true);
    return;
  }
  if (IsSellType()) {
    // An item whose trade limit ends later than now is refused on the first tap, so it is never
    // selected and cannot reach the cart this way.
    const auto item = ItemManager::Instance()->GetItem(slot->ItemSeq);
    if (item && item->ItemTradeLimitTime > Helpers::GetNowLocalTime()) {
      ShowMessage("eFailure_TradeShop_TradeablePeriodError_NPCSell");
      return;
    }
  }
  if (!SecondTap(*_ShopInventory, *slot)) return;
  // On a buying tab the second tap merely closes the tooltip, since bag items enter the cart on
  // selling tabs. The message appears when the cart does not take the item.
  if (IsSellType() && slot->ItemSeq > 0 && !_ShopCart->AddCartItem(*slot, false))
    ShowMessage("SystemMsgType_ShopBuyMax");
}

void ShopCommon::ShopCartClick(const Ref<BaseItemSlot>& clicked) {
  const auto& rows = _ShopCart->ItemSlots();
  // The event hands over a base slot while the cart stores derived ones, so each row is converted
  // to the base pointer and compared by identity. Two rows of the same item stay distinct.
  const auto found =
      std::ranges::find(rows, clicked.Get(), [](const auto& row) { return static_cast<BaseItemSlot*>(row.Get()); });
  if (found == rows.end()) return;
  // Copied out of the list because DeleteCartItem may change the container that found and rows
  // refer to.
  const Ref<ShopItemSlot> row = *found;
  if (!row->IsSelected()) {
    _ShopCart->ClearSelected();
    row->SetSelected(true);
    _ShopCart->SelectRow(row);
    return;
  }
  // The stack may have come from the bag or the warehouse, so both panes are searched by its
  // sequence and the mark on the source slot is reset before the row goes.
  if (const auto source = _ShopInventory->FindSlot(row->ItemSeq)) source->SetItemColor(0);
  if (const auto source = _ShopStorage->FindSlot(row->ItemSeq)) source->SetItemColor(0);
  _ShopCart->DeleteCartItem(*row);
  _ShopCart->ClearSelected();
  _ShopCart->SelectRow(nullptr);
}

// Switches scrolling in the product pane on or off, and does nothing when the pane has no scroll
// view. OnShopCartScroll does the same for the cart.
void ShopCommon::OnShopProductScroll(bool value) {
  if (const auto view = _ShopProduct->Object().GetInChildren<ScrollView>()) view->SetEnabled(value);
}

void ShopCommon::OnShopCartScroll(bool value) {
  if (const auto view = _ShopCart->Object().GetInChildren<ScrollView>()) view->SetEnabled(value);
}

// These four leave the cart's contents to the controller. CheckCartCount has disabled their
// buttons whenever the cart's slot count is zero.
void ShopCommon::OnClick_Buy() { ShopController::Instance()->BuyItem(); }
void ShopCommon::OnClick_Sell() { ShopController::Instance()->SellItem(); }
void ShopCommon::OnClick_Save() { ShopController::Instance()->SaveItem(); }
void ShopCommon::OnClick_Load() { ShopController::Instance()->LoadItem(); }

void ShopCommon::OnClick_AutoBuySetting() {
  _ShopAutoProduct->Object().SetActive(true);
  _ShopAutoProduct->MakeItemList(TBL::AutoSetType_Buy_UseShop);
  _AutoBuySetting->SetActive(false);
  _AutoBuyComplete->SetActive(true);
}

// Sends the changed settings, then closes the panel. The settings button comes back on the three
// Use tabs alone, matching the rule in SelectTab. OnClick_AutoBuy also calls this, so it must work
// when the panel was never opened.
void ShopCommon::OnClick_AutoBuyComplete() {
  _ShopAutoProduct->AutoBuyChangeReq();
  _ShopAutoProduct->Object().SetActive(false);
  _AutoBuyComplete->SetActive(false);
  _AutoBuySetting->SetActive(shopType == TBL::ShopType_Use || shopType == TBL::ShopType_Use2 ||
                             shopType == TBL::ShopType_Use3);
}

// Tops each product of the tab up to its stock setting; the player confirms with Buy.
void ShopCommon::OnClick_AutoBuy() {
  OnClick_AutoBuyComplete();
  const auto& stock = ShopManager::Instance()->ShopAutoBuyDictionary();
  int64_t wanted = 0;
  // The sum answers whether any stock setting exists at all. Settings of 0 and 0 give 0 and the
  // message, and the cart keeps its lines because it is emptied further down.
  for (const int32_t count : stock.Values()) wanted += count;
  if (wanted < 1) {
    ShowMessage("Storage_UI_010");
    return;
  }
  _ShopCart->ClearItemList();
  const auto products = _ShopProduct->AutoItemInsert();
  if (products.empty()) return;
  for (const auto& product : products) {
    // Settings are keyed by the bought item's index, not the product's. A product without a
    // setting reads as 0 and is skipped.
    const int32_t count = stock.ValueOr(static_cast<int32_t>(product->ShopItem->BuyItemId), 0);
    if (count > 0) _ShopCart->AddCartAutoItem(product->ShopItem, product->_ShopIndex, product->ItemWeight, count);
  }
  if (!_ShopCart->CheckExistSlot()) ShowMessage("NpcShopUI_009");
}

// The tab strip is hidden while the settings are open, so the player cannot change tabs there
// until OnClick_AutoSellComplete shows it again.
void ShopCommon::OnClick_AutoSellSetting() {
  _ShopTabs->SetActive(false);
  _ShopAutoSellProduct->Object().SetActive(true);
  _ShopAutoSellProduct->MakeItemList(TBL::AutoSetType_Sell);
  _AutoSellSetting->SetActive(false);
  _AutoSellComplete->SetActive(true);
}

void ShopCommon::OnClick_AutoSellComplete() {
  _ShopTabs->SetActive(true);
  _ShopAutoSellProduct->AutoSellChangeReq();
  _ShopAutoSellProduct->Object().SetActive(false);
  _AutoSellComplete->SetActive(false);
  _AutoSellSetting->SetActive(IsSellType());
}

// Puts every stack that the settings name wholly into the cart; the player confirms with Sell.
void ShopCommon::OnClick_AutoSell() {
  // Closing the settings panel first also brings the tab strip back. The cart is then emptied, so
  // the result does not mix with lines tapped in by hand.
  OnClick_AutoSellComplete();
  _ShopCart->ClearItemList();
  const auto candidates = _ShopInventory->AutoItemInsert();
  if (candidates.empty()) return;
  // Candidates enter from the last to the first, with the flag that asks for the whole stack,
  // where a tap passes false.
  for (auto slot = candidates.rbegin(); slot != candidates.rend(); ++slot) _ShopCart->AddCartItem(**slot, true);
  if (!_ShopCart->CheckExistSlot()) ShowMessage("NpcShopUI_010");
}

// Puts every stack of an item that the warehouse already holds into the cart; the player confirms with Save.
void ShopCommon::OnClick_AutoSave() {
  // Emptied before the direction is set, so no line taken out of the warehouse is left when
  // storing begins.
  _ShopCart->ClearItemList();
  SetStorageDirection(ShopCart::kStoring);
  const auto candidates = _ShopInventory->AutoSaveItemInsert();
  if (candidates.empty()) return;
  for (auto slot = candidates.rbegin(); slot != candidates.rend(); ++slot)
    _ShopCart->AddCartStorageItem(**slot, true, false);
  if (!_ShopCart->CheckExistSlot()) ShowMessage("NpcShopUI_010");
}

}  // namespace farland
