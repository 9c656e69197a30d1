/*
 * Shows the losses held by RestorationManager and asks the server to restore the selected one.
 * Opening the window or switching a tab rebuilds the list through ShowList; after that, the
 * store's Added and Removed events change single rows. A click on a row sets the selection, which
 * drives the price and the restore button. Restoring only sends a request: the row goes when the
 * loss is removed from the store, not when the button is pressed.
 */
#include "ui/features/character/restoration_ui.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/death_loss.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/character/restoration_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// The item that pays for a restore of either kind.
int32_t PriceItemOf(bool lossExp) {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  return static_cast<int32_t>(lossExp ? vars.PVPRestoration_ExpLoss_ItemIndex : vars.PVPRestoration_ItemLoss_ItemIndex);
}

void ShowPriceItem(Ref<Image> image, bool lossExp) {
  if (const auto row = TableManager::GetItem(PriceItemOf(lossExp))) {
    VessaAddressableManager::SetImageSprite(image, "atlas_item", row->IconImgName);
  }
}

const Observable<int32_t>& FreeCountOf(bool lossExp) {
  const RestorationManager& losses = *RestorationManager::Instance();
  return lossExp ? losses.ResetExpFreeCount : losses.ResetItemFreeCount;
}

}  // namespace

FARLAND_COMPONENT(RestorationItemView);
FARLAND_COMPONENT(RestorationUI);

void RestorationItemView::SettingView(Shared<LossInfo> lossInfo) {
  _baseLossInfo = std::move(lossInfo);
  const LossInfo& loss = *_baseLossInfo;
  // The kind is read from the loss itself, not from the tab; the price icon and DeleteRestoreItem
  // rely on it.
  _isLossExp = loss.LossExp > 0;
  _endTime = Helpers::GetRemainSecondByEndTime(loss.EndDate);
  if (_isLossExp) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_common", "icon_exp");
    _Exp->SetText(Helpers::DrawNumber(loss.LossExp));
  } else if (const auto row = TableManager::GetItem(loss.LossItemInfo.ItemIndex);
             loss.LossItemInfo.ItemIndex > 0 && row) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_item", row->IconImgName);
    _Exp->SetText(Helpers::GetItemName(row, loss.LossItemInfo.ItemLevel));
  }
  ShowPriceItem(_CostIcon, _isLossExp);
  _Cost->SetText(std::to_string(loss.RestoreCost));
  _RemainTime->SetText(std::to_string(loss.RemainSec));
}

void RestorationItemView::OnStart() {
  // Draws the time at once; the timer then repeats it each second on unscaled time, which a paused
  // or slowed game does not hold up.
  Tick();
  Every(
      this, 1, [this] { Tick(); }, TimeKind::Unscaled);
}

// The server removes a loss when it expires; until then the row stays, without a time.
void RestorationItemView::Tick() {
  if (!_baseLossInfo) return;
  const double remain = _endTime - Clock::UnscaledNow();
  // At exactly 0 a time is still drawn; below 0 the text is blank.
  _RemainTime->SetText(remain >= 0 ? Helpers::DrawRemainTime(remain) : "");
}

void RestorationItemView::OnClick_SelectBtn() {
  if (_baseLossInfo) RestorationUI::Instance()->SetSelectLossInfo(_baseLossInfo);
}

void RestorationUI::ConfigureExtraObservers() {
  const RestorationManager& losses = *RestorationManager::Instance();
  // Removals are followed whether or not the window is open: with the list empty, the search finds
  // no row.
  losses.LossExpDictionary().Removed.Subscribe(
      this, [this](int32_t, const Shared<LossInfo>& loss) { DeleteRestoreItem(*loss, true); });
  losses.LossItemDictionary().Removed.Subscribe(
      this, [this](int32_t, const Shared<LossInfo>& loss) { DeleteRestoreItem(*loss, false); });
  losses.LossExpDictionary().Added.Subscribe(this, [this](int32_t, const Shared<LossInfo>& loss) {
    // A closed window can skip the row, because ShowList reads the whole store at the next
    // opening; the same holds for a switch from the other tab.
    if (!Opened() || !_IsLossExp) return;
    AddRow(loss);
    RefreshCount();
  });
  losses.LossItemDictionary().Added.Subscribe(this, [this](int32_t, const Shared<LossInfo>& loss) {
    if (!Opened() || _IsLossExp) return;
    AddRow(loss);
    RefreshCount();
  });
  losses.ResetExpFreeCount.Subscribe(this, [this] { RefreshRestoreLabel(); });
  losses.ResetItemFreeCount.Subscribe(this, [this] { RefreshRestoreLabel(); });
  _ExpToggle->Changed.Subscribe(this, [this](bool on) {
    // Only the toggle that turns on builds a list, so the one that turns off does not build it
    // again.
    if (on) ShowList(true);
  });
  _ItemToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowList(false);
  });
}

void RestorationUI::OnOpened() {
  // Silently, or the toggles' own handlers would call ShowList besides the call below.
  _ExpToggle->SetOnSilently(true);
  _ItemToggle->SetOnSilently(false);
  ShowList(true);
}

