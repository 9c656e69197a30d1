/*
 * Answers the questions that quest screens and quest requests ask about a table row: whether its
 * rewards exist and fit the bag, how to list them, and where its NPC can be reached. The reward
 * answers all rest on ParseRewardItems, so an entry it passes over is neither counted, weighed nor
 * shown. The position answers read the player's unit and give an empty result when there is none.
 * The one state kept here is the map of story texts, which is empty until LoadMainQuestDesDic has
 * run.
 */
#include "ui/features/quest/state/quest_helper.h"

#include "ui/features/quest/state/quest_manager.h"

#include "foundation/facts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/text.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/layout.h"
#include "net/client/network_client.h"
#include "rules/item_texts.h"
#include "solo/tiny_net_processor.h"
#include "support/log.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// A walk target that no ground allows gives up after this many steps towards the NPC.
constexpr int kMaxDestinationSteps = 64;
// A quest's place within this squared distance is walked to.
constexpr float kWalkReachSquared = 500.F;

// Built on first use. The transparent comparison lets callers look up by string view without
// making a string.
std::map<std::string, std::string, std::less<>>& MainQuestDes() {
  static std::map<std::string, std::string, std::less<>> texts;
  return texts;
}

// The flag is captured by value because the window may answer after this call has returned.
// BagFull is sent whatever the answer; without a popup controller, neither the line nor the signal
// goes out.
void TellBagFull(bool overweight) {
  if (const auto popups = PopupController::Instance()) {
    popups->OnYesWindow(true, TableManager::GetLocaleMessage("SystemMsgType_QuestInventoryFull"),
                        [overweight](bool) { QuestManager::Instance()->BagFull.Emit(overweight); });
  }
}

// The point at talk range from the NPC on the line towards the player, or the player's place within that range.
glm::vec3 TowardsPlayer(glm::vec3 npc, glm::vec3 player, float range, float distance) {
  // With range 2, a player 8 away gives 0.25, a point 2 from the NPC; a player 1 away is clamped
  // to 1, the player's own place. Distance 0 skips the division and gives the NPC's place.
  const float t = distance > 0 ? std::clamp(range / distance, 0.F, 1.F) : 0.F;
  return npc + (player - npc) * t;
}

}  // namespace

bool QuestHelper::IsEnableIssueLevel(Checked<const QuestRow> questTable) {
  return questTable && CharacterInfo::CurrentLevel() >= questTable->IssueLevel;
}

std::vector<QuestRewardItem> QuestHelper::ParseRewardItems(const std::vector<std::string>& items) {
  std::vector<QuestRewardItem> parsed;
  for (const std::string& entry : items) {
    // Fields after the third are ignored.
    std::string_view fields = entry;
    // Looks for the third colon and cuts there. In "101:1:5:9" the colons are found at 3, 5 and 7,
    // which leaves "101:1:5". An entry with only two colons ends the search at npos and is kept
    // whole.
    size_t colon = 0;
    for (int field = 0; field < 3 && colon != std::string_view::npos; ++field) {
      colon = fields.find(':', field == 0 ? 0 : colon + 1);
    }
    if (colon != std::string_view::npos) fields = fields.substr(0, colon);
    // Fewer than three fields is dropped without a word; three fields that do not parse are logged
    // below.
    if (std::ranges::count(fields, ':') < 2) continue;
    const std::optional<ItemEntry> item = ParseItemEntry(fields);
    if (!item) {
      LogWarning("A quest reward \"{}\" is not three numbers, and was passed over", entry);
      continue;
    }
    parsed.push_back({.itemIndex = static_cast<int32_t>(item->Index),
                      .itemLevel = item->Level,
                      .count = static_cast<int32_t>(item->Count)});
  }
  return parsed;
}

// Experience of either kind is enough; items count only if the item table knows at least one of
// them.
bool QuestHelper::IsHaveReward(const QuestRow& quest) {
  if (quest.RewardExp != 0 || quest.RewardGuildExp != 0) return true;
  return std::ranges::any_of(ParseRewardItems(quest.RewardItem), [](const QuestRewardItem& item) {
    return static_cast<bool>(TableManager::GetItem(item.itemIndex));
  });
}

