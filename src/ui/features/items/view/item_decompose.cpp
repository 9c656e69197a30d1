#include "ui/features/items/view/item_decompose.h"

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/targeting.h"
#include "rules/item_texts.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr const char* kSlotLayout = "ui/items/decompose_slot";

// Marks, icon, grade and record all go, so that a slot moved to the end shows nothing of its last item.
void Empty(ItemSlot& slot) {
  slot.InitItemSlot();
  slot.ClearSlot();
  slot.SetUsable(true);
}

}  // namespace

void DecomposeItemSlot::SettingView(const Shared<DecomposeCell>& cell) {
  Object().SetLocalScale({1.1f, 1.1f, 1});
  const int64_t seq = cell->Item ? cell->Item->ItemSeq : 0;
  if (seq != ItemSeq || seq <= 0) {
    InitItemSlot();
    // Marks, icon, grade and record all go, so that an emptied slot shows nothing of its last item.
    if (ItemSeq > 0) ClearSlot();
    if (cell->Item) AddItemInfo(*cell->Item);
  }
  SetUsable(cell->Usable);
  if (IsSelected() != cell->Chosen) SetSelected(cell->Chosen);
}

void ItemDecompose::OnMessageStart() { _SettingObject->SetActive(false); }

void ItemDecompose::OnOpened() {
  BuildLists();
  _OnDetail->SetActive(false);
  _OnStart->SetActive(false);
}

void ItemDecompose::OnClosed() {
  itemsScrollRect->Content().DestroyChildren();
  DecomposeItemSlotParent->Content().DestroyChildren();
  InventoryItemSlots.clear();
  DecomposeItemSlots.clear();
  _selectInventorySlot = nullptr;
  _SettingObject->SetActive(false);
  if (const auto character = CharacterUIController::Instance()) character->OpenInventory();
}

DecomposeItemSlot& ItemDecompose::MakeSlot(SceneObject& parent, bool decompose) {
  auto& slot = Instantiate<DecomposeItemSlot>(kSlotLayout, &parent);
  slot.Object().SetLocalScale({1.1f, 1.1f, 1});
  slot.InitItemSlot();
  slot.OnClickEvent.Subscribe(this, [this, decompose](const Ref<BaseItemSlot>& clicked) {
    decompose ? DecomposeSlotClick(clicked) : InventorySlotClick(clicked);
  });
  return slot;
}

void ItemDecompose::BuildLists() {
  itemsScrollRect->ScrollToStart();
  for (int i = 0; i < MaxDecomposeSlot; ++i)
    DecomposeItemSlots.emplace_back(MakeSlot(DecomposeItemSlotParent->Content(), true));
  const int32_t room = ItemManager::Instance()->MaxSlot().Get();
  for (int i = 0; i < room; ++i) InventoryItemSlots.emplace_back(MakeSlot(itemsScrollRect->Content(), false));

  const auto items = ItemManager::Instance();
  for (const auto& bagSlot : Inventory::Instance()->ItemSlots) {
    const auto item = bagSlot ? items->GetItemBySeq(bagSlot->ItemSeq) : nullptr;
    const auto row = item && item->ItemSeq > 0 ? TableManager::GetItem(item->ItemIndex) : nullptr;
    if (!row || !row->IsViewInventory || row->DismantleIndex == 0 || row->ItemUseType != TBL::ItemUseType_Equip ||
        item->ItemEquipType != TBL::EquipType_Slots_None || item->ItemLock >= 1)
      continue;
    const auto free = std::ranges::find_if(InventoryItemSlots, [](const auto& slot) { return slot->ItemSeq <= 0; });
    if (free != InventoryItemSlots.end()) (*free)->AddItemInfo(*item);
  }
}

void ItemDecompose::SetSelectInventorySlot(Ref<DecomposeItemSlot> slot) {
  _selectInventorySlot = std::move(slot);
  _OnDetail->SetActive(static_cast<bool>(_selectInventorySlot));
}

Ref<DecomposeItemSlot> ItemDecompose::InventorySlotOf(int64_t itemSeq) const {
  for (const auto& slot : InventoryItemSlots) {
    if (slot && slot->ItemSeq == itemSeq) return slot;
  }
  return nullptr;
}

