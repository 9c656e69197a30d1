/*
 * Runs the creation half of the character screen: it swaps the creation panel with the character
 * list, fills the panel for the class picked, checks nicknames, and sends the create and rename
 * requests. SelectNewClass keeps the picked unit in SelectNewClassNumber, and the nickname step
 * and the create request look their table row up by it, so a class has to be selected before
 * either. Accepted answers change the character list in UserInfo first and the slots on screen
 * after it.
 */
#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/ban_word_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "net/client/request.h"
#include "protocol/messages/character.h"
#include "rules/name_checks.h"
#include "startup/character/character_entry.h"
#include "startup/character/creation_views.h"
#include "startup/character/have_character_view.h"
#include "startup/character/portrait_stage.h"
#include "startup/character/select_character_ui.h"
#include "ui/framework/popup_window_view.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using TBL::ClassType;

// In the order of the toggles.
constexpr std::array kOfferedClasses{ClassType::ClassType_Gunner, ClassType::ClassType_Dancer,
                                     ClassType::ClassType_Doctor, ClassType::ClassType_Fighter};

// A ban word counts anywhere in the text and in either case: a row "bad" refuses "xBaDy".
bool CheckExistSlang(std::string_view text) {
  const std::string lower = ToLower(text);
  return std::ranges::any_of(TBL::FLM_BanWord::RootObject::root().BanWordCreate,
                             [&](const auto& row) { return Contains(lower, ToLower(row.CreateKeyValue)); });
}

}  // namespace

void SelectCharacterUI::ChangeSelectChracterMenu(bool value) {
  Service_GuestCheck(false);
  _SelectCharacterObj->SetActive(!value);
  _MakeCharacterObj->SetActive(value);
  if (!value) {
    ClearHaveCharacterList();
    return MakeHaveCharacterList();
  }
  // Forgets the last unit. Otherwise SelectNewClass would return early if the panel had been left
  // on the first class, and its texts, music and portrait would not be set again.
  SelectNewClassNumber = -1;
  for (const Ref<NewCharToggleView>& toggle : _NewCharToggleList) toggle->Refresh();
  _EmptyNotice->SetActive(false);
  _Classes->Select(0);
  // Agrees with the toggle just selected, so the next change replays the emblem of toggle 0 as the
  // one going off.
  _ShownClassToggle = 0;
  SelectNewClass(kOfferedClasses.front());
  for (const Ref<Toggle>& toggle : _Classes->Toggles()) RestartAnimation(toggle->Object());
  OnInputNickName(false);
}

// Each class toggle plays its emblem as it changes: the one going off first, then the one coming on.
void SelectCharacterUI::OnValueChanged_Class(int index) {
  // Going from 0 to 2 replays emblem 0 here and emblem 2 below; a repeated 2 replays its emblem
  // just once.
  if (const int previous = std::exchange(_ShownClassToggle, index); previous != index) RestartEmblem(previous);
  // The index is a position in kOfferedClasses, and at() throws for one outside 0 to 3.
  SelectNewClass(kOfferedClasses.at(index));
  RestartEmblem(index);
}

void SelectCharacterUI::RestartEmblem(int toggle) {
  const auto& toggles = _Classes->Toggles();
  // An index without a toggle is ignored.
  if (toggle >= 0 && toggle < std::ssize(toggles)) RestartAnimation(*toggles[toggle]->Object().Find("Emblem"));
}

void SelectCharacterUI::SelectNewClass(ClassType classType) {
  const int unit = static_cast<int>(TableManager::GetDefaultClassIndex(classType));
  // Picking the same class again stops here, so its music and animation do not start over. The
  // number is stored before the row is looked up: for a unit without a row, the nickname step and
  // the create request find none either and do nothing.
  if (std::exchange(SelectNewClassNumber, unit) == unit) return;
  const auto row = TableManager::GetUnitCreate(unit);
  if (!row) return;

  if (!IsNoneText(row->BGMFile)) SoundManager::PlayMusic("bgm", row->BGMFile);
  _ClassTitle->SetKey(row->ClassName);
  _ClassDesc->SetKey(row->ClassDes);
  // Without this the icons of the class shown before would stay beside the new ones.
  _ClassWeaponParent->DestroyChildren();
  for (const std::string& weapon : row->EquipWeapon) {
    Instantiate<WeaponIconView>("ui/startup/weapon_icon", _ClassWeaponParent.Get()).SettingView(weapon);
  }

  const std::pair<const char*, int> stats[]{{"AbilityType_Str", row->Str},
                                            {"AbilityType_Dex", row->Dex},
                                            {"AbilityType_Int", row->Int},
                                            {"AbilityType_Con", row->Con},
                                            {"AbilityType_Wis", row->Wis}};
  for (int line = 0; const auto& [key, value] : stats) {
    SceneObject& stat = *_Stats[line++];
    stat.GetInChildren<Text>()->SetText(fmt::format("{} : {}", ToLocales(key), value));
    stat.GetInChildren<ProgressBar>()->SetValue(value, TableManager::Vars()->Character_MaxCreateStat);
  }
  RestartAnimation(*_StateObj);
  _Stage->Show(unit);
}

