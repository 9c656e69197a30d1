/*
 * Declares the slot's controls and the calls that drive it. Whoever builds the list first calls
 * SetSlotData or SetSlotEmpty; SetSelected and SetNotSelected then switch a filled slot. No flag
 * records the state: the active look is the state, and IsNew, IsClosed and IsSelected read it from
 * the scene.
 */
#pragma once

#include "data/state/character_records.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"
#include "support/shared_record.h"

namespace farland {

// One slot of the character list: a character, room for a new one, or a lock.
class HaveCharacterView : public Component {
 public:
  // The slot shares the list's own record, and counts a pending deletion down in it.
  void SetSlotData(Shared<CharInfo> charInfo, int number);
  void SetSlotEmpty(int number, int slotCount);
  void SetNew() { SetEmpty(*_NewObj); }
  void SetClosed() { SetEmpty(*_ClosedObj); }
  void SetSelected();
  void SetNotSelected();
  // Changes only the text colour and the deletion marks; the countdown itself runs on the record.
  void SetDeleteWait(bool value);
  // Copies the name from the record into both looks, so the record has to be changed first.
  void ChangeNiclName();

  int SlotNumber() const { return _SlotNumber; }
  // A blank record in an empty slot.
  CharInfo& Character() const { return *_CharInfo; }
  // These three answers mean something only once a setter has chosen a look.
  bool IsNew() const { return _NewObj->ActiveSelf(); }
  bool IsClosed() const { return _ClosedObj->ActiveSelf(); }
  bool IsSelected() const { return _SelectedObj->ActiveSelf(); }

 private:
  void OnStart() override;

  void SetEmpty(SceneObject& look);
  void ShowLook(const SceneObject& look);
  void CheckUpdate();
  void SelectCharacter();
  void MakeNewCharacter();

  // The object and the button share one scene path: the first switches the look on and off, the
  // second takes its clicks.
  Control<SceneObject> _NotSelectedObj{this, "NotSelectCharBtn"};
  Control<Button> _NotSelectCharBtn{this, "NotSelectCharBtn", &HaveCharacterView::SelectCharacter};
  Control<Image> _NotSelectClassImg{this, "NotSelectCharBtn/Class"};
  Control<Text> _NotSelectCharName{this, "NotSelectCharBtn/Name"};
  Control<Text> _NotSelectCharLv{this, "NotSelectCharBtn/Level"};
  Control<SceneObject> _NoSelectCharDelete{this, "NotSelectCharBtn/Deleting"};
  Control<SceneObject> _SelectedObj{this, "SelectCharBtn"};
  Control<Button> _SelectCharBtn{this, "SelectCharBtn", &HaveCharacterView::SelectCharacter};
  Control<Image> _SelectClassImg{this, "SelectCharBtn/Class"};
  Control<Text> _SelectCharName{this, "SelectCharBtn/Name"};
  Control<Text> _LvTitle{this, "SelectCharBtn/LevelTitle"};
  Control<Text> _SelectCharLv{this, "SelectCharBtn/Level"};
  Control<SceneObject> _SelectCharDelete{this, "SelectCharBtn/Deleting"};
  Control<SceneObject> _ClosedObj{this, "ClosedSlot"};
  Control<SceneObject> _NewObj{this, "NewBtn"};
  Control<Button> _NewBtn{this, "NewBtn", &HaveCharacterView::MakeNewCharacter};

  int _SlotNumber = 0;
  // Starts blank instead of null, because CheckUpdate and Character() dereference it without a
  // test.
  Shared<CharInfo> _CharInfo = Share(CharInfo{});
};

}  // namespace farland