void ItemDecompose::InventorySlotClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = clicked.As<DecomposeItemSlot>();
  if (!slot || !slot->IsUsable()) return;
  if (slot->IsSelected()) {
    if (slot->ItemSeq > 0) slot->SetSelected(false);
    SetSelectInventorySlot(nullptr);
    if (const auto item = ItemManager::Instance()->GetItemBySeq(slot->ItemSeq)) AddDecomposeItem(*item);
    return;
  }
  for (const auto& each : InventoryItemSlots) each->SetSelected(false);
  slot->SetSelected(true);
  SetSelectInventorySlot(slot);
}

void ItemDecompose::AddDecomposeItem(const ItemInfo& item) {
  if (!TableManager::GetItem(item.ItemIndex)) return;
  for (const auto& slot : DecomposeItemSlots) {
    if (slot->ItemSeq == item.ItemSeq) break;
    if (slot->ItemSeq > 0) continue;
    slot->AddItemInfo(item);
    if (const auto source = InventorySlotOf(item.ItemSeq)) source->SetUsable(false);
    break;
  }
  _OnStart->SetActive(true);
}

bool ItemDecompose::AnyToDecompose() const {
  return std::ranges::any_of(DecomposeItemSlots,
                             [](const auto& slot) { return slot->ItemSeq > 0 && slot->ItemIndex > 0; });
}

void ItemDecompose::DecomposeSlotClick(const Ref<BaseItemSlot>& clicked) {
  const auto slot = clicked.As<DecomposeItemSlot>();
  if (!slot) return;
  if (!slot->IsSelected()) {
    for (const auto& each : DecomposeItemSlots) each->SetSelected(false);
    slot->SetSelected(true);
    return;
  }
  if (slot->ItemSeq > 0) slot->SetSelected(false);
  const int64_t seq = slot->ItemSeq;
  // To the end, so that the filled slots stay in front.
  std::erase(DecomposeItemSlots, slot);
  DecomposeItemSlots.push_back(slot);
  slot->Object().MoveToLast();
  Empty(*slot);
  if (const auto source = InventorySlotOf(seq)) source->SetUsable(true);
  if (!AnyToDecompose()) _OnStart->SetActive(false);
}

void ItemDecompose::OnClick_OnInsert() {
  const auto& settings = ShopManager::Instance()->ShopAutoDecomposeDictionary();
  std::vector<Shared<ItemInfo>> chosen;
  for (const auto& slot : InventoryItemSlots) {
    if (slot->ItemSeq <= 0 || slot->Amount() <= 0 || slot->Lock() || !slot->IsUsable()) continue;
    const auto row = TableManager::GetItem(slot->ItemIndex);
    if (!row || row->Grade < 1 || row->Grade > 3) continue;
    const auto setting = settings.ValueOr(SettingKey(row->IsTradeShop, static_cast<int>(row->Grade)));
    // Common pieces go in unless switched off; better ones only when switched on.
    const bool take = row->Grade == 1 ? !setting || setting->ItemCount >= 1 : setting && setting->ItemCount >= 1;
    if (!take) continue;
    if (const auto item = ItemManager::Instance()->GetItemBySeq(slot->ItemSeq)) chosen.push_back(item);
  }
  if (chosen.empty()) return ShowMessage("NpcShopUI_010");
  for (auto item = chosen.rbegin(); item != chosen.rend(); ++item) AddDecomposeItem(**item);
}

void ItemDecompose::OnClick_OnStart() {
  const auto& vars = *TableManager::Vars();
  const bool enchanted = std::ranges::any_of(DecomposeItemSlots, [&](const auto& slot) {
    return std::cmp_greater_equal(slot->LV(), vars.ItemDismantle_CheckEnchant);
  });
  if (!enchanted) return CheckGrade();
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("ItemDismantleUI_006"), [this](bool yes) {
    if (yes)
      StartRoutine([](ItemDecompose* self) -> Routine {
        co_await Seconds(0.1f);
        self->CheckGrade();
      }(this));
  });
}

