/*
 * Lists what deaths took from the character and sends the requests to restore it. The window shows
 * one kind of loss at a time, experience or items, and _IsLossExp says which; it decides the store
 * that is listed, the item that pays, the free count and the storage limit. A click on the restore
 * button opens a confirmation, and only a yes sends a request. Nothing is removed from the list
 * here: the list follows the store, which changes when the server's notices are handled. Each row
 * counts down its own remaining time once a second.
 */
#include "ui/features/character/view/restoration_ui.h"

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
#include "field/npc_taps.h"
#include "net/client/request.h"
#include "protocol/messages/death_loss.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/server_clock.h"
#include "rules/time_texts.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/framework/bind.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"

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
  // A positive LossExp marks an experience loss, and anything else is treated as an item loss.
  // ShowList sorts losses into tabs by the same test, so the two must stay alike.
  const bool lossExp = loss.LossExp > 0;
  _endTime = Helpers::GetRemainSecondByEndTime(loss.EndDate);
  if (lossExp) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_common", "icon_exp");
    // An item loss without an index or a table row leaves the icon and the name as they were.
    _Lost->SetText(Helpers::DrawNumber(loss.LossExp));
  } else if (const auto row = TableManager::GetItem(loss.LossItemInfo.ItemIndex);
             loss.LossItemInfo.ItemIndex > 0 && row) {
    VessaAddressableManager::SetImageSprite(_Icon, "atlas_item", row->IconImgName);
    _Lost->SetText(Helpers::GetItemName(row, loss.LossItemInfo.ItemLevel));
  }
  ShowPriceItem(_CostIcon, lossExp);
  _Cost->SetText(std::to_string(loss.RestoreCost));
  // Plain seconds, which stand only until the next Tick writes the formatted time over them.
  _RemainTime->SetText(std::to_string(loss.RemainSec));
}

void RestorationItemView::OnStart() {
  // Draws at once, as the timer's first run comes a second later. Unscaled time matches the clock
  // that Tick reads, so the countdown does not depend on the game's time scale.
  Tick();
  Every(
      this, 1, [this] { Tick(); }, TimeKind::Unscaled);
}

// The server removes a loss when it expires; until then the row stays, without a time.
void RestorationItemView::Tick() {
  // The row may start before SettingView has given it a loss.
  if (!_baseLossInfo) return;
  const double remain = _endTime - Clock::UnscaledNow();
  _RemainTime->SetText(remain >= 0 ? Helpers::DrawRemainTime(remain) : "");
}

void RestorationUI::ConfigureExtraObservers() {
  const RestorationManager& losses = *RestorationManager::Instance();
  TopMenuController::OfferRestoration(
      this, [] { return RestorationManager::Instance()->HasLoss(); }, [this] { ToggleOpen(); });
  losses.ResetExpFreeCount.Subscribe(this, [this] { RefreshRestoreLabel(); });
  losses.ResetItemFreeCount.Subscribe(this, [this] { RefreshRestoreLabel(); });
  // The limit is looked up when the text is made, not when it is bound, so one binding serves both
  // tabs: with 3 losses and a limit of 20 it reads "3/20".
  Bind(this, _ListCnt, _Losses.Listed(), [this](int count) {
    const TBL::FLM_Vars& vars = *TableManager::Vars();
    return fmt::format("{}/{}", count,
                       _IsLossExp ? vars.PVPRestoration_Exp_MaxStorage : vars.PVPRestoration_Item_MaxStorage);
  });
  Bind(this, _NoLosses, _Losses.Listed(), [](int count) { return count == 0; });
  _Losses.Selected.Subscribe(this, [this] { ShowSelection(); });
  // Switching tabs may change both toggles. Only the one that was turned on acts, so the list is
  // not built for the tab being left.
  _ExpToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowList(true);
  });
  _ItemToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowList(false);
  });
}

