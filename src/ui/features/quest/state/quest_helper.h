#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/scene/geometry.h"
#include "engine/scene/ref.h"
#include "support/checked_ptr.h"

namespace farland {

class Unit2D;

// One entry of a quest's reward list: "item:level:count".
struct QuestRewardItem {
  int32_t itemIndex = 0;
  int32_t itemLevel = 0;
  int32_t count = 0;
};

// A reward of a quest as its cell shows it: experience by its picture, an item by its index.
struct QuestRewardShown {
  std::string Sprite;
  std::string Atlas;
  int64_t Amount = 0;
  int32_t ItemIndex = -1;  // -1 for a picture that is no item
};

// Rules that the quest screens share, and that other reward windows borrow.
class QuestHelper {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  // Whether the character's level allows the quest.
  static bool IsEnableIssueLevel(Checked<const QuestRow> questTable);
  static bool IsHaveReward(const QuestRow& quest);
  // Entries with fewer than three fields, or with a field that is no number, are passed over (the latter logged).
  static std::vector<QuestRewardItem> ParseRewardItems(const std::vector<std::string>& items);

  // The rewards that a talk's accept and advice windows show: experience, guild experience, then the items in the order
  // named, up to one without a row.
  static std::vector<QuestRewardShown> SettingRewardList(const QuestRow& quest);
  // The rewards of the quest window's detail: the same without guild experience.
  static std::vector<QuestRewardShown> DetailRewardList(const QuestRow& quest);
  // The rewards of a mission: experience, guild experience, then the items from the last named to the first, up to
  // one without a row.
  static std::vector<QuestRewardShown> RewardsFromLast(const QuestRow& quest);

  // True when the rewards do not fit in the bag, after telling the player so.
  static bool IsQuestRewardItemSlotFull(const std::vector<std::string>* items);
  static bool IsQuestRewardItemWeightFull(const std::vector<std::string>* items);

  // The story book's texts, by file name, in the language in use. A missing file is logged and passed over.
  static void LoadMainQuestDesDic();
  static const std::map<std::string, std::string, std::less<>>& GetMainQuestDesDic();
  static std::string GetLocaleFileName(std::string_view szFileName);

  // Where to walk to talk to the NPC of that unit row standing at `destPosition`; the zero vector for nowhere.
  static glm::vec3 CaluateQuestDestinationPos(int32_t unitIndex, glm::vec3 destPosition,
                                              Checked<const QuestRow> questTable);
  // The NPC that a travel for the quest talks to on arrival, within `reach` of the player: the quest's own NPC, never
  // a neighbour whose window would open instead. A quest that names none takes the first NPC that a quest ties to
  // the player.
  static Ref<Unit2D> ArrivalNpc(const QuestRow& quest, float reach);
  // Whether the quest's place lies on this map close enough to the player to be walked to for nothing rather than
  // travelled to.
  static bool IsWithinWalk(const QuestRow& quest);
};

}  // namespace farland