void SelectCharacterUI::OnClick_MakeCharacterOK() {
  OnInputNickName(true);
  Service_GuestCheck(true);
}

void SelectCharacterUI::OnInputNickName(bool value) {
  if (!value) return _MakeNickNameObj->SetActive(false);
  const auto row = TableManager::GetUnitCreate(SelectNewClassNumber);
  if (!row) return;
  // A class can be on offer and still be closed to creation; it gets a notice with its name, and
  // the nickname box is not opened.
  if (!row->IsCreate) return OnNotice(ToLocales("SystemMsg_CharacterCreate_01", ToLocales(row->ClassName)));
  _MakeNickNameObj->SetActive(true);
  _NickInputField->Focus();
}

// Returns the locale key of the first problem found, or an empty view when the name passes. The
// views point at string literals, so they outlive the call.
std::string_view SelectCharacterUI::NicknameProblem(std::string_view nickName) {
  if (nickName.empty()) return "LoginScene_002";
  if (!Helpers::HasOnlyNameLetters(nickName)) return "eFailure_eFailure_Nick_Slang";
  if (!Helpers::IsEnableThaiString(nickName)) return "LoginScene_003";
  return CheckExistSlang(nickName) ? "CreateBanWord_Error" : "";
}

// Serves both the create and the rename box: a refused name brings a notice and puts the focus
// back in the field it came from.
bool SelectCharacterUI::CheckNickname(TextInput& field) {
  const std::string_view problem = NicknameProblem(field.GetText());
  if (problem.empty()) return true;
  OnNotice(ToLocales(problem));
  field.Focus();
  return false;
}

void SelectCharacterUI::ReqCreateNewCharacter() {
  const auto row = TableManager::GetUnitCreate(SelectNewClassNumber);
  if (!row) return;
  if (!row->IsCreate) {
    OnNotice(ToLocales("SystemMsg_CharacterCreate_01", ToLocales(row->ClassName)));
    return _NickInputField->Focus();
  }
  if (!CheckNickname(*_NickInputField)) return;

  // Goes up only after the local checks have passed, since their early returns would leave it
  // standing. The ack and the refusal each take it down.
  ShowSpinner(true);
  Request(this, CTS_CREATE_CHARACTER_REQT{.CharacterIndex = SelectNewClassNumber,
                                          .CharacterNick = _NickInputField->GetText()})
      .OnAck([this](const STC_CREATE_CHARACTER_ACK& ack) { OnCharacterCreated(ack); })
      .OnNak([this](ErrorCode code) {
        ShowSpinner(false);
        ShowRefusalNotice(code);
        _NickInputField->Focus();
      })
      .OnError([this](const RequestError& error) { RestartAfter(error); });
}

void SelectCharacterUI::OnCharacterCreated(const STC_CREATE_CHARACTER_ACK& ack) {
  const Shared<CharInfo> created = ToCharInfo(*ack.CharacterInfo());
  LogOnce("FIRST_CHARACTER", "first_char_make");
  ShowSpinner(false);
  // Zero means that no deletion is under way; a negative value would make DeleteNextOverdue pick
  // this character.
  created->m_DeleteRemainSec = 0;
  // The list and the last connected character are both set before InitCharacterList runs, so it
  // starts from the new state.
  UserInfo::Instance()->CharInfoList.push_back(created);
  SafePlayerPrefs::SetInt(LastConnectedKey(), created->m_DBSeq);
  _NickInputField->SetText("");
  InitCharacterList();
  Service_GuestCheck(true);
}

void SelectCharacterUI::CheckRenameBtn(std::string_view nick) {
  const bool mustRename = CheckNeedRenameCharactr(nick);
  _SelectAcceptBtn->SetActive(!mustRename);
  _RenameOnBtn->SetActive(mustRename);
}

void SelectCharacterUI::OnClick_ReNameOk() {
  if (CheckNickname(*_ReNameInputField)) ReqRenameCharacter(_ReNameInputField->GetText(), selectCharacterInfo.Seq);
}

// The answer comes later, so the name and the sequence number are captured by value, and the
// character is found by number rather than through the current choice.
void SelectCharacterUI::ReqRenameCharacter(const std::string& nickName, int32_t seq) {
  Request(this, CTS_INTEGRATED_CHARNICK_CHANGE_REQT{.CharacterSeq = seq, .CharacterNick = nickName})
      .OnAck([=, this] {
        for (const Shared<CharInfo>& character : UserInfo::Instance()->CharInfoList) {
          if (character->m_DBSeq == seq) character->m_CharNickName = nickName;
        }
        for (const Ref<HaveCharacterView>& slot : _HaveCharacterList) slot->ChangeNiclName();
        _ReNameObj->SetActive(false);
        // If the player has chosen another character meanwhile, the new name is kept in the list,
        // but the choice and its buttons stay as they are.
        if (selectCharacterInfo.Seq != seq) return;
        UserInfo::Instance()->SelectCharName = selectCharacterInfo.NickName = nickName;
        CheckRenameBtn(nickName);
      })
      .OnNak([this](ErrorCode code) { ShowRefusalNotice(code); })
      .OnError([this](const RequestError& error) { RestartAfter(error); });
}

}  // namespace farland