void RestorationUI::OnOpened() {
  // The toggles are set silently so that their handlers do not run; ShowList is then called
  // directly, which also fills the list when the experience tab was already on.
  _ExpToggle->SetOnSilently(true);
  _ItemToggle->SetOnSilently(false);
  ShowList(true);
}

// An experience loss and an item loss may share a sequence, so each tab lists its own kind of its own store.
void RestorationUI::ShowList(bool lossExp) {
  // Set before the list is filled, because the count's text reads it for the storage limit.
  _IsLossExp = lossExp;
  const RestorationManager& losses = *RestorationManager::Instance();
  _Losses.Show(lossExp ? losses.LossExpDictionary() : losses.LossItemDictionary(),
               [lossExp](const LossInfo& loss) { return (loss.LossExp > 0) == lossExp; });
  // A selection must not outlive its tab: the request is chosen by tab, so a loss left over from
  // the other one would be sent as the wrong kind.
  _Losses.Select(nullptr);
  ShowPriceItem(_CostItemIcon, lossExp);
  RefreshRestoreLabel();
}

// Runs when either free count changes, but reads only the one of the open tab. With 2 free
// restores left the label carries the 2; at 0 it switches to the text without a number.
void RestorationUI::RefreshRestoreLabel() {
  const int32_t free = FreeCountOf(_IsLossExp).Get();
  _RestoreBtn->SetText(free < 1 ? ToLocales("Restoration_4") : ToLocales("Restoration_3", free));
}

void RestorationUI::ShowSelection() {
  const Shared<LossInfo>& selected = _Losses.Selection();
  // This is the loss's own cost even while free restores remain; they are taken into account only
  // in the confirmation.
  _CostCnt->SetText(selected ? Helpers::DrawNumber(selected->RestoreCost) : "0");
  _RestoreBtn->SetInteractable(static_cast<bool>(selected));
}

void RestorationUI::OnClick_RestoreBtn() {
  const Shared<LossInfo> selected = _Losses.Selection();
  if (!selected) return;
  const bool lossExp = _IsLossExp;
  const auto price = TableManager::GetItem(PriceItemOf(lossExp));
  const int64_t have = ItemManager::Instance()->GetItemCountByIndex(PriceItemOf(lossExp));
  // A free restore needs nothing: a cost of 500 with 1 free left gives 0, and with none left 500.
  // Both amounts are only handed to the window; they are not compared here.
  const int64_t need = FreeCountOf(lossExp).Get() < 1 ? selected->RestoreCost : 0;
  PopupController::Instance()->OnNeedResourceWindow(ToLocales(lossExp ? "Restoration_1" : "Restoration_2"),
                                                    price ? price->IconImgName : "", need, have,
                                                    [this, lossExp](bool yes) {
                                                      // The answer comes later, and the loss may have
                                                      // expired or been restored in the meantime, so the
                                                      // selection is read again and a yes without one
                                                      // sends nothing.
                                                      const Shared<LossInfo> chosen = _Losses.Selection();
                                                      if (!yes || !chosen) return;
                                                      lossExp ? ReqRestoreExp(*chosen) : ReqRestoreItem(*chosen);
                                                    });
}

// The answers come as notices, and their handlers change the store.
void RestorationUI::ReqRestoreExp(const LossInfo& lossInfo) {
  // Only the sequence is sent. As an experience loss and an item loss may share one, it is the
  // message type that tells them apart.
  Send(CTS_LOSS_EXP_RESTORE_REQT{.Seq = lossInfo.LossSeq});
}

void RestorationUI::ReqRestoreItem(const LossInfo& lossInfo) {
  Send(CTS_LOSS_ITEM_RESTORE_REQT{.Seq = lossInfo.LossSeq});
}

// The tap toggles the window just as the top menu's entry does, so tapping again closes it.
FARLAND_NPC_TAP(UnitType_RestorationNpc, tap) {
  if (const auto restoration = RestorationUI::Instance()) restoration->ToggleOpen();
}

}  // namespace farland
