#include <fmt/format.h>

#include <tuple>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "field/field_entry_facts.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/back_button_manager.h"
#include "protocol/messages/inventory.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/state/select_resource.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_decompose.h"
#include "ui/features/items/view/item_description.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/items/view/resource_inputer.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

void ShowInsertMarks(bool shown) {
  if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OnInsertOkEffect(shown);
}

// The top menu's flash for a new item goes once the player has looked in the bag or put it away.
void OffTopMenuFlash() {
  if (const auto menu = TopMenuController::Instance()) menu->OffGetEffect(true);
}

}  // namespace

// From its creation, so that the weight is told as it stood before the first entry's other displays change it.
void Inventory::OnMessageAwake() {
  const auto user = UserInfo::Instance();
  _Grid->CreateSlots(static_cast<int>(TableManager::Vars()->Inventory_DefaultSlotsCnt) +
                     (user ? user->ExpansionSlotCount : 0));
  Hear<FirstEntrySettled>(this, [this] { ChangeWeightNotice(); });
}

void Inventory::ConfigureExtraObservers() {
  if (const auto menu = TopMenuController::Instance()) menu->ShowBagNews(NewItem, NewItemIndex);
  const ItemManager& items = *ItemManager::Instance();
  Bind(this, _IventorySlotCount, std::tie(items.ItemCount(), items.MaxSlot()),
       [](int32_t count, int32_t most) { return fmt::format("{}/{}", count, most); });
  TopMenuController::Offer(this, TBL::MenuBtnType_Inventory, [this] { OpenInventory(); });
}

// A toggle that is asked while the bag slides out closes it again.
void Inventory::OpenInventory() {
  IsOpenInventory() ? CloseInventory() : Open();
  ItemTouches::Instance()->ClearInventorySelect();
  ShowInsertMarks(true);
  OffTopMenuFlash();
}

// The tutorial hears of it with the bag at rest in its place, before it slides in: a step frames a slot where the
// player will find it.
void Inventory::OnShown() { Publish(TutorialEvent{TutorialType::OPENINVENTORY}); }

// The entry comes after the tutorial has heard of the opening, so that a step that locks the back key as it frames a
// slot leaves the bag without one.
void Inventory::OnOpened() { BackButtonManager::Instance()->Add(this, &Inventory::CloseInventory); }

// A close that a step's hold refuses, the tracker's or the Bag button's as much as the X, tells the step, which shows
// again what it waits for; a hold that outlived its step is let go then, and the bag closes.
void Inventory::CloseInventory() {
  if (IsHeldOpen()) Publish(HeldCloseTapped{});
  if (IsHeldOpen()) return;
  TellCloseWaiters();
  Close();
  OffTopMenuFlash();
}

// Who waits for the next close hears it once; then every listener hears that the bag was put away.
void Inventory::TellCloseWaiters() {
  const bool waited = ActionCloseInventory.HasObservers();
  if (waited) {
    ActionCloseInventory.Emit(1);
    ActionCloseInventory.RemoveObservers();
  }
  Publish(BagClosed{.waited = waited});
}

void Inventory::OnCloseObject() {
  if (BackButtonManager::InstanceExists()) BackButtonManager::Instance()->Remove(this);
  ClearNew();
  if (const auto touches = ItemTouches::Instance()) touches->ClearInventorySelect();
  ShowInsertMarks(false);
}

void Inventory::OnTabSelected(int tab) { CheckInventoryGroup(static_cast<TBL::ItemUseType>(tab)); }

void Inventory::OpenOrderItem() { _OrderItemBtn->SetActive(!Sorted.Get()); }

void Inventory::InitBtn() {
  _MoveItemBtn->SetActive(true);
  MoveItemMode(false);
  for (const auto* button : {&_DeleteItemBtn, &_DetailItemBtn, &_MoveModeBtn}) (*button)->SetActive(false);
}

void Inventory::SelectInventorySlot(Ref<ItemSlot> slot) {
  const auto row = slot ? TableManager::GetItem(slot->ItemIndex) : nullptr;
  _DeleteItemBtn->SetActive(row && row->IsDel && !slot->Lock() && !slot->IsWorn());
  _DetailItemBtn->SetActive(static_cast<bool>(slot));
  _MoveModeBtn->SetActive(static_cast<bool>(slot));
  if (!slot) return ShowInsertMarks(false);

  const auto tooltips = ItemTooltipUIController::Instance();
  if (tooltips && tooltips->ItemTooltip_Right->IsDetailItemOpen) OnItemDetail();
}

void Inventory::MoveItemMode(bool value) {
  const auto slot = ItemTouches::SelectedBagItem();
  _MoveCancelBtn->SetActive(value && slot);
  _MoveModeBtn->SetActive(false);
  _DeleteItemBtn->SetActive(false);
  if (!slot) return;
  slot->SetMoveReady(value);
  if (value) return;
  slot->SetSelected(slot->IsSelected());
  SelectInventorySlot(slot);
}

void Inventory::OnItemDetail() {
  const auto tooltips = ItemTooltipUIController::Instance();
  if (const auto slot = ItemTouches::SelectedBagItem(); slot && tooltips) tooltips->OpenItemTooltipRight(*slot);
}

// Despite its name, this is the button for taking items apart.
void Inventory::OnClick_MoveItemBtn() {
  if (!QuestManager::Instance()->IsTutorialClear()) return ShowMessage("MenuBtnType_Shop", "16");
  if (const auto decompose = ItemDecompose::Instance()) decompose->Open();
}

void Inventory::OnClick_DeleteItemBtn() {
  if (const auto window = CharacterUIController::Instance()) window->OpenItemDelete();
}

void Inventory::OnClick_OrderItemBtn() {
  Request(this, CTS_INVEN_ITEM_SORT_REQT{.InvenType = INVEN_TYPE::NORMAL}).OnAck([this] { InventorySort(); });
}

void Inventory::OnClick_SlotExpansionBtn() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto cost = TableManager::GetSlotExpansionCost(
      vars.Inventory_SlotsExpansionGroupIndex,
      int64_t{ItemManager::Instance()->MaxSlot().Get()} + vars.Inventory_SlotsAddCnt);
  const auto inputer = ResourceInputer::Instance();
  if (!cost || !inputer) return;
  std::vector<int32_t> indexes;
  std::vector<int64_t> amounts;
  for (const ItemEntry& entry : ParseItemEntries(cost->CostList)) {
    indexes.push_back(static_cast<int32_t>(entry.Index));
    amounts.push_back(entry.Count);
  }
  inputer->CallResourceInputer(
      this, [this](const SelectResource& choice) { ReqExpandSlot(choice); }, ToLocales("TradeShop_UI_029"),
      std::move(indexes), std::move(amounts));
}

void Inventory::ReqExpandSlot(const SelectResource& selectResource) {
  const auto payment = ItemManager::Instance()->GetItemByIndex(selectResource.SelectResourceItemIndex);
  if (!payment) return;
  ItemManager::Instance()->ReqExpandSlot(payment->ItemSeq, this, [this] { ExpansionSlot(); });
}

}  // namespace farland
