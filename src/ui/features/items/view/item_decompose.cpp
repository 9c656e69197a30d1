/*
 * Lets the player pick bag pieces, asks about the valuable ones and sends the choice to be
 * dismantled. _Offered and _Chosen are the truth, and the cells of both lists are only a picture
 * of them: a handler changes the vectors and picks, then calls ShowCells to rewrite and redraw the
 * cells. Starting runs through up to two questions, enchant level first and grade second, before
 * ReqDismantle sends the sequence numbers. The answer from the server then clears the choice and
 * takes the removed pieces off the offer.
 */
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
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/shop/state/shop_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// The cells of a list: its pieces in front, then empty ones.
void FillCells(const std::vector<Shared<DecomposeCell>>& cells, const std::vector<Shared<ItemInfo>>& pieces,
               int64_t pick, const std::function<bool(const ItemInfo&)>& usable) {
  // Rewrites the cells in place, so a list that already holds them needs just a Refresh. With 3
  // pieces and 30 cells, cells 0 to 2 are filled and 3 to 29 emptied; an empty cell is never
  // chosen and always usable.
  for (size_t at = 0; at < cells.size(); ++at) {
    DecomposeCell& cell = *cells[at];
    cell.Item = at < pieces.size() ? pieces[at] : nullptr;
    cell.Chosen = cell.Item && cell.Item->ItemSeq == pick;
    cell.Usable = !cell.Item || usable(*cell.Item);
  }
}

std::vector<Shared<DecomposeCell>> EmptyCells(int count) {
  std::vector<Shared<DecomposeCell>> cells;
  // Each cell needs an object of its own, because FillCells writes a different piece into each.
  for (int i = 0; i < count; ++i) cells.push_back(Share(DecomposeCell{}));
  return cells;
}

}  // namespace

void DecomposeItemSlot::SettingView(const Shared<DecomposeCell>& cell) {
  Object().SetLocalScale({1.1f, 1.1f, 1});
  const int64_t seq = cell->Item ? cell->Item->ItemSeq : 0;
  // A refresh with the same piece skips the refill and touches just the usable and chosen marks.
  // An empty cell has number 0 and so goes through the reset each time.
  if (seq != ItemSeq || seq <= 0) {
    InitItemSlot();
    // Marks, icon, grade and record all go, so that an emptied slot shows nothing of its last item.
    if (ItemSeq > 0) ClearSlot();
    if (cell->Item) AddItemInfo(*cell->Item);
  }
  SetUsable(cell->Usable);
  if (IsSelected() != cell->Chosen) SetSelected(cell->Chosen);
}

void ItemDecompose::ConfigureExtraObservers() {
  InventoryItemSlots.Tapped.Subscribe(this, [this](const Shared<DecomposeCell>& cell) { OfferedTapped(*cell); });
  DecomposeItemSlots.Tapped.Subscribe(this, [this](const Shared<DecomposeCell>& cell) { ChosenTapped(*cell); });
}

void ItemDecompose::OnMessageStart() { _SettingObject->SetActive(false); }

// The bag's pieces that may be taken apart, in the bag's order, in as many cells as the bag has slots.
void ItemDecompose::OnOpened() {
  InventoryItemSlots.View().Get<ScrollView>()->ScrollToStart();
  _Offered.clear();
  _Chosen.clear();
  _OfferedPick = _ChosenPick = _DetailSeq = 0;
  const ItemManager& items = *ItemManager::Instance();
  for (const auto& bagSlot : Inventory::Instance()->Grid().ItemSlots) {
    const auto item = bagSlot ? items.GetItemBySeq(bagSlot->ItemSeq) : nullptr;
    if (item && dismantle::Offered(*item)) _Offered.push_back(item);
  }
  std::vector<Shared<DecomposeCell>> chosen = EmptyCells(dismantle::MaxDecomposeSlot),
                                     offered = EmptyCells(items.MaxSlot().Get());
  // The cells are filled before the lists take them over, because the vectors are moved away below
  // and no Refresh follows.
  FillCells(offered, _Offered, 0, [](const ItemInfo&) { return true; });
  DecomposeItemSlots.Show(std::move(chosen));
  InventoryItemSlots.Show(std::move(offered));
  _OnDetail->SetActive(false);
  _OnStart->SetActive(false);
}

void ItemDecompose::OnClosed() {
  InventoryItemSlots.Clear();
  DecomposeItemSlots.Clear();
  _Offered.clear();
  _Chosen.clear();
  _OfferedPick = _ChosenPick = _DetailSeq = 0;
  _SettingObject->SetActive(false);
  if (const auto bag = Inventory::Instance()) bag->OpenInventory();
}

