#pragma once

#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/framework/bound_list.h"

namespace farland {

// One unlocked content of the notice: its menu icon and name.
class ContentsUnlockView : public Component {
 public:
  void SettingView(const TBL::FLM_System::BtnControl* view);

 private:
  Control<Image> _ContentsIcon{this, "ContentsIcon"};
  Control<Text> _ContentsName{this, "ContentsName"};
};

// The notice at the top of the screen when a level or a finished quest unlocks menu buttons: a row for each, shown a
// moment after the unlock and for a moment. A new unlock during a notice starts both moments again.
class ContentsUnlockUI : public SingletonClassWithoutDontDestroy<ContentsUnlockUI> {
 public:
  void CheckUseQuestContent(int32_t completeQuestIndex);
  void UpdateLV(int32_t nowLevel);
  bool IsUnLockContentsViewing() const { return _IsUnLockContentsViewing; }

  float OpenTime = 2, CloseTime = 2;

 private:
  void OnStart() override;
  void SettingUnlockContents(const std::vector<const TBL::FLM_System::BtnControl*>& unlocked);
  void OnContents();
  void OffContents();

  Control<SceneObject> _BaseTop{this, "BaseTop"};
  Control<SceneObject> _TitleEffect{this, "TitleEffect"};
  BoundList<ContentsUnlockView> _UnlockListContent{this, "UnlockListContent", "ui/mission/unlock_row"};
  Ref<SceneObject> _Effect_Title_01_Inst;
  bool _IsUnLockContentsViewing = false;
  Subscription _Opening, _Closing;
};

}  // namespace farland
