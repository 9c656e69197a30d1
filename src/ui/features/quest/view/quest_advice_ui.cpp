#include "ui/features/quest/view/quest_advice_ui.h"

#include "ui/features/quest/state/quest_manager.h"

#include <algorithm>

#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/inventory.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {

FARLAND_COMPONENT(QuestAdviceUI);

void QuestAdviceUI::Configure(LayoutReader& reader) {
  _TutorialDatas = TutorialData::ReadAll(reader);
  reader.Read("focusAddPos", _Focus.AddSize);
  reader.Read("advice", _SlotsAdvice);
  reader.Read("weightAdvice", _WeightAdvice);
  _NowTutorialIndex = _SlotsAdvice;
}

void QuestAdviceUI::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  // The bag's button reads the weight carried, and the bag its slots: the advice names the one that is short.
  QuestManager::Instance()->BagFull.Subscribe(this, [this](bool overweight) {
    _NowTutorialIndex = overweight ? _WeightAdvice : _SlotsAdvice;
    PlayQuestAdvice(kBagAdvice);
  });
}

void QuestAdviceUI::PlayQuestAdvice(int32_t adviceIndex) {
  ClearScreen();
  adviceIEnumerator.Stop();
  _Boxes.Start(TutorialData::Find(_TutorialDatas, _NowTutorialIndex));
  OnUI(true);
  if (adviceIndex == kBagAdvice) adviceIEnumerator = StartRoutine(BagAdvice());
}

// Three presses of next: the first on the framed bag button.
Routine QuestAdviceUI::BagAdvice() {
  isStopQuestAdvice = false;
  _Boxes.ShowTitle(TableManager::GetLocaleMessage("Guied_1000002_Title"));
  if (const auto menu = TopMenuController::Instance()) PickTutorialObj(&menu->GetInventoryBtn(), true);
  co_await WaitForNext();
  // Each further step shows the record's next line at its own corner.
  SettingTextGuide();
  co_await WaitForNext();
  SettingTextGuide();
  co_await WaitForNext();
  EndQuestAdvice();
}

Routine QuestAdviceUI::WaitForNext() {
  co_await Until([this] { return isStopQuestAdvice; });
  isStopQuestAdvice = false;
}

void QuestAdviceUI::EndQuestAdvice() {
  ReturnFocus(true);
  adviceIEnumerator.Stop();
  _Boxes.ShowTitle("");
  OnUI(false);
}

void QuestAdviceUI::OnUI(bool value) {
  _BaseTutorialSpace->SetActive(value);
  _Focus.ShowFrame(value);
  OnNextObj(value);
}

bool QuestAdviceUI::IsOn() const { return _BaseTutorialSpace->ActiveSelf(); }

// Two presses within a second count once.
void QuestAdviceUI::OnClick_NextBtn() {
  if (isStopNext) return;
  isStopQuestAdvice = true;
  isStopNext = true;
  _NextUnlock = After(this, 1.0, [this] { UnLockNextBtn(); });
}

void QuestAdviceUI::ClearScreen() {
  if (const auto layers = BattleUIController::Instance()) layers->CloseAllOpenMenu();
  if (const auto bag = Inventory::Instance(); bag && bag->IsOpenInventory()) bag->CloseInventory();
  if (const auto enchant = EnchantItemController::Instance()) enchant->OnEnchanWindow(false, false);
}

// The focus. The lift puts back exactly what it changed, so that a control's own canvas keeps its order.

void QuestAdviceUI::PickTutorialObj(Ref<SceneObject> targetObj, bool isFocusEffect) {
  _Focus.Pick(targetObj, nullptr, isFocusEffect, [this] { SettingTextGuide(); });
}

void QuestAdviceUI::ReturnFocus(bool focusObjfalse) { _Focus.Return(focusObjfalse); }

}  // namespace farland
