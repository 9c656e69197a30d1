#pragma once

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "ui/features/dungeon/view/special_dungeon_ui.h"
#include "ui/framework/bound_list.h"

namespace farland {

// A boss dungeon that a party enters by matching: its name, picture and the hours of its chosen opening. The hours
// are only told; the server decides whether a match may start.
class SpecialDungeonPartySlot : public Component {
 public:
  SpecialDungeonPartySlot();
  void SettingView(const TBL::FLM_StageDungeon::DungeonGroup* dungeonGroup);
  void UpdateTime();
  void SetEnterBtn(bool value);

 private:
  void OnStart() override;
  void OnClick_EnterBtn();

  const TBL::FLM_StageDungeon::DungeonGroup* _dungeonGroup = nullptr;
  bool _allDayOpen = false;
  Control<Text> _OpenTimeText, _TitleText;
  Control<Image> _DungeonImage;
  Control<SceneObject> _LockBG, _LockDungeon;
  Control<Button> _EnterBtn;
};

class SpecialDungeonPartyUI : public SingletonClassWithoutDontDestroy<SpecialDungeonPartyUI> {
 public:
  SpecialDungeonPartyUI();
  void Open(const DungeonGroupMap& groups);
  void Close() { SetActive(false); }

 private:
  BoundList<SpecialDungeonPartySlot> specialDungeonPartySlotDic{this, "Content", "ui/dungeon/party_slot"};
};

}  // namespace farland
