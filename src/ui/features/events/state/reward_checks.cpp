/*
 * Tests rewards against the bag and the boost limit before a claim, and passes what a claim
 * brought to the reward display. FailedCheck stops at the first failing test and returns its
 * message key. In a claim-all run, ShowOrGather collects one claim after another until
 * ShowGathered shows them together.
 */
#include "ui/features/events/state/reward_checks.h"

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "support/strings.h"
#include "ui/framework/reward_displayer.h"

namespace farland::event_rewards {

// The caller's order decides which message the player sees when several tests would fail. With no
// item manager there is nothing to test against, and the result is empty, as if everything fitted.
std::string_view FailedCheck(std::span<const ReceiveItemInfo> rewards, std::initializer_list<Check> order) {
  const auto items = ItemManager::Instance();
  if (!items) return {};
  for (const Check check : order) {
    switch (check) {
      case Check::Booster:
        if (!items->IsCanGetRewards_Booster(rewards)) return "SystemMsg_BoosterOver";
        break;
      case Check::Weight:
        if (!items->IsCanGetRewards_Weight(rewards)) return "eFailure_Inven_WeightLimit";
        break;
      case Check::Slots:
        if (!items->IsCanGetRewards_SlotCount(rewards)) return "SystemMsg_InventoryMail";
        break;
    }
  }
  return {};
}

bool IsWithinBoostCap(const std::vector<std::string>& entries) {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  const auto me = CharacterInfo::Instance();
  const int64_t boost = me ? me->CharInfo.Boost.Get() : 0;
  for (const std::string& entry : entries) {
    const auto parts = Split(entry, ':');
    if (parts.size() < 3) continue;
    const auto index = ParseNumber<int64_t>(parts[0]).value_or(0);
    const auto count = ParseNumber<int64_t>(parts[2]).value_or(0);
    if (!TableManager::GetItem(index) || index != vars.ImmediatelyBoost_ItemIndex) continue;
    // Reaching the limit exactly is allowed: with a limit of 100 and 80 held, an entry of 20
    // passes and one of 21 fails.
    if (vars.ExpBoost_MaxCnt < count + boost) return false;
  }
  return true;
}

void ShowOrGather(const std::vector<ReceiveItemInfo>& received, bool gathering) {
  const auto display = RewardDisplayer::Instance();
  if (!display) return;
  if (gathering) {
    display->AddReceiveItemList(received);
  } else if (!received.empty()) {
    display->CallRewardDisplayerList(received);
  }
}

void ShowGathered() {
  if (const auto display = RewardDisplayer::Instance()) display->CallRewardDisplayerList();
}

}  // namespace farland::event_rewards
