#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/features/quest/state/quest_tracker_entries.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"

namespace farland {

class Unit2D;
struct QuestInfo;

// One quest of the tracker's list.
class QuestHelperSlot : public Component {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  void SettingView(const Shared<TrackedQuest>& entry);
  // The walk icon of a travel under way from this entry.
  void ShowTravel(bool on) { _effect_questplay->SetActive(on); }

  const Shared<QuestInfo>& Info() const { return _Entry->Info; }
  Checked<const QuestRow> Row() const { return _Entry->Row; }

 private:
  void OnClick_SlotBtn();
  void OnClick_MoveBtn();
  void MoveWalk(uint32_t questIndex);
  void MoveTeleport(bool isTeleportMove);
  void OnEnable() override { _effect_quest_done.Clear(); }

  Shared<TrackedQuest> _Entry;

  Control<Text> _Title{this, "Title"};
  Control<Text> _Desc{this, "Desc"};
  Control<Text> _CountText{this, "CountText"};
  Control<Button> _SlotBtn{this, "SlotBtn", &QuestHelperSlot::OnClick_SlotBtn};
  Control<Button> _MoveBtn{this, "MoveBtn", &QuestHelperSlot::OnClick_MoveBtn};
  Control<SceneObject> _effect_ui_quest_done{this, "QuestDone"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
  Control<SceneObject> _effect_questplay{this, "QuestPlay"};
  // The flash of a goal met while the entry shows.
  SlotEffect _effect_quest_done;
};

// The quest tracker on the left of the field: the main quest on its own line, and the other quests under it. A tap
// moves the quest on: travel, its end talk, or the next quest.
class QuestHelperUI : public SingletonClassWithoutDontDestroy<QuestHelperUI> {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;

  void OnUI(bool value) { _Base->SetActive(value); }
  void Init();
  void SettingData(const QuestRow& questTable, Shared<QuestInfo> questInfo, bool isFirst);
  void CheckQuestMoving(const QuestRow& questTable, bool isTeleportMove);
  void UpdateReceiveSubQuest(std::optional<std::vector<int32_t>> unitData);
  void TurnOnQuestPlayEffect();
  void TurnOffQuestPlayEffect();
  // A travel is under way from that entry: its walk icon alone shows.
  void ShowTravel(const Shared<TrackedQuest>& entry);
  // Near the end of a quest walk: the talk of the walked quest starts, or a main quest's NPC is tapped. The walk is
  // then over, unless no NPC of a quest stands within reach.
  void CheckStartQuestConversation();
  // The answers' refusals call it; nothing the panel shows depends on it.
  Checked<const QuestRow> NowQuest() const { return _NowQuest; }
  // The entries' rows, by quest number.
  std::map<uint32_t, Ref<QuestHelperSlot>> Slots() const;

  // Where a travel started here is bound; the arrival checks read them and set them back to -1.
  int32_t _SelectIndex = -1;
  int32_t _WalkIndex = -1;
  // The main quest line's taps wait while a quest talk starts or a tutorial step hands it over.
  void LockTaps(bool locked) { _IsButtonLock = locked; }

  // Where to stand to talk to that NPC of the current map, or none.
  static std::optional<Vec3> NpcPlace(int32_t unitIndex);
  // Walks the path guide there, marking `marked` as the travel under way.
  void WalkTo(Vec3 position, bool setClickPos);

 private:
  bool _IsButtonLock = false;
  void OnStart() override;
  // A main quest's mark showed over that unit: a travel bound to a quest talks to a town NPC near the player.
  void TalkOnArrival(const Unit2D& npc);
  void CheckNowQuest(bool isFirst, bool isAddQuest);
  // A store's change asks for the main quest's choice: at once for a quest under way, whose talk and marks cannot
  // wait; a finished one's, as a list brings hundreds, once at the end of a burst.
  void ChooseNowQuest(bool isAddQuest, bool finished);
  // A burst of the store's changes has ended: what it asked for is done once, and the list shows it.
  void SettleBurst();
  void CheckNowQuestHelpState(bool isTeleportMove);
  void WalkMainQuest(const QuestRow& questTable, Vec3 targetPos);
  // The main line's title, description and progress for that quest, with or without its record.
  void FillLine(const QuestRow& questTable, const QuestInfo* questInfo);
  // The main line for a main quest not yet taken.
  void ShowNotTaken(const QuestRow& questTable);
  void ShowCompletion(bool complete);
  void AddQuest(const Shared<QuestInfo>& info);
  void UpdateQuest(const Shared<QuestInfo>& info);
  void DeleteQuest(const Shared<QuestInfo>& info);
  void UpdateLV();
  void OnClick_BgBtn();
  void OnClick_MoveBtn();
  bool TapsAllowed() const;

  Checked<const QuestRow> _NowQuest;
  QuestTrackerEntries _Tracked;
  std::optional<std::vector<int32_t>> _unitData;
  bool _NowQuestDue = false, _NowQuestAdded = false, _OffersDue = false;
  // The quest whose met goal the main line shows, 0 for none.
  uint32_t _LineMet = 0;

  Control<SceneObject> _Base{this, "Base"};
  BoundList<QuestHelperSlot> _Entries{this, "HelperContent", "ui/quest/helper_slot"};
  Control<SceneObject> _MainQuestBtnArea{this, "MainQuestBtnArea"};
  Control<Button> _BgBtn{this, "BgBtn", &QuestHelperUI::OnClick_BgBtn};
  Control<Button> _MoveBtn{this, "MoveBtn", &QuestHelperUI::OnClick_MoveBtn};
  Control<Text> _QuestTitle{this, "QuestTitle"};
  Control<Text> _QuestData{this, "QuestData"};
  Control<Text> _CountText{this, "CountText"};
  Control<Text> _QuestHelp{this, "QuestHelp"};
  Control<SceneObject> _effect_ui_quest_done{this, "QuestDone"};
  Control<SceneObject> _CompleteBG{this, "CompleteBG"};
  Control<SceneObject> _effect_questplay{this, "QuestPlay"};
  // The flash of a goal met while the line shows, not at the line's first display.
  SlotEffect _effect_quest_done;
  // Within a burst of the store's changes; last, so that its end still finds the rows.
  std::optional<QuestTrackerEntries::Hold> _Held;
};

// The progress as the helper writes it: empty for a talk, "(P%)" or "(n/goal)". A met goal reads "Complete": on an
// entry always, on the main line in place of "(n/goal)". Without a record, a quest not taken.
std::string QuestProgressText(const TBL::FLM_Quest::Quest& row, const QuestInfo* info, bool entry);

}  // namespace farland
