/*
 * Measures how full the bag is, by weight and by slots, and tells whether more would fit.
 * CalculateWeight stores the load in WeightRatio, and WeightPercent and ChangeWeightNotice read
 * that stored value, so it has to be recalculated before they reflect a change. The reward checks
 * read the current state instead. Each tests one limit for the whole batch and none calls another,
 * so a caller that needs every limit kept must ask all three.
 */
#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "foundation/safe_player_prefs.h"
#include "ui/features/items/inventory.h"
#include "ui/features/options/option_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

float Capacity() { return static_cast<float>(CharacterInfo::Instance()->GetAbility(TBL::AbilityType_Weight)); }

bool IsImmediateBoost(const ReceiveItemInfo& reward) {
  return std::cmp_equal(reward.ItemIndex, TableManager::Vars()->ImmediatelyBoost_ItemIndex);
}

// Once for each account and character.
void ShowWeightGuide() {
  const std::string key = FormatText("{0}.WeightLimitGuide", SafePlayerPrefs::GetString("SelectServerUI.UserID") + "_" +
                                                                 UserInfo::Instance()->SelectCharName);
  if (SafePlayerPrefs::GetInt(key) != 0) return;
  // TODO(mission): show TutorialUI's picture guide 1000009.
  SafePlayerPrefs::SetInt(key, 1);
}

}  // namespace

void Inventory::CalculateWeight() {
  if (_Init) WeightRatio.Set(PreCalculateWeight(0));
}

// With 900 carried, 100 added and a capacity of 2000 the result is 0.5. A capacity of zero or less
// gives 0 instead of dividing by it.
float Inventory::PreCalculateWeight(float addWeight) const {
  const float capacity = Capacity();
  return capacity > 0 ? (static_cast<float>(GetItemWeight()) + addWeight) / capacity : 0;
}

float Inventory::GetRemainWeight() const { return Capacity() - static_cast<float>(GetItemWeight()); }

int Inventory::WeightPercent() const {
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined. The fraction is dropped, so 79.9 counts as 79.
  return static_cast<int>(std::clamp(static_cast<double>(WeightRatio.Get()) * 100, 0.0, 1e9));
}

void Inventory::ChangeWeightNotice() {
  if (!UserInfo::Instance()->IsCharacterLoadDone) return;
  if (const auto options = OptionManager::Instance()) options->CheckNotice_WeightRate(WeightRatio.Get() * 100, true);

  const auto announce = [this](int32_t threshold, const char* key) {
    // Stores the new threshold and compares the old one in a single step, so repeated calls within
    // one band show the message once.
    if (std::exchange(lastWeightState, threshold) != threshold) ShowMessage(key);
  };
  const auto heavy = static_cast<int32_t>(TableManager::Vars()->DeBuff_Weight_Lv1_Per);
  const auto overloaded = static_cast<int32_t>(TableManager::Vars()->DeBuff_Weight_Lv2_Per);
  // The higher threshold is tested first, since an overloaded bag passes the lower one as well.
  if (WeightPercent() >= overloaded) {
    announce(overloaded, "SystemMsgType_DisableAtk");
  } else if (WeightPercent() >= heavy) {
    ShowWeightGuide();
    announce(heavy, "SystemMsgType_DisableRecovery");
  }
}

int32_t Inventory::FreeSlots() const { return MaxSlot.Get() - ItemManager::Instance()->ItemCount().Get(); }

bool Inventory::IsEnablePickItem(int32_t itemIndex) const {
  if (FreeSlots() > 0) return true;
  const auto row = TableManager::GetItem(itemIndex);
  // With no slot free, an item can only join a stack already held. Equipment is refused because it
  // does not stack, and so is an item without a table row.
  return row && row->ItemUseType != TBL::ItemUseType_Equip && ItemManager::Instance()->GetItemByIndex(itemIndex);
}

// With two slots free, two swords and a potion already held need two slots and fit. An unknown
// item counts as needing a slot, while hidden items and immediate boosts need none. A new item
// listed twice counts twice.
bool Inventory::IsCanGetRewards_SlotCount(std::span<const ReceiveItemInfo> rewards) const {
  const auto needsSlot = [this](const ReceiveItemInfo& reward) {
    const auto row = TableManager::GetItem(reward.ItemIndex);
    if (!row) return true;
    if (!row->IsViewInventory || IsImmediateBoost(reward)) return false;
    return row->ItemUseType == TBL::ItemUseType_Equip ||
           std::ranges::none_of(ItemSlots, [&](const auto& slot) { return slot->ItemIndex == reward.ItemIndex; });
  };
  return FreeSlots() >= std::ranges::count_if(rewards, needsSlot);
}

bool Inventory::IsCanGetRewards_Weight(std::span<const ReceiveItemInfo> rewards) const {
  int64_t total = 0;
  for (const ReceiveItemInfo& reward : rewards) {
    if (const auto row = TableManager::GetItem(reward.ItemIndex)) total += row->Weight * reward.ItemCount;
  }
  // Rewards that weigh nothing pass even when the bag is already over capacity and the remainder
  // is negative. Items without a row add no weight.
  return total <= 0 || GetRemainWeight() >= static_cast<float>(total);
}

bool Inventory::IsCanGetRewards_Booster(std::span<const ReceiveItemInfo> rewards) const {
  // The sum starts from the boost already held, so the limit covers old and new together; reaching
  // it exactly still passes.
  int64_t total = CharacterInfo::Instance()->CharInfo.Boost.Get();
  for (const ReceiveItemInfo& reward : rewards) total += IsImmediateBoost(reward) ? reward.ItemCount : 0;
  return std::cmp_less_equal(total, TableManager::Vars()->ExpBoost_MaxCnt);
}

}  // namespace farland
