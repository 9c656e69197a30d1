#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "net/client/packet_handler.h"
#include "net/dispatch/refusal.h"

namespace farland {

struct CharInfo;
class HaveCharacterView;
class NewCharToggleView;
class PopupWindowView;
class PortraitStage;

// The chosen character.
struct SelectCharacterInfo {
  std::string NickName;
  int32_t Seq = 0;
  int32_t UnitIndex = 0;
  int32_t Level = 1;
  std::string GuildName;  // known once the details have come
  int32_t DeleteRemainSec = 0;
};

// The scene in which the player picks, creates, renames and deletes characters.
class SelectCharacterUI : public SingletonClassWithoutDontDestroy<SelectCharacterUI> {
 public:
  // The list and the way into the world: select_character_ui.cpp.
  void InitCharacterList();
  void SelectCharacter(const CharInfo& charInfo);
  void ReqEnterGame();
  static void ReturnLogin();

  // A line for three seconds.
  void OnNotice(std::string msg);
  void ShowPopup(std::string msg, const std::string& ok, const std::string& cancel, std::function<void(bool)> callback);
  void OnLockEnterBtn(bool value) { _SelectAcceptBtn->SetInteractable(!value); }
  void ShowProcessUI(bool show) { _ProgressUI->SetActive(show); }

  // Deletion: select_character_ui_deletion.cpp. With `automatic` it goes on to every other overdue character.
  void ReqDeleteComplete(const std::string& nickName, bool automatic);

  // Creation and names: select_character_ui_creation.cpp. True opens the creation panel, false the list.
  void ChangeSelectChracterMenu(bool value);
  // The text key of what is wrong with a name; empty for a good one.
  static std::string_view NicknameProblem(std::string_view nickName);
  // A merge of servers marks the names that clashed.
  static bool CheckNeedRenameCharactr(std::string_view selectNick) { return selectNick.find('@') != selectNick.npos; }

  SelectCharacterInfo selectCharacterInfo;

 private:
  void OnCreate() override;
  void OnStart() override;

  static std::string LastConnectedKey();
  // Logs an analytics event the first time on this device.
  static void LogOnce(const std::string& preference, const std::string& event);
  static void ShowSpinner(bool show);
  static void RestartAnimation(SceneObject& object);

  void UserDataInit();
  Routine ListWhenSettled();
  // Enter in a name field answers as its OK button does, once the field has let go of the keyboard.
  void SubmitWithEnter(TextInput& field, Button& ok);
  Routine ClickAfterTyping(Ref<Button> ok);
  void MakeHaveCharacterList();
  void ClearHaveCharacterList();
  void SelectFirstOr(int32_t preferredSeq);
  void ShowClass(int unitIndex);
  void FitScrollPosition();
  void ReqSelectCharDetail(int32_t characterSeq);
  void ShowDetail(const STC_SELECT_CHARACTER_DETAIL_ACK& detail);
  void Service_GuestCheck(bool enable);
  void ShowRefusalNotice(ErrorCode code);
  void ShowError(const RequestError& error, std::function<void(bool)> callback = {});
  void RestartAfter(const RequestError& error);
  Routine ShowNotice(std::string msg);
  void OnClick_DoMotionSelectChar();
  void OnClick_SelectBackBtn();

  void OnClick_DeleteBtn();
  void OnClick_CancelDeleteBtn();
  void ReqDeleteCharactor();
  void ReqCancelDeleteCharactor();
  void SetDeleteRemainSec(int32_t characterSeq, int32_t seconds);
  void CheckDeleteWaiting(const SelectCharacterInfo& info);
  // False when none is overdue.
  bool DeleteNextOverdue();
  void DeleteHaveCharacterList(const std::string& name);

  void SelectNewClass(TBL::ClassType classType);
  void OnValueChanged_Class(int index);
  void RestartEmblem(int toggle);
  void OnInputNickName(bool value);
  bool CheckNickname(TextInput& field);
  void ReqCreateNewCharacter();
  void OnCharacterCreated(const STC_CREATE_CHARACTER_ACK& ack);
  void OnClick_MakeCharacterBack() { ChangeSelectChracterMenu(false); }
  void OnClick_MakeCharacterOK();
  void OnClick_MakeNickNameCancel() { OnInputNickName(false); }
  void CheckRenameBtn(std::string_view nick);
  void OnClick_RenameOnBtn() { _ReNameObj->SetActive(true); }
  void OnClick_ReNameCancel() { _ReNameObj->SetActive(false); }
  void OnClick_ReNameOk();
  void ReqRenameCharacter(const std::string& nickName, int32_t seq);

