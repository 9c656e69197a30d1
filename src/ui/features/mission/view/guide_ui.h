#pragma once

#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/enum_names.h"
#include "ui/features/mission/view/focus_mask.h"
#include "ui/features/mission/view/guide_text_boxes.h"

namespace farland {

class GuideFocusEffect;

FARLAND_ENUM(GuideType, int32_t, NONE, MOVEQUEST, STATEUP, KILLMONSTERAUTO, KILLMONSTERATTACK);

// The hint text of one guide type.
struct GuideData {
  GuideType GuideDataType = GuideType::NONE;
  int32_t GuideDirection = 0;  // 0 left-bottom, 1 left-top, 2 right-bottom, 3 right-top
  std::string GuideDesc;
};

// A light hint for a new character until its guide quest is done: a gold frame round the control that the current
// main quest wants next (the quest tracker, the stat points, auto-battle, the attack button). It blocks nothing and
// stays away while the tutorial, a talk, the advice, the need-resource window or a shop is showing.
class GuideUI : public SingletonClassWithoutDontDestroy<GuideUI> {
 public:
  void Configure(LayoutReader& reader) override;

  void GuideCheckForNowQuest(const TBL::FLM_Quest::Quest& nowQuest);
  void GuidePlayer(GuideType guideType, bool checkQuestClear = true);
  void ClearGuide();
  void CheckCloseGuide(GuideType guideType);
  void MinusAttackCount() { --AttackBtnCount; }
  bool IsOnGuider() const;
  GuideType NowGuideType() const { return _NowGuideType; }
  Ref<SceneObject> FocusTarget() const { return _FocusObj; }

  bool GuiderLock = true;  // Until the first map's controller is made.
  int32_t AttackBtnCount = 2;

 private:
  void OnCreate() override;
  void OnStart() override;
  // On the tutorial's first map, the hints wait for the character's level 5.
  void CheckGuiderLock(const std::string& mapName);
  bool IsCanGuideOn() const;
  bool IsEnableToOpenUI(GuideType guideType) const;
  void CheckGuiderState();
  void CallMoveGuider();
  Routine OpenGuide(GuideType guideType);
  void PickGuideObj(Ref<SceneObject> target);
  void ReturnFocus();

  Control<SceneObject> _BaseGuideSpace{this, "BaseGuideSpace"};
  Control<SceneObject> _FocusEffect{this, "FocusEffect"};
  Control<GuideFocusEffect> _GuideFocusEffect{this, "FocusEffect"};
  GuideTextBoxes _Boxes{this, GuideTextBoxes::kCorners};
  ClearOfFocus _Clear;
  std::vector<GuideData> _GuideDatas;
  Vec2 FocusAddPos{0};
  Ref<SceneObject> _FocusObj;
  GuideType _NowGuideType = GuideType::NONE;
  uint32_t nextTeleportIndex = 0;
  RoutineHandle _Opening;
};

}  // namespace farland
