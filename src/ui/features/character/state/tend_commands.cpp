/*
 * Sends the tend requests and writes each answer into UserInfo, the inventory and the character
 * data. Requests are tied to the UserInfo store, not to the window that asked, and `owner` is
 * tested just before a window callback runs. A level-up also sets a hold flag, which every outcome
 * has to release.
 */
#include "ui/features/character/state/tend_commands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/table_manager.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "net/client/request.h"
#include "protocol/messages/growth.h"

namespace farland::tend {
namespace {

using TendRow = TBL::FLM_TendAbility::TendAbility;

constexpr double kPowerHoldSeconds = 1;

struct PowerHold {
  bool held = false;
};

void HoldBattlePower(bool value) { EngineLocal<PowerHold>().held = value; }

bool IsAwakenRow(const TendRow& row) {
  return row.TendGroupType >= TBL::TendGroupType_Awaken1 && row.TendGroupType <= TBL::TendGroupType_Awaken8;
}

// The learned level of a group replaces the one before it.
void Learn(const TendRow& row) {
  auto& learned = UserInfo::Instance()->TendTreeList;
  // Without this, the group would have two entries, and a search that stops at the first, as
  // LearnedLevel does, would go on finding the old level. The sign test comes before the cast
  // because -1 would otherwise turn into 4294967295.
  std::erase_if(learned, [&](const TendTreeInfo& each) {
    return each.tendAbilityGroup >= 0 && static_cast<uint32_t>(each.tendAbilityGroup) == row.Group;
  });
  learned.push_back({.tendAbilityIndex = static_cast<int32_t>(row.Index),
                     .tendAbilityGroup = static_cast<int32_t>(row.Group),
                     .tendAbilityLevel = static_cast<int8_t>(row.AbilityLevel)});
}

}  // namespace

bool HoldsBattlePower() { return EngineLocal<PowerHold>().held; }

void ReqLevelUp(int32_t nextIndex, LevelUpCost cost, Owner owner, Shown<STC_TEND_ABILITY_UP_ACK> callbacks) {
  const Ref<UserInfo> store = UserInfo::Instance();
  HoldBattlePower(true);
  // The three outcome handlers each need the callbacks, so they share one copy.
  auto shown = std::make_shared<Shown<STC_TEND_ABILITY_UP_ACK>>(std::move(callbacks));
  Request(store, CTS_TEND_ABILITY_UP_REQT{.TendAbilityIndex = nextIndex,
                                          .NeedItemSeq1 = cost.baseItemSeq,
                                          .NeedItemSeq2 = cost.secondItemSeq,
                                          .Percent100ItemSeq = cost.rateItemSeq})
      .OnNak([owner, shown](ErrorCode code) {
        // No result will be shown, so the hold ends at once instead of after the delay.
        HoldBattlePower(false);
        if (owner && shown->refused) return shown->refused(code);
        ShowRefusal(code);
      })
      .OnError([owner, shown] {
        HoldBattlePower(false);
        if (owner && shown->failed) shown->failed();
      })
      .OnAck([store, owner, shown](const STC_TEND_ABILITY_UP_ACK& ack) {
        // The timer belongs to the store, so closing the window during this second does not leave
        // the battle power held.
        After(store, kPowerHoldSeconds, [] { HoldBattlePower(false); });
        ItemManager& items = *ItemManager::Instance();
        // The costs are applied before success is decided, as a failed attempt spends them too.
        for (const auto& used : ack.UseItem()) items.Apply(used, ItemAnswer::Update);
        // Index 0 skips the lookup and leaves `row` null: nothing is learned, but the window still
        // gets its callback.
        const auto row =
            ack.TendAbilityIndex() != 0 ? TableManager::GetTendAbilityByIndex(ack.TendAbilityIndex()) : nullptr;
        if (row) Learn(*row);
        // The callback runs after Learn, so a window that reads the learned nodes here already
        // sees the new level.
        if (owner && shown->shown) shown->shown(ack);
        if (row) CharacterInfo::Instance()->SetTendTreeAblilityData();
      });
}

void ReqAwaken(int8_t awakenType, Owner owner, std::function<void()> shown) {
  Request(UserInfo::Instance(), CTS_TEND_ABILITY_AWAKEN_REQT{.Awaken = awakenType})
      .OnAck([owner = std::move(owner), shown = std::move(shown)](const STC_TEND_ABILITY_AWAKEN_ACK& ack) {
        // The stored value is the one that the server answered with, not the one requested.
        UserInfo::Instance()->TendAwaken = ack.Awaken();
        if (owner) shown();
      });
}

void ReqResetAwaken(Owner owner, std::function<void()> shown) {
  Request(UserInfo::Instance(), CTS_TEND_ABILITY_AWAKEN_RESET_REQT{})
      .OnAck([owner = std::move(owner), shown = std::move(shown)](const STC_TEND_ABILITY_AWAKEN_RESET_ACK& ack) {
        UserInfo& user = *UserInfo::Instance();
        user.TendAwaken = 0;
        if (const auto used = ack.UseItem()) ItemManager::Instance()->Apply(*used, ItemAnswer::Update);
        // A learned node whose row is not in the table cannot be told to be an awaken node, so it
        // is kept.
        std::erase_if(user.TendTreeList, [](const TendTreeInfo& learned) {
          const auto row = TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex);
          return row && IsAwakenRow(*row);
        });
        if (owner) shown();
        CharacterInfo::Instance()->SetTendTreeAblilityData();
      });
}

void ReqEatTend(bool eat, Owner owner, std::function<void()> shown) {
  Request(UserInfo::Instance(), CTS_TEND_EAT_SET_REQT{.TendEatFlag = eat})
      .OnAck([owner = std::move(owner), shown = std::move(shown)](const STC_TEND_EAT_SET_ACK& ack) {
        UserInfo::Instance()->IsEatTend = ack.TendEatFlag();
        if (owner) shown();
      });
}

}  // namespace farland::tend