void RestorationUI::ClearList() {
  // The list is emptied before the objects are destroyed, because SetSelectLossInfo below walks it
  // and would otherwise reach destroyed rows.
  _RestorationItemList.clear();
  _RestoreContents->Content().DestroyChildren();
  SetSelectLossInfo(nullptr);
}

void RestorationUI::ShowList(bool lossExp) {
  // Set first, since the count and label refreshes below read it.
  _IsLossExp = lossExp;
  ClearList();
  const RestorationManager& losses = *RestorationManager::Instance();
  for (const auto& loss : (lossExp ? losses.LossExpDictionary() : losses.LossItemDictionary()).Values()) {
    if ((loss->LossExp > 0) == lossExp) AddRow(loss);
  }
  RefreshCount();
  ShowPriceItem(_CostItemIcon, lossExp);
  RefreshRestoreLabel();
}

void RestorationUI::AddRow(const Shared<LossInfo>& lossInfo) {
  auto& row = Instantiate<RestorationItemView>("ui/character/restoration_row", &_RestoreContents->Content());
  row.SettingView(lossInfo);
  _RestorationItemList.emplace_back(&row);
}

// Only a row of the same kind goes: an experience loss and an item loss may share a sequence.
void RestorationUI::DeleteRestoreItem(const LossInfo& lossInfo, bool lossExp) {
  for (auto row = _RestorationItemList.rbegin(); row != _RestorationItemList.rend();) {
    const auto& loss = (*row)->BaseLossInfo();
    if (loss->LossSeq != lossInfo.LossSeq || (*row)->IsLossExp() != lossExp) {
      ++row;
      continue;
    }
    // Cleared while the row still exists, because SetSelectLossInfo visits every row in the list.
    if (_SelectLossInfo == loss) SetSelectLossInfo(nullptr);
    (*row)->Object().Destroy();
    // The walk runs from the back. base() of the next reverse iterator points at the current row;
    // erase returns the position behind it, and as a reverse iterator that is the row before. With
    // rows A, B and C and B erased, the walk goes on with A.
    row = decltype(row)(_RestorationItemList.erase(std::next(row).base()));
  }
  RefreshCount();
}

void RestorationUI::RefreshCount() {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto limit = _IsLossExp ? vars.PVPRestoration_Exp_MaxStorage : vars.PVPRestoration_Item_MaxStorage;
  _ListCnt->SetText(fmt::format("{}/{}", _RestorationItemList.size(), limit));
  _Empty->SetActive(_RestorationItemList.empty());
}

void RestorationUI::RefreshRestoreLabel() {
  const int32_t free = FreeCountOf(_IsLossExp).Get();
  _RestoreBtn->SetText(free < 1 ? ToLocales("Restoration_4") : ToLocales("Restoration_3", free));
}

void RestorationUI::SetSelectLossInfo(Shared<LossInfo> lossInfo) {
  _SelectLossInfo = std::move(lossInfo);
  _CostCnt->SetText(_SelectLossInfo ? Helpers::DrawNumber(_SelectLossInfo->RestoreCost) : "0");
  for (const auto& row : _RestorationItemList) {
    // Compared by sequence alone, which is enough because the list is filled from one store at a
    // time.
    row->OnSelected(_SelectLossInfo && row->BaseLossInfo()->LossSeq == _SelectLossInfo->LossSeq);
  }
  _RestoreBtn->SetInteractable(static_cast<bool>(_SelectLossInfo));
}

void RestorationUI::OnClick_RestoreBtn() {
  if (!_SelectLossInfo) return;
  const bool lossExp = _IsLossExp;
  const auto price = TableManager::GetItem(PriceItemOf(lossExp));
  const int64_t have = ItemManager::Instance()->GetItemCountByIndex(PriceItemOf(lossExp));
  // One free restore or more makes the price 0: a RestoreCost of 500 asks for 500 with none left
  // and for 0 with 2.
  const int64_t need = FreeCountOf(lossExp).Get() < 1 ? _SelectLossInfo->RestoreCost : 0;
  PopupController::Instance()->OnNeedResourceWindow(
      ToLocales(lossExp ? "Restoration_1" : "Restoration_2"), price ? price->IconImgName : "", need, have,
      [this, lossExp](bool yes) {
        // The selection is tested again, because the loss can be removed while the question is
        // open, which clears it.
        if (!yes || !_SelectLossInfo) return;
        lossExp ? ReqRestoreExp(*_SelectLossInfo) : ReqRestoreItem(*_SelectLossInfo);
      });
}

// The answers come as notices, and their handlers change the store.
void RestorationUI::ReqRestoreExp(const LossInfo& lossInfo) {
  Send(CTS_LOSS_EXP_RESTORE_REQT{.Seq = lossInfo.LossSeq});
}

void RestorationUI::ReqRestoreItem(const LossInfo& lossInfo) {
  Send(CTS_LOSS_ITEM_RESTORE_REQT{.Seq = lossInfo.LossSeq});
}

}  // namespace farland