// Returning true has already shown the player the popup. A null list or a missing bag counts as
// not full.
bool QuestHelper::IsQuestRewardItemSlotFull(const std::vector<std::string>* items) {
  const auto bag = ItemManager::Instance();
  if (!items || !bag) return false;
  int32_t need = 0;
  for (const QuestRewardItem& item : ParseRewardItems(*items)) {
    const auto row = TableManager::GetItem(item.itemIndex);
    // A new slot is needed for an item not held yet, and for equipment even when one is held. A
    // new potion, a held potion and a sword need 2 slots, so 2 free ones are enough.
    if (!bag->GetItemByIndex(item.itemIndex) || (row && row->ItemUseType == TBL::ItemUseType_Equip)) ++need;
  }
  if (bag->FreeSlots() >= need) return false;
  TellBagFull(false);
  return true;
}

bool QuestHelper::IsQuestRewardItemWeightFull(const std::vector<std::string>* items) {
  const auto bag = ItemManager::Instance();
  if (!items || !bag) return false;
  float add = 0;
  for (const QuestRewardItem& item : ParseRewardItems(*items)) {
    if (const auto row = TableManager::GetItem(item.itemIndex)) {
      // Multiplied in 64 bits because a 32-bit product could overflow: 50,000 times 50,000 is
      // 2,500,000,000, above the signed limit of 2,147,483,647.
      add += static_cast<float>(static_cast<int64_t>(row->Weight) * item.count);
    }
  }
  // The bag's answer is a share of its limit, and a result of exactly 1 already refuses the
  // reward.
  if (bag->PreCalculateWeight(add) < 1.F) return false;
  TellBagFull(true);
  return true;
}

void QuestHelper::LoadMainQuestDesDic() {
  auto& texts = MainQuestDes();
  // Emptied first so that loading again after a change of language leaves no old text behind. The
  // keys carry no locale, so lookups stay the same in each language.
  texts.clear();
  for (const auto& page : TBL::FLM_Quest::RootObject::root().QuestMainDes) {
    if (!FLM_Extentions::IsValidTableString(page.DesFile) || texts.contains(page.DesFile)) continue;
    std::string text = TableManager::LoadMainQuestDesTable(GetLocaleFileName(page.DesFile), true);
    if (text.empty()) {
      LogWarning("The story page {} has no text in this language", page.DesFile);
      continue;
    }
    texts.emplace(page.DesFile, std::move(text));
  }
}

namespace {

std::vector<QuestRewardShown> RewardsInOrder(const QuestHelper::QuestRow& quest, bool guildExp) {
  std::vector<QuestRewardShown> rewards;
  if (quest.RewardExp != 0) rewards.push_back({"icon_exp", "atlas_common", quest.RewardExp});
  if (guildExp && quest.RewardGuildExp != 0) {
    rewards.push_back({"icon_exp_guild", "atlas_common", quest.RewardGuildExp});
  }
  for (const QuestRewardItem& reward : QuestHelper::ParseRewardItems(quest.RewardItem)) {
    const auto item = TableManager::GetItem(reward.itemIndex);
    // The first item missing from the table ends the list. If the second of three is unknown, only
    // the first is shown here, and only the third in RewardsFromLast.
    if (!item) break;
    rewards.push_back({item->IconImgName, "atlas_item", reward.count, reward.itemIndex});
  }
  return rewards;
}

}  // namespace

std::vector<QuestRewardShown> QuestHelper::SettingRewardList(const QuestRow& quest) {
  return RewardsInOrder(quest, true);
}

// Differs from SettingRewardList only in leaving out the guild experience.
std::vector<QuestRewardShown> QuestHelper::DetailRewardList(const QuestRow& quest) {
  return RewardsInOrder(quest, false);
}

