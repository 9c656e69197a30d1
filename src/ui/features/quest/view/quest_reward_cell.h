#pragma once

#include "engine/scene/component.h"
#include "ui/features/quest/state/quest_helper.h"

namespace farland {

// A cell of a quest's rewards (ui/quest/reward_cell): the reward icon that it holds shows the reward.
class QuestRewardCell : public Component {
 public:
  void SettingView(const QuestRewardShown& reward);
};

}  // namespace farland
