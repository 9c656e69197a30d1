// What a death takes, and buying it back.

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "field/death_facts.h"
#include "foundation/facts.h"
#include "net/dispatch/register.h"
#include "net/dispatch/skipped.h"
#include "protocol/messages/death_loss.h"
#include "protocol/messages/login_info.h"
#include "rules/server_clock.h"
#include "ui/features/character/state/restoration_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/map/battle_scene_controller.h"

namespace farland {
namespace {

// The item part is filled with -1 so that an exp loss cannot pass for one that names a real item.
Shared<LossInfo> LossOf(const LossExpInfo& entry) {
  return Share(LossInfo{.LossSeq = entry.Seq(),
                        .RemainSec = entry.RemainSec(),
                        .LossExp = entry.LossExp(),
                        .RestoreCost = entry.RestoreCost(),
                        .LossItemInfo = {.ItemSeq = -1, .ItemIndex = -1},
                        .EndDate = Helpers::GetEndDateByAddSecond(static_cast<double>(entry.RemainSec()))});
}

// Empty for an item that the tables lack.
Shared<LossInfo> LossOf(const LossItemInfo& entry) {
  const auto item = entry.LossItem();
  // A missing item is looked up as -1, so it takes the same path as an unknown one, and `item` is
  // known to be set where it is read further down.
  const auto row = KnownRow(TableManager::GetItem, "item", item ? item->ItemIndex() : -1);
  if (!row) return nullptr;
  return Share(LossInfo{.LossSeq = entry.Seq(),
                        .RemainSec = entry.RemainSec(),
                        .RestoreCost = static_cast<int32_t>(row->RestorationCost),
                        .LossItemInfo = ItemInfoOf(*item),
                        .EndDate = Helpers::GetEndDateByAddSecond(static_cast<double>(entry.RemainSec()))});
}

// Never below 0.
void ChangeExp(int64_t change) {
  // The exp is unsigned, so a loss must be capped before it is subtracted, or it would wrap to a
  // huge number. For a change of -300, `amount` wraps and `-amount` turns it back into 300: 1000
  // exp becomes 700, while 200 exp becomes 0.
  Observable<uint64_t>& exp = CharacterInfo::Instance()->CharInfo.CharExp;
  const auto amount = static_cast<uint64_t>(change);
  exp.Set(change < 0 ? exp.Get() - std::min(exp.Get(), -amount) : exp.Get() + amount);
}

LossInfo TakeExp(const STC_DEATH_LOSS_INFO_NTF& packet) {
  // A death without an exp loss gives an empty LossInfo and leaves both the exp and the
  // restoration list alone.
  if (!packet.LossExp()) return {};
  const auto loss = LossOf(*packet.LossExp());
  ChangeExp(-loss->LossExp);
  RestorationManager::Instance()->AddExpLossInfo(loss);
  return *loss;
}

std::vector<LossInfo> TakeItems(const STC_DEATH_LOSS_INFO_NTF& packet) {
  std::vector<LossInfo> losses;
  for (const auto& entry : packet.LossItem()) {
    const auto loss = LossOf(entry);
    if (!loss) continue;
    // The list for the death window's facts takes every converted loss, including those that
    // cannot be bought back.
    losses.push_back(*loss);
    // An item dropped into the world is gone for good, and one without a positive sequence number
    // has no entry to ask for, so neither is offered for restoration. Both still leave the
    // inventory below.
    if (!packet.LossItemWorldDropFlag() && loss->LossSeq > 0) RestorationManager::Instance()->AddItemLossInfo(loss);
    ItemManager::Instance()->Delete(loss->LossItemInfo.ItemSeq);
  }
  return losses;
}

// Both kinds of answer, granted and refused, come through here, so the cost window does not stay
// open behind a finished request.
void CloseCostWindow() {
  if (const auto popups = PopupController::Instance()) popups->OffNeedResourceWindow();
}

}  // namespace

// Entries are merged by sequence number: one that is already held is overwritten, and those that
// the packet does not name stay.
FARLAND_HANDLER(STC_LOSS_EXP_LIST_NTF, packet) {
  for (const auto& entry : packet.LossExpList()) RestorationManager::Instance()->AddExpLossInfo(LossOf(entry));
}

// Unlike a fresh death, this only records the losses: the inventory is not touched, and the
// sequence number is not tested.
FARLAND_HANDLER(STC_LOSS_ITEM_LIST_NTF, packet) {
  for (const auto& entry : packet.LossItemList()) {
    if (const auto loss = LossOf(entry)) RestorationManager::Instance()->AddItemLossInfo(loss);
  }
}

FARLAND_HANDLER(STC_DEATH_LOSS_INFO_NTF, packet) {
  PlayerDeathTold death{.KillerUserName = packet.PlayerAttackerNick(),
                        .KillerEntityId = packet.AttackerEntityID(),
                        .MonsterIndex = packet.MonsterattackerIndex()};
  // Only a player taunts.
  if (death.MonsterIndex < 1) {
    death.KillEmoticon = packet.KillEmoticon();
    death.KillMessage = packet.KillMessage();
  }
  // Both losses are applied before Publish, because the published fact carries what these two
  // calls return.
  death.LossExp = TakeExp(packet);
  death.LossItems = TakeItems(packet);
  Publish(death);
  CharacterInfo::Instance()->CharInfo.CharHp.Set(0);
  // In a prison scene the losses and the zero health above still count; only the death effect and
  // its window are left out.
  if (const auto scene = BattleSceneController::Instance(); scene && scene->IsPrison.Get()) return;
  PopupController& popups = *PopupController::Instance();
  popups.DeathEffectIng = true;
  popups.OpenDeathWindow(true);
}

FARLAND_HANDLER(STC_LOSS_EXP_DELETE_NTF, packet) { RestorationManager::Instance()->DeleteExpLossInfo(packet.Seq()); }

FARLAND_HANDLER(STC_LOSS_ITEM_DELETE_NTF, packet) {
  for (const int32_t seq : packet.Seq()) RestorationManager::Instance()->DeleteItemLossInfo(seq);
}

FARLAND_HANDLER(STC_LOSS_ITEM_RESTORE_ACK, packet) {
  // Taken first, so that an answer that lacks one changes nothing.
  const ServerItemInfo& restored = *packet.RestoreItem();
  const UpdateItemInfo& price = *packet.UseItem();
  ItemManager& items = *ItemManager::Instance();

  // The count is the server's new total, so it is set and not reduced by one here.
  RestorationManager::Instance()->ResetItemFreeCount.Set(packet.ResetFreeCount());
  items.Apply(restored);
  items.Apply(price, ItemAnswer::Update);
  // Once the entry is gone, HasLoss no longer counts it and it cannot be offered a second time.
  RestorationManager::Instance()->DeleteItemLossInfo(packet.Seq());
  CloseCostWindow();
}

FARLAND_HANDLER(STC_LOSS_EXP_RESTORE_ACK, packet) {
  const UpdateItemInfo& price = *packet.UseItem();
  ItemManager& items = *ItemManager::Instance();

  RestorationManager::Instance()->ResetExpFreeCount.Set(packet.ResetFreeCount());
  // The exp given back is the amount in the answer, not the LossExp stored with the entry, so the
  // two need not match.
  ChangeExp(packet.RestoreAddExp());
  items.Apply(price, ItemAnswer::Update);
  RestorationManager::Instance()->DeleteExpLossInfo(packet.Seq());
  CloseCostWindow();
}

// The loss entry and the free count stay as they were, so the player can ask again after a
// refusal.
FARLAND_HANDLER(STC_LOSS_ITEM_RESTORE_NAK, packet) {
  CloseCostWindow();
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(STC_LOSS_EXP_RESTORE_NAK, packet) {
  CloseCostWindow();
  ShowRefusal(packet.Code());
}

FARLAND_HANDLER(STC_LOSS_RESTORE_FREE_RESET_NTF, packet) {
  RestorationManager::Instance()->ResetExpFreeCount.Set(packet.ResetExpFreeCount());
  RestorationManager::Instance()->ResetItemFreeCount.Set(packet.ResetItemFreeCount());
}

// This marks the death effect as running without opening the death window, which only the player's
// own death notice does.
FARLAND_HANDLER(STC_PVP_TAUNT_SECTOR_BRC, packet) {
  PopupController::Instance()->DeathEffectIng = true;
  Battle::Instance()->DieTaunt(packet.DeathEntityID(), packet.KillGraveStoneTauntEmoticon());
}

}  // namespace farland
