#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "support/checked_ptr.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A quest that an NPC offers, and whether it is still locked.
struct QuestOffer {
  const TBL::FLM_Quest::Quest* Quest = nullptr;
  bool Locked = false;
};

// One quest that an NPC offers, or shows locked with the reason a tap tells.
class SelectQuestSlot : public Component {
 public:
  void SettingView(const QuestOffer& offer);
  bool IsLocked() const { return _isLock; }
  const std::string& WarningMessage() const { return _warningMessage; }

 private:
  void OnClick_BGBtn();

  Checked<const TBL::FLM_Quest::Quest> _questTable;
  bool _isLock = false;
  std::string _warningMessage;
  std::string _key;
  Control<Button> _BGBtn{this, "BGBtn", &SelectQuestSlot::OnClick_BGBtn};
  Control<Image> _QuestMark{this, "QuestMark"};
  Control<Text> _Text{this, "Text"};
};

// The choice of an NPC's quests, inside the talk's greeting panel.
class SelectQuestUI : public Component {
 public:
  void Open(const std::vector<int32_t>& questList, const std::vector<int32_t>& lockquestList);
  void Close() { Object().SetActive(false); }
  int SlotCount() const { return _Slots.Count(); }

 private:
  void OnClick_CloseSelectBtn();

  BoundList<SelectQuestSlot> _Slots{this, "SelectContent", "ui/quest/select_slot"};
  Control<Button> _CloseSelectBtn{this, "CloseSelectBtn", &SelectQuestUI::OnClick_CloseSelectBtn};
};

}  // namespace farland