void ItemDecompose::CheckGrade() {
  const uint32_t warnFrom = TableManager::Vars()->ItemDismantle_CheckGrade;
  const bool precious = std::ranges::any_of(DecomposeItemSlots, [&](const auto& slot) {
    const auto row = slot->ItemSeq > 0 ? TableManager::GetItem(slot->ItemIndex) : nullptr;
    return row && row->Grade >= warnFrom;
  });
  if (!precious) return ReqDismantle();
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("ItemDismantleUI_007"), [this](bool yes) {
    if (yes) ReqDismantle();
  });
}

void ItemDecompose::ReqDismantle() {
  std::vector<int64_t> itemSeqs;
  for (const auto& slot : DecomposeItemSlots) {
    if (slot->ItemSeq > 0) itemSeqs.push_back(slot->ItemSeq);
  }
  if (itemSeqs.empty()) return;
  ItemManager::Instance()->ReqDismantle(std::move(itemSeqs), this,
                                        [this](const STC_ITEM_DISMANTLE_ACK& ack) { OnDismantleAck(ack); });
}

void ItemDecompose::OnDismantleAck(const STC_ITEM_DISMANTLE_ACK& ack) {
  SoundManager::PlayUISound("sfx_storage", "sfx_storage");
  for (const auto& removed : ack.DelItemList()) {
    if (const auto slot = InventorySlotOf(removed.ItemSeq())) {
      std::erase(InventoryItemSlots, slot);
      InventoryItemSlots.push_back(slot);
      slot->Object().MoveToLast();
      Empty(*slot);
    }
  }
  std::vector<ReceiveItemInfo> gained;
  for (const auto& added : ack.AddItemList()) {
    gained.push_back({added.ItemSeq(), added.ItemIndex(), 0, added.ItemAddCount()});
  }
  for (const auto& slot : DecomposeItemSlots) Empty(*slot);
  for (const auto& slot : InventoryItemSlots) slot->SetUsable(true);
  _OnStart->SetActive(false);
  PopupController::Instance()->CloseYesOrWindow();
  if (!gained.empty()) RewardDisplayer::Instance()->CallRewardDisplayerList(gained);
}

void ItemDecompose::OnClick_OnDetail() {
  const auto tooltips = ItemTooltipUIController::Instance();
  if (_selectInventorySlot && _selectInventorySlot->ItemSeq > 0 && tooltips) {
    tooltips->OpenItemTooltipRight(_selectInventorySlot->ItemIndex, _selectInventorySlot->LV(),
                                   _selectInventorySlot->ItemSeq);
  }
}

void ItemDecompose::OnClick_OnSetting() {
  _SettingObject->SetActive(true);
  const auto& settings = ShopManager::Instance()->ShopAutoDecomposeDictionary();
  for (int key = 0; key < kSettingCount; ++key) {
    if (const auto setting = settings.ValueOr(key)) DecomposeSettings[key]->SetOnSilently(setting->ItemCount != 0);
  }
}

void ItemDecompose::OnClick_SettingClose() {
  SaveSettings();
  _SettingObject->SetActive(false);
}

void ItemDecompose::SaveSettings() {
  ShopManager& shop = *ShopManager::Instance();
  shop.ClearAutoDecompose();
  CTS_SHOP_AUTO_CHANGE_REQT request;
  for (int key = 0; key < kSettingCount; ++key) {
    const int32_t on = DecomposeSettings[key]->IsOn() ? 1 : 0;
    shop.AddAutoDecomposeInfo(key, on, true);
    request.ChangeInfo.push_back(
        ShopAutoInfoT{.AutoType = ShopAutoType::AutoDismantle, .ItemIndex = key, .ItemCount = on});
  }
  Request(this, std::move(request)).OnAck([] {}).OnNak([](ErrorCode code) {
    PopupController::Instance()->OnYesWindow(true, RefusalText(code));
    ShowRefusal(code);
  });
}

FARLAND_COMPONENT(DecomposeItemSlot);
FARLAND_COMPONENT(ItemDecompose);

}  // namespace farland