void ItemDecompose::ShowCells() {
  // A piece already in _Chosen stays visible in the offer but becomes unusable, which makes
  // OfferedTapped ignore it until it is taken out again.
  FillCells(InventoryItemSlots.Items(), _Offered, _OfferedPick,
            [this](const ItemInfo& item) { return !Picked(item.ItemSeq); });
  FillCells(DecomposeItemSlots.Items(), _Chosen, _ChosenPick, [](const ItemInfo&) { return true; });
  InventoryItemSlots.Refresh();
  DecomposeItemSlots.Refresh();
}

bool ItemDecompose::Picked(int64_t itemSeq) const {
  return std::ranges::any_of(_Chosen, [itemSeq](const Shared<ItemInfo>& item) { return item->ItemSeq == itemSeq; });
}

void ItemDecompose::ChooseForDetail(int64_t itemSeq) {
  _DetailSeq = itemSeq;
  _OnDetail->SetActive(itemSeq != 0);
}

// A first tap chooses a piece, a second puts it among those to be taken apart.
void ItemDecompose::OfferedTapped(const DecomposeCell& cell) {
  if (!cell.Item || !cell.Usable) return;
  // The first tap sets the pick, and ShowCells turns that into Chosen on this cell, which is how
  // the next tap is known as the second. Tapping another piece in between moves the pick there.
  if (!cell.Chosen) {
    _OfferedPick = cell.Item->ItemSeq;
    ChooseForDetail(_OfferedPick);
    return ShowCells();
  }
  _OfferedPick = 0;
  ChooseForDetail(0);
  // The piece is looked up again because it may have left the bag since the window opened; then
  // nothing is added.
  if (const auto item = ItemManager::Instance()->GetItemBySeq(cell.Item->ItemSeq)) AddDecomposeItem(item);
  ShowCells();
}

// At most the window's number, each piece once.
void ItemDecompose::AddDecomposeItem(const Shared<ItemInfo>& item) {
  if (!TableManager::GetItem(item->ItemIndex)) return;
  if (!Picked(item->ItemSeq) && std::ssize(_Chosen) < dismantle::MaxDecomposeSlot) _Chosen.push_back(item);
  // Right even when nothing was added: a duplicate or a full list means that _Chosen already holds
  // something to start with.
  _OnStart->SetActive(true);
}

// A first tap chooses a piece, a second takes it out again; the pieces after it move up.
void ItemDecompose::ChosenTapped(const DecomposeCell& cell) {
  if (!cell.Item) return;
  if (!cell.Chosen) {
    _ChosenPick = cell.Item->ItemSeq;
    return ShowCells();
  }
  _ChosenPick = 0;
  // Cells share their pointers with _Chosen, so comparing pointers finds the piece. This has to
  // come before ShowCells, which puts another piece or none into the cell.
  std::erase(_Chosen, cell.Item);
  if (_Chosen.empty()) _OnStart->SetActive(false);
  ShowCells();
}

void ItemDecompose::OnClick_OnInsert() {
  const auto& settings = ShopManager::Instance()->ShopAutoDecomposeDictionary();
  // Three outcomes: no entry gives nullopt, a count of 0 gives false, a count of 1 or more gives
  // true.
  const dismantle::SettingOf setting = [&settings](int key) -> std::optional<bool> {
    const auto entry = settings.ValueOr(key);
    return entry ? std::optional(entry->ItemCount >= 1) : std::nullopt;
  };
  std::vector<Shared<ItemInfo>> chosen;
  for (const Shared<ItemInfo>& item : _Offered) {
    const auto held = ItemManager::Instance()->GetItemBySeq(item->ItemSeq);
    if (held && !Picked(item->ItemSeq) && dismantle::TakenByAll(*item, setting)) chosen.push_back(held);
  }
  if (chosen.empty()) return ShowMessage("NpcShopUI_010");
  // Added from the back of the bag's order: matches A, B, C are chosen as C, B, A. When places run
  // out, the pieces nearest the front of the bag are left over; with 40 matches and 30 free
  // places, the first 10 stay out.
  for (auto item = chosen.rbegin(); item != chosen.rend(); ++item) AddDecomposeItem(*item);
  ShowCells();
}

