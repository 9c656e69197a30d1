/*
 * Prices a quest teleport, puts the question in the resource popup and, on a yes, asks the field
 * to move. OfferQuestTeleport is AskQuestTeleportPrice with the move request placed before the
 * caller's own step. The result tells only whether the question was put, not how it was answered.
 */
#include "ui/features/quest/view/quest_teleport.h"

#include <string>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "ui/framework/popup_controller.h"

namespace farland {

bool AskQuestTeleportPrice(uint32_t teleportIndex, std::function<void()> accepted) {
  const auto teleport = TableManager::GetTeleport(teleportIndex);
  const auto popups = PopupController::Instance();
  if (!teleport || !popups) return false;
  // Item index 0 stands for money: the price item becomes SellItem_RewardZenId and the fixed
  // sprite stays. Another index takes its own icon, if its row exists.
  const bool paysInMoney = teleport->ItemIndex == 0;
  const int32_t priceItem =
      static_cast<int32_t>(paysInMoney ? TableManager::Vars()->SellItem_RewardZenId : teleport->ItemIndex);
  std::string sprite = "item_40101";
  if (const auto row = TableManager::GetItem(priceItem); row && !paysInMoney) sprite = row->IconImgName;
  const auto items = ItemManager::Instance();
  const auto held = items ? items->GetItemByIndex(priceItem) : nullptr;
  popups->OnNeedResourceWindow(ToLocales("Quest_Teleport"), sprite, teleport->ItemCost, held ? held->ItemAmount : 0,
                               [accepted = std::move(accepted)](bool yes) {
                                 if (yes && accepted) accepted();
                               });
  return true;
}

bool OfferQuestTeleport(uint32_t teleportIndex, std::function<void()> accepted) {
  return AskQuestTeleportPrice(teleportIndex, [teleportIndex, accepted = std::move(accepted)] {
    // With no battle the move is skipped, but accepted still runs.
    if (const auto battle = Battle::Instance()) battle->ReqMoveServer(static_cast<int32_t>(teleportIndex), false);
    if (accepted) accepted();
  });
}

}  // namespace farland
