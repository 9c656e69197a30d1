/*
 * Plays a short guided advice over the field, started by the QuestBagFull fact or by a direct
 * call. PlayQuestAdvice clears the screen, resets the line counter, shows the overlay and starts a
 * routine that waits for the next button between steps. The button and the routine meet only in
 * isStopQuestAdvice: a press sets it, and WaitForNext consumes it. PickTutorialObj and ReturnFocus
 * belong together, as the first locks the back button and the second unlocks it. EndQuestAdvice is
 * the common way out, for the finished script and for the exit button.
 */
#include "ui/features/quest/quest_advice_ui.h"

#include <algorithm>

#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "ui/features/character/character_ui_controller.h"
#include "ui/features/items/enchant_item_controller.h"
#include "ui/framework/back_button_manager.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {

FARLAND_COMPONENT(QuestAdviceUI);

void QuestAdviceUI::Configure(LayoutReader& reader) {
  _TutorialDatas = TutorialData::ReadAll(reader);
  reader.Read("focusAddPos", FocusAddPos);
  reader.Read("advice", _NowTutorialIndex);
}

void QuestAdviceUI::OnCreate() {
  // The base call decides which object is the singleton; any other leaves here without
  // subscribing, so one fact does not start the advice twice.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<QuestBagFull>(this, [this] { PlayQuestAdvice(kBagAdvice); });
}

void QuestAdviceUI::PlayQuestAdvice(int32_t adviceIndex) {
  ClearScreen();
  // A script still running from an earlier call is stopped first, otherwise two routines would
  // wait on the same flag.
  adviceIEnumerator.Stop();
  SetTutorialDesc();
  OnUI(true);
  if (adviceIndex == kBagAdvice) adviceIEnumerator = StartRoutine(BagAdvice());
}

// Three presses of next: the first on the framed bag button.
Routine QuestAdviceUI::BagAdvice() {
  // Drops a press left over from before, which would let the first wait pass at once.
  isStopQuestAdvice = false;
  _TutorialTitleObj->SetActive(true);
  _TutorialTitle->SetText(TableManager::GetLocaleMessage("Guied_1000002_Title"));
  if (const auto menu = TopMenuController::Instance()) PickTutorialObj(&menu->GetInventoryBtn(), true);
  co_await WaitForNext();
  // Each further step shows the record's next line at its own corner.
  SettingTextGuide(GetNowTutorialData(_NowTutorialIndex));
  co_await WaitForNext();
  SettingTextGuide(GetNowTutorialData(_NowTutorialIndex));
  co_await WaitForNext();
  EndQuestAdvice();
}

Routine QuestAdviceUI::WaitForNext() {
  co_await Until([this] { return isStopQuestAdvice; });
  // Cleared after the wait, so that one press passes one wait and not the next as well.
  isStopQuestAdvice = false;
}

void QuestAdviceUI::EndQuestAdvice() {
  ReturnFocus(true);
  adviceIEnumerator.Stop();
  _TutorialTitleObj->SetActive(false);
  _TutorialTitle->SetText("");
  OnUI(false);
}

void QuestAdviceUI::OnUI(bool value) {
  _BaseTutorialSpace->SetActive(value);
  OnNextObj(value);
}

bool QuestAdviceUI::IsOn() const { return _BaseTutorialSpace->ActiveSelf(); }

// Two presses within a second count once.
void QuestAdviceUI::OnClick_NextBtn() {
  if (isStopNext) return;
  isStopQuestAdvice = true;
  isStopNext = true;
  // A press at 0 s counts, one at 0.6 s is ignored and one at 1.1 s counts again.
  _NextUnlock = After(this, 1.0, [this] { UnLockNextBtn(); });
}

void QuestAdviceUI::ClearScreen() {
  if (const auto layers = BattleUIController::Instance()) layers->CloseAllOpenMenu();
  if (const auto character = CharacterUIController::Instance(); character && character->IsInventoryOpen()) {
    character->CloseInventory();
  }
  if (const auto enchant = EnchantItemController::Instance()) enchant->OnEnchanWindow(false, false);
}

// The focus. The lift puts back exactly what it changed, so that a control's own canvas keeps its order.

void QuestAdviceUI::PickTutorialObj(Ref<SceneObject> targetObj, bool isFocusEffect) {
  BackButtonManager::Instance()->Lock();
  _Focus.Pick(targetObj, nullptr, [this, targetObj, isFocusEffect] {
    if (isFocusEffect && targetObj) {
      FrameOver(*_FocusEffect, *targetObj, FocusAddPos);
      SettingTextGuide(GetNowTutorialData(_NowTutorialIndex));
    }
    _FocusEffect->SetActive(isFocusEffect);
  });
}

void QuestAdviceUI::ReturnFocus(bool focusObjfalse) {
  // Unlocks before the target check, so the back button is released even when nothing is in focus.
  BackButtonManager::Instance()->UnLock();
  if (!_Focus.Target()) return;
  _Focus.Finish();
  // The frame returns to the overlay's own root, hidden and at scale 1, before the mask gives the
  // control back.
  _FocusEffect->SetParent(&*_BaseTutorialSpace);
  _FocusEffect->SetLocalScale(Vec3(1));
  _FocusEffect->SetActive(false);
  _Focus.Return(focusObjfalse);
}

// The texts.

const TutorialData* QuestAdviceUI::GetNowTutorialData(int32_t tutorialIndex) const {
  // The first record with the number wins. The pointer leads into _TutorialDatas, so it holds only
  // until that list is changed.
  const auto found = std::ranges::find(_TutorialDatas, tutorialIndex, &TutorialData::TutorialIndex);
  return found == _TutorialDatas.end() ? nullptr : &*found;
}

void QuestAdviceUI::SetTutorialDesc() {
  _DescsNow = 0;
  if (const TutorialData* data = GetNowTutorialData(_NowTutorialIndex)) {
    _DescsMax = static_cast<int32_t>(data->GuideDescs.size());
  }
}

void QuestAdviceUI::PlusDescCount() {
  // Stops at the number of lines: with three, the counter goes 0, 1, 2, 3 and stays at 3, one past
  // the last line.
  if (_DescsNow < _DescsMax) ++_DescsNow;
}

GuideTextBoxes QuestAdviceUI::Boxes() const {
  // The order must match TEXT_DIRECTION, from 0 for left bottom to 3 for right top.
  return {{{{&*_LeftBottomGuide, &*_LeftBottomDesc},
            {&*_LeftTopGuide, &*_LeftTopDesc},
            {&*_RightBottomGuide, &*_RightBottomDesc},
            {&*_RightTopGuide, &*_RightTopDesc}}},
          *_TutorialTitleObj,
          *_TutorialTitle};
}

void QuestAdviceUI::SettingTextGuide(const TutorialData* tutorialData) {
  if (Boxes().ShowLine(tutorialData, _DescsNow)) PlusDescCount();
}

void QuestAdviceUI::SettingTextAdvice(int32_t direction, const std::string& locale) {
  Boxes().ShowBox(direction, locale);
}

}  // namespace farland
