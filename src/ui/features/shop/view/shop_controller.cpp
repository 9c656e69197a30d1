/*
 * Drives one window that serves as a merchant's shop or as a warehouse. A tap on an NPC stores its
 * index, its entity id and a mode flag and then opens the window; OnOpened reads these to choose
 * what the body shows, so they must be set before Open(). Buying, selling, storing and taking out
 * read the cart held by ShopManager, turn its lines into request records and send them through
 * ShopManager. Buying and selling ask for confirmation first, and the callback of each request
 * runs Done.
 */
#include "ui/features/shop/view/shop_controller.h"

#include <utility>
#include <vector>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/features/shop/view/shop_body.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/features/shop/view/shop_storage.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(ShopController);

void ShopController::Configure(LayoutReader& reader) {
  WindowBase::Configure(reader);
  for (LayoutReader& record : reader.Records("Placement")) {
    MeshPortraitData& placement = MeshPortraitDatas.emplace_back();
    placement.UnitIndex = record.Require<int32_t>("unit");
    record.Read("scale", placement.Unit_Scale);
    record.Read("position", placement.Unit_Position);
  }
}

void ShopController::ConfigureExtraObservers() {
  shopCommon->Setup();
  AnswerShowing(this, Showing::ShopProduct, [this](int32_t shopIndex) {
    // A product without a row in the current list answers null, so whoever asks has to expect
    // that.
    const auto product = shopCommon->Product().GetProductItemSlot(shopIndex);
    return product ? Ref<SceneObject>(product->Object()) : nullptr;
  });
  Hear<TutorialHeld>(this, [this](const TutorialHeld& held) {
    // The value is inverted: a hold switched on passes false to the scroll handler, and its
    // release passes true.
    if (held.hold == TutorialHold::ShopProductScroll) shopCommon->OnShopProductScroll(!held.on);
    if (held.hold == TutorialHold::ShopCartScroll) shopCommon->OnShopCartScroll(!held.on);
  });
}

// A merchant without a setting, or whose setting names no currency, opens nothing: the window would show another
// merchant's goods under this one's name.
void ShopController::OpenShop(int32_t npcIndex, int32_t entityId) {
  const auto setting = TableManager::GetUnitShopSetting(npcIndex);
  if (!setting || setting->TopGoodsItem.empty()) return;
  npcEntityIndex = npcIndex;
  npcEntityId = entityId;
  // Reset explicitly, since the same window may have last opened as a warehouse and would still
  // hold true.
  _storage = false;
  Open();
}

void ShopController::OpenStorage(int32_t npcIndex, int32_t entityId) {
  npcEntityIndex = npcIndex;
  npcEntityId = entityId;
  _storage = true;
  Open();
}

void ShopController::SetTitle(const std::string& title) { _Title->SetText(title); }

void ShopController::OnOpened() {
  if (_TitleIcon) _TitleIcon->SetIcon(_storage ? "archive" : "cart");
  if (_storage) {
    shopCommon->OpenStorage(npcEntityIndex);
  } else {
    shopCommon->OpenShop(npcEntityIndex);
  }
}

void ShopController::OnClosed() {
  shopCommon->ClearList();
  shopCommon->ExitShop();
  Publish(TutorialEvent{TutorialType::CLOSESHOP});
  if (const auto tooltips = ItemTooltipUIController::Instance()) {
    tooltips->CloseItemTooltipLeft();
    tooltips->CloseItemTooltipRight();
  }
  // The handler is moved out of the member before it runs. It therefore fires once, and a handler
  // that registers a new one while running does not have it wiped.
  if (auto handler = std::exchange(ActionCloseShop, {})) handler(1);
}

void ShopController::BuyItem() {
  const ShopManager& shop = *ShopManager::Instance();
  if (!shop.CheckExistSlot()) return;
  std::vector<ShopManager::Cost> costs;
  for (const CartLine& line : shop.CartLines().Get()) {
    // Lines without an item or a payable currency add no cost. The row test also means that a
    // currency listed in costs has a name for the message below.
    if (line.ItemIndex <= 0 || line.CostItem <= 0 || !TableManager::GetItem(line.CostItem)) continue;
    // Widening the price makes the whole product 64-bit: 50,000 pieces at 100,000 each give
    // 5,000,000,000, which 32 bits cannot hold.
    costs.push_back({line.CostItem, line.ItemCount * static_cast<int64_t>(line.Cost)});
  }
  if (const auto lacking = shop.UncoveredCurrency(costs)) {
    ShowMessage("Producion_UI_077", ToLocales(TableManager::GetItem(*lacking)->NameLocale));
    return;
  }
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("PopUp_Msg_01"), [this](bool yes) {
    if (yes) ReqBuyItem();
  });
  // Sent once the question has been put, without waiting for the answer; SHOPBUYEND comes from the
  // purchase request's own callback.
  Publish(TutorialEvent{TutorialType::SHOPBUYITEM});
}