void ItemDecompose::OnClick_OnStart() {
  const auto& vars = *TableManager::Vars();
  // The empty cells count as pieces of level 0.
  const bool enchanted = std::ranges::any_of(DecomposeItemSlots.Items(), [&](const Shared<DecomposeCell>& cell) {
    // Reaching the limit is enough to ask: with a limit of 7, a level 7 piece brings the question
    // and a level 6 one does not. The comparison goes by value even if one side is signed and the
    // other unsigned.
    return std::cmp_greater_equal(cell->Item ? cell->Item->ItemLevel : 0, vars.ItemDismantle_CheckEnchant);
  });
  if (!enchanted) return CheckGrade();
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("ItemDismantleUI_006"), [this](bool yes) {
    if (yes)
      StartRoutine([](ItemDecompose* self) -> Routine {
        // The pause lets the first question's callback return before CheckGrade may open a second
        // one. The window comes in as a parameter because the coroutine keeps its parameters,
        // while captures would be gone with the temporary lambda.
        co_await Seconds(0.1f);
        self->CheckGrade();
      }(this));
  });
}

void ItemDecompose::CheckGrade() {
  const uint32_t warnFrom = TableManager::Vars()->ItemDismantle_CheckGrade;
  const bool precious = std::ranges::any_of(_Chosen, [&](const Shared<ItemInfo>& item) {
    const auto row = TableManager::GetItem(item->ItemIndex);
    // A piece without a table row does not count as precious and brings no question.
    return row && row->Grade >= warnFrom;
  });
  if (!precious) return ReqDismantle();
  PopupController::Instance()->OnYesOrNotWindow(true, ToLocales("ItemDismantleUI_007"), [this](bool yes) {
    if (yes) ReqDismantle();
  });
}

void ItemDecompose::ReqDismantle() {
  std::vector<int64_t> itemSeqs;
  for (const Shared<ItemInfo>& item : _Chosen) itemSeqs.push_back(item->ItemSeq);
  // _Chosen is read at the time of sending, not when the question was asked. OnClosed empties it,
  // so a yes that comes after closing sends nothing.
  if (itemSeqs.empty()) return;
  ItemManager::Instance()->ReqDismantle(std::move(itemSeqs), this,
                                        [this](const STC_ITEM_DISMANTLE_ACK& ack) { OnDismantleAck(ack); });
}

// The pieces taken apart leave the offer; the others move up.
void ItemDecompose::OnDismantleAck(const STC_ITEM_DISMANTLE_ACK& ack) {
  SoundManager::PlayUISound("sfx_storage", "sfx_storage");
  for (const auto& removed : ack.DelItemList()) {
    std::erase_if(_Offered, [seq = removed.ItemSeq()](const Shared<ItemInfo>& item) { return item->ItemSeq == seq; });
  }
  std::vector<ReceiveItemInfo> gained;
  for (const auto& added : ack.AddItemList()) {
    gained.push_back({added.ItemSeq(), added.ItemIndex(), 0, added.ItemAddCount()});
  }
  // Cleared before ShowCells, so that pieces still on offer become usable again.
  _Chosen.clear();
  _ChosenPick = 0;
  ShowCells();
  _OnStart->SetActive(false);
  PopupController::Instance()->CloseYesOrWindow();
  if (!gained.empty()) RewardDisplayer::Instance()->CallRewardDisplayerList(gained);
}

void ItemDecompose::OnClick_OnDetail() {
  const auto tooltips = ItemTooltipUIController::Instance();
  // OnDismantleAck may have taken the piece off the offer while _DetailSeq still names it; the
  // search then fails and the tap does nothing.
  const auto shown = std::ranges::find_if(_Offered, [this](const auto& item) { return item->ItemSeq == _DetailSeq; });
  if (_DetailSeq > 0 && shown != _Offered.end() && tooltips) {
    tooltips->OpenItemTooltipRight((*shown)->ItemIndex, (*shown)->ItemLevel, (*shown)->ItemSeq);
  }
}

void ItemDecompose::OnClick_OnSetting() {
  _SettingObject->SetActive(true);
  const auto& settings = ShopManager::Instance()->ShopAutoDecomposeDictionary();
  for (int key = 0; key < dismantle::kSettingCount; ++key) {
    // A key without an entry leaves its switch as it stands.
    if (const auto setting = settings.ValueOr(key)) DecomposeSettings[key]->SetOnSilently(setting->ItemCount != 0);
  }
}

void ItemDecompose::OnClick_SettingClose() {
  SaveSettings();
  _SettingObject->SetActive(false);
}

void ItemDecompose::SaveSettings() {
  std::vector<int32_t> switches;
  // The place in this list is the key that OnClick_OnSetting reads back, so the order of
  // DecomposeSettings must hold: first and third on gives 1, 0, 1, 0, 0, 0.
  for (const Control<Toggle>& setting : DecomposeSettings) switches.push_back(setting->IsOn() ? 1 : 0);
  ShopManager::Instance()->ReqAutoDismantleChange(switches);
}

FARLAND_COMPONENT(DecomposeItemSlot);
FARLAND_COMPONENT(ItemDecompose);

}  // namespace farland