  Control<PortraitStage> _Stage{this, "PortraitStage"};
  Control<Button> _DoMotionSelectChar{this, "DoMotionSelectChar", &SelectCharacterUI::OnClick_DoMotionSelectChar};
  Control<Text> _NoticeMsg{this, "NoticeMsg"};
  Control<SceneObject> _NoticeBand{this, "NoticeBand"};
  Control<SceneObject> _GuestAlert{this, "GuestAlert"};
  Control<PopupWindowView> _PopupUI{this, "CharacterPopup", kOptional};
  Control<SceneObject> _ProgressUI{this, "CharacterProgress"};

  Control<SceneObject> _SelectCharacterObj{this, "Selection"};
  Control<ScrollView> _HaveCharacterScrollRect{this, "Slots"};
  Control<SceneObject> _EmptyNotice{this, "EmptyNotice"};
  Control<SceneObject> _DescObj{this, "Details"};
  Control<Image> _SelectClassIcon{this, "SelectClassIcon"};
  Control<Image> _SelectClassTitle{this, "SelectClassTitle"};
  Control<Text> _SelectClassName{this, "SelectClassName"};
  Control<Text> _GuildName{this, "GuildName"};
  Control<Text> _Tend{this, "Tend"};
  Control<Text> _LastConnect{this, "LastConnect"};
  Control<Text> _MakeDate{this, "MakeDate"};
  Control<SceneObject> _DeletionLine{this, "DeletionLine"};
  Control<Text> _DeleteRemainTime{this, "DeleteRemainTime"};
  Control<Button> _SelectBackBtn{this, "SelectBackBtn", &SelectCharacterUI::OnClick_SelectBackBtn};
  Control<Button> _SelectAcceptBtn{this, "SelectAcceptBtn", &SelectCharacterUI::ReqEnterGame};
  Control<Button> _DeleteBtn{this, "DeleteBtn", &SelectCharacterUI::OnClick_DeleteBtn};
  Control<Button> _CancelDeleteBtn{this, "CancelDeleteBtn", &SelectCharacterUI::OnClick_CancelDeleteBtn};

  Control<Button> _RenameOnBtn{this, "RenameOnBtn", &SelectCharacterUI::OnClick_RenameOnBtn};
  Control<SceneObject> _ReNameObj{this, "ReName"};
  Control<TextInput> _ReNameInputField{this, "ReNameInput"};
  Control<Button> _ReNameOk{this, "ReNameOk", &SelectCharacterUI::OnClick_ReNameOk};
  Control<Button> _ReNameCancel{this, "ReNameCancel", &SelectCharacterUI::OnClick_ReNameCancel};

  Control<SceneObject> _MakeCharacterObj{this, "Creation"};
  Control<ToggleGroup> _Classes{this, "Classes", &SelectCharacterUI::OnValueChanged_Class};
  Controls<NewCharToggleView> _NewCharToggleList{this, "Classes"};
  Control<SceneObject> _StateObj{this, "ClassSheet"};
  Control<Text> _ClassTitle{this, "ClassTitle"};
  Control<Text> _ClassDesc{this, "ClassDesc"};
  Control<SceneObject> _ClassWeaponParent{this, "ClassWeapons"};
  // A label over a gauge, for each of the five stats.
  Controls<SceneObject> _Stats{this, "Stats"};
  Control<Button> _MakeCharacterBack{this, "MakeCharacterBack", &SelectCharacterUI::OnClick_MakeCharacterBack};
  Control<Button> _MakeCharacterOK{this, "MakeCharacterOK", &SelectCharacterUI::OnClick_MakeCharacterOK};
  Control<SceneObject> _MakeNickNameObj{this, "MakeNickName"};
  Control<TextInput> _NickInputField{this, "NickInput"};
  Control<Button> _MakeNickNameOk{this, "MakeNickNameOk", &SelectCharacterUI::ReqCreateNewCharacter};
  Control<Button> _MakeNickNameCancel{this, "MakeNickNameCancel", &SelectCharacterUI::OnClick_MakeNickNameCancel};

  std::vector<Ref<HaveCharacterView>> _HaveCharacterList;
  bool _IsRequest = false;     // entering the world
  bool _IsDeleteList = false;  // a final deletion is on its way
  RoutineHandle NoticeEnumerator;
  Subscription _ScrollFit;
  int SelectNewClassNumber = -1;
  // The class toggle that is on, whose emblem also plays as it goes off.
  int _ShownClassToggle = 0;
};

}  // namespace farland