std::vector<QuestRewardShown> QuestHelper::RewardsFromLast(const QuestRow& quest) {
  std::vector<QuestRewardShown> rewards;
  if (quest.RewardExp != 0) rewards.push_back({"icon_exp", "atlas_common", quest.RewardExp});
  if (quest.RewardGuildExp != 0) rewards.push_back({"icon_exp_guild", "atlas_common", quest.RewardGuildExp});
  const std::vector<QuestRewardItem> items = ParseRewardItems(quest.RewardItem);
  // Only the items are reversed; the experience lines still come first.
  for (auto reward = items.rbegin(); reward != items.rend(); ++reward) {
    const auto item = TableManager::GetItem(reward->itemIndex);
    if (!item) break;
    rewards.push_back({item->IconImgName, "atlas_item", reward->count, reward->itemIndex});
  }
  return rewards;
}

const std::map<std::string, std::string, std::less<>>& QuestHelper::GetMainQuestDesDic() { return MainQuestDes(); }

// With the locale "en", "page1" becomes "page1_en".
std::string QuestHelper::GetLocaleFileName(std::string_view szFileName) {
  return std::string(szFileName) + "_" + Localization::GetCurrentLocale();
}

// An empty vector means that no destination was found, so callers must check for it before
// walking. A shop NPC's position is given back as it is, without a look at the ground.
glm::vec3 QuestHelper::CaluateQuestDestinationPos(int32_t unitIndex, glm::vec3 destPosition,
                                                  Checked<const QuestRow> questTable) {
  const auto me = EntityManager::MyUnit();
  const auto unit = TableManager::GetUnit(unitIndex);
  if (!questTable || !me || !unit) return {};
  if (unit->UnitType == TBL::UnitType_ShopNpc) return destPosition;
  const float range = unit->NpcTalkRange;
  float distance = glm::distance(destPosition, me->Position());
  // Adding to the distance moves the point, not the player: with range 2 and distance 4 the factor
  // goes 0.5, 0.4, 0.33, each step nearer the NPC. Within range the factor stays at 1 until the
  // distance outgrows the range.
  for (int step = 0; step < kMaxDestinationSteps; ++step, distance += 1) {
    const glm::vec3 candidate = TowardsPlayer(destPosition, me->Position(), range, distance);
    const GridNode* node = Navigation::Nearest(candidate);
    if (!node) return {};
    if (node->Walkable()) return candidate;
  }
  return {};
}

bool QuestHelper::IsWithinWalk(const QuestRow& quest) {
  const auto teleport = TableManager::GetTeleport(quest.TeleportTypeValue);
  const auto me = EntityManager::MyUnit();
  // The test for a negative map comes before the cast below, which would turn -1 into 4294967295.
  const int32_t map = NetworkClient::Instance()->MapIndex;
  if (!teleport || !me || teleport->Point.empty() || map < 0 || teleport->StageIndex != static_cast<uint32_t>(map)) {
    return false;
  }
  const std::optional<Vec3> point = solo::ParsePoint(teleport->Point.front());
  if (!point) return false;
  // Comparing squares avoids a root; 500 is a reach of about 22.4 units, with height counted as
  // well.
  const Vec3 apart = me->Position() - *point;
  return glm::dot(apart, apart) <= kWalkReachSquared;
}

Ref<Unit2D> QuestHelper::ArrivalNpc(const QuestRow& quest, float reach) {
  const auto me = EntityManager::MyUnit();
  const auto entities = EntityManager::Instance();
  if (!me || !entities) return nullptr;
  // A row that names no unit takes whichever NPC the entity manager finds for a quest talk within
  // reach.
  if (quest.UnitIndex == 0) return entities->FindQuestConversation(*me, false, reach);
  const Ref<Unit2D> npc = entities->GetEntityByUnitIndex(static_cast<int32_t>(quest.UnitIndex));
  // The limit is exclusive: with a reach of 3, an NPC at 2.9 is given and one at exactly 3 is not.
  if (!npc || npc->IsDeath() || glm::distance(npc->Position(), me->Position()) >= reach) return nullptr;
  return npc;
}

}  // namespace farland