void ShopController::SellItem() {
  if (!ShopManager::Instance()->CheckExistSlot()) return;
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("PopUp_Msg_02"), [this](bool yes) {
    if (yes) ReqSellItem();
  });
}

void ShopController::ReqBuyItem() {
  // The cart is read again after the yes rather than captured with the question, so what it holds
  // at that moment is what gets sent. Goods are named by ShopIndex here, while a sale names the
  // player's own stacks by ItemSeq.
  std::vector<BuyShopInfoT> products;
  for (const CartLine& line : ShopManager::Instance()->CartLines().Get()) {
    if (line.ItemIndex >= 1 && line.ItemCount >= 1)
      products.push_back(BuyShopInfoT{.ShopIndex = line.ShopIndex, .Count = line.ItemCount});
  }
  if (products.empty()) return;
  ShopManager::Instance()->ReqNpcBuyItem(std::move(products), npcEntityId, npcEntityIndex, this, [this] {
    Done();
    Publish(TutorialEvent{TutorialType::SHOPBUYEND});
  });
}

void ShopController::ReqSellItem() {
  std::vector<SellItemInfoT> items;
  for (const CartLine& line : ShopManager::Instance()->CartLines().Get()) {
    if (line.ItemSeq > 0 && line.ItemCount > 0)
      items.push_back(SellItemInfoT{.ItemSeq = line.ItemSeq, .ItemCount = line.ItemCount});
  }
  if (items.empty()) return;
  ShopManager::Instance()->ReqSellItem(std::move(items), npcEntityIndex, this, [this] { Done(); });
}

std::vector<ReceiveItemInfo> ShopController::CartStacks() const {
  std::vector<ReceiveItemInfo> stacks;
  for (const CartLine& line : ShopManager::Instance()->CartLines().Get()) {
    if (line.ItemSeq > 0 && line.ItemCount > 0) stacks.push_back(line);
  }
  return stacks;
}

namespace {

std::vector<MoveItemReqInfoT> Moves(const std::vector<ReceiveItemInfo>& stacks) {
  std::vector<MoveItemReqInfoT> moves;
  for (const ReceiveItemInfo& stack : stacks) moves.push_back({.ItemSeq = stack.ItemSeq, .ItemCount = stack.ItemCount});
  return moves;
}

}  // namespace

void ShopController::SaveItem() {
  if (!ShopManager::Instance()->CheckExistSlot()) return;
  // One list feeds both the room check and the request, so what was checked is what is sent.
  const auto stacks = CartStacks();
  if (!ShopManager::Instance()->IsCanSaveItemCount(stacks)) {
    ShowMessage("eFailure_AccountStore_Full");
    return;
  }
  ShopManager::Instance()->ReqSaveItem(Moves(stacks), npcEntityIndex, this, [this] { Done(); });
}

void ShopController::LoadItem() {
  if (!ShopManager::Instance()->CheckExistSlot()) return;
  const auto stacks = CartStacks();
  const ItemManager& bag = *ItemManager::Instance();
  // Weight, slots and fee are tested in this order and the first failure returns, so the player
  // sees one message even when several limits are broken.
  if (!bag.IsCanGetRewards_Weight(stacks)) {
    ShowMessage("eFailure_Inven_WeightLimit");
    return;
  }
  if (!bag.IsCanGetRewards_SlotCount(stacks)) {
    ShowMessage("SystemMsg_InventoryMail");
    return;
  }
  // The fee is worked out from the number of stacks, not of pieces: three stacks of 100 pass 3.
  // Holding exactly the fee is enough, as only a smaller amount is refused.
  const int64_t fee = ShopManager::TakeOutFee(std::ssize(stacks));
  if (!stacks.empty() && bag.Zen().Get() < fee) {
    ShowMessage("eFailure_StorageInven_GoodsLack");
    return;
  }
  ShopManager::Instance()->ReqLoadItem(Moves(stacks), npcEntityIndex, this, [this] { Done(); });
}

void ShopController::Done() {
  ShopManager::Instance()->ClearCart();
  PopupController::Instance()->CloseYesOrWindow();
}

FARLAND_NPC_TAP(UnitType_ShopNpc, tap) {
  // Without a window instance the tap is dropped.
  if (const auto shop = ShopController::Instance()) shop->OpenShop(tap.npcIndex, tap.entityId);
}

FARLAND_NPC_TAP(UnitType_StorageNpc, tap) {
  if (const auto shop = ShopController::Instance()) shop->OpenStorage(tap.npcIndex, tap.entityId);
}

}  // namespace farland
