/*
 * Draws one slot of the character list and switches it between four looks: new, closed, selected
 * and not selected. A filled slot works on the list's own record, in which a repeating timer
 * counts a pending deletion down; at zero it asks SelectCharacterUI to finish the deletion. Clicks
 * go to SelectCharacterUI too, which in turn tells the slots which look to take.
 */
#include "startup/character/have_character_view.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "startup/character/select_character_ui.h"

namespace farland {

FARLAND_COMPONENT(HaveCharacterView);

void HaveCharacterView::OnStart() {
  Every(this, 1, [this] { CheckUpdate(); });
}

void HaveCharacterView::SetSlotData(Shared<CharInfo> charInfo, int number) {
  _SlotNumber = number;
  _CharInfo = std::move(charInfo);
  ChangeNiclName();
  SetDeleteWait(_CharInfo->m_DeleteRemainSec > 0);
  if (const auto row = TableManager::GetUnitCreate(_CharInfo->m_CharType)) {
    // Both looks are filled in now, so a later selection only has to switch between them.
    VessaAddressableManager::SetImageSprite(_NotSelectClassImg, "atlas_login", row->ClassIconImg);
    VessaAddressableManager::SetImageSprite(_SelectClassImg, "atlas_login", row->ClassIconImg);
  }
  _NotSelectCharLv->SetText(std::to_string(_CharInfo->m_CharLv));
  _SelectCharLv->SetText(std::to_string(_CharInfo->m_CharLv));
  SetNotSelected();
}

void HaveCharacterView::SetSlotEmpty(int number, int slotCount) {
  _SlotNumber = number;
  // With a slotCount of 4, numbers 0 to 3 offer a new character and 4 onwards are closed.
  number < slotCount ? SetNew() : SetClosed();
}

void HaveCharacterView::SetEmpty(SceneObject& look) {
  // A fresh record replaces the old one instead of clearing it, since the character list may still
  // share that one.
  _CharInfo = Share(CharInfo{});
  SetDeleteWait(false);
  ShowLook(look);
  Object().SetName("EmptySlot");
}

void HaveCharacterView::ShowLook(const SceneObject& look) {
  // Compares addresses, so the look must be one of these four objects; any other would hide them
  // all.
  for (SceneObject* each : {&*_NewObj, &*_ClosedObj, &*_SelectedObj, &*_NotSelectedObj}) each->SetActive(each == &look);
}

void HaveCharacterView::SetSelected() {
  ShowLook(*_SelectedObj);
  if (const Ref<TweenAnimation> animation = _SelectedObj->Get<TweenAnimation>()) animation->Restart();
  Object().SetName("0_" + _CharInfo->m_CharNickName);
}

void HaveCharacterView::SetNotSelected() {
  ShowLook(*_NotSelectedObj);
  Object().SetName("1_" + _CharInfo->m_CharNickName);
}

void HaveCharacterView::SetDeleteWait(bool value) {
  const Color color = value ? Color::Bytes(255, 81, 72, 255) : kWhite;
  for (Text* text : {&*_SelectCharName, &*_SelectCharLv, &*_LvTitle}) text->SetColor(color);
  _SelectCharDelete->SetActive(value);
  _NoSelectCharDelete->SetActive(value);
}

void HaveCharacterView::ChangeNiclName() {
  _NotSelectCharName->SetText(_CharInfo->m_CharNickName);
  _SelectCharName->SetText(_CharInfo->m_CharNickName);
}

void HaveCharacterView::CheckUpdate() {
  int32_t& remaining = _CharInfo->m_DeleteRemainSec;
  // From 2, one tick leaves 1 and returns; the next reaches 0 and goes on. A value below 1 means
  // that nothing is being counted.
  if (remaining < 1 || --remaining > 0) return;
  remaining = -1;
  SelectCharacterUI::Instance()->ReqDeleteComplete(_CharInfo->m_CharNickName, false);
}

void HaveCharacterView::SelectCharacter() { SelectCharacterUI::Instance()->SelectCharacter(*_CharInfo); }

void HaveCharacterView::MakeNewCharacter() { SelectCharacterUI::Instance()->ChangeSelectChracterMenu(true); }

}  // namespace farland
