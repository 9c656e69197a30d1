/*
 * Opens and closes the question windows and turns their answers into requests. The yes or no,
 * notice and titled windows share one helper, while the resource window fills and shows itself.
 * Deletion works on the bag's selected item, which it gets through an offered function and asks
 * for afresh both when the window opens and when the player accepts. Level-up lines are spread
 * over time on the screen but reach the chat in one piece.
 */
#include "data/state/character_info.h"
#include "data/state/chat_log.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/level_up_state_child.h"
#include "foundation/facts.h"
#include "foundation/offered.h"
#include "rules/item_texts.h"
#include "support/strings.h"
#include "ui/framework/close_all.h"
#include "ui/framework/message_stack.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/popup_need_resource_window_view.h"
#include "ui/framework/popup_window_view.h"

namespace farland {
namespace {

constexpr double kLevelUpStateMakeTime = 0.2;

// A type of its own, so that this offer has its own slot in `EngineLocal`.
struct OfferedBagSelection : Offered<std::function<std::optional<PopupController::BagSelection>()>> {};

// Empty if no selection function is offered, if that function has nothing selected, or if the
// selected `Seq` is below 1.
std::optional<PopupController::BagSelection> SelectedItem() {
  const auto* offered = EngineLocal<OfferedBagSelection>().Get();
  auto selected = offered ? (*offered)() : std::nullopt;
  return selected && selected->Seq >= 1 ? selected : std::nullopt;
}

void Present(PopupWindowView& window, bool open, std::string title, std::string msg, PopupController::Answer callback) {
  // Text and callback go in before the window is shown. On closing they are left alone, and no
  // `QuestionShown` goes out.
  if (open) window.SetPopupWindowView(std::move(msg), std::move(callback), {}, {}, false, std::move(title));
  window.OnUI(open);
  if (open) Publish(QuestionShown{});
}

}  // namespace

void PopupController::OnYesOrNotWindow(bool open, std::string msg, Answer callback) {
  Present(*_YesOrNotWindow, open, {}, std::move(msg), std::move(callback));
}

void PopupController::OnYesWindow(bool open, std::string msg, Answer callback) {
  Present(*_YesWindow, open, {}, std::move(msg), std::move(callback));
}

void PopupController::CloseNotice(std::string_view msg) {
  if (_YesWindow->Tells(msg)) _YesWindow->OnUI(false);
}

void PopupController::OnYesOrNotTitleWindow(bool open, std::string title, std::string msg, Answer callback) {
  Present(*_YesOrNotTitleWindow, open, std::move(title), std::move(msg), std::move(callback));
}

void PopupController::OnNeedResourceWindow(std::string msg, const std::string& needResourceImgName,
                                           int64_t needResource, int64_t haveResource, Answer callback) {
  _NeedResourceWindowView->SetPopupWindowView(std::move(msg), needResourceImgName, needResource, haveResource,
                                              std::move(callback));
}

void PopupController::OffNeedResourceWindow() { _NeedResourceWindowView->OffPopupWindowView(); }

bool PopupController::IsOnNeedResourceWindow() const { return _NeedResourceWindowView->ActiveInHierarchy(); }

void PopupController::OfferBagSelection(Owner touches, std::function<std::optional<BagSelection>()> selected) {
  EngineLocal<OfferedBagSelection>().Set(std::move(touches), std::move(selected));
}

void PopupController::OpenDeleteItemWindow(bool value) {
  // A refused item brings up a notice with the reason, and the delete window is left as it was.
  // Closing skips this check, so it works whatever is selected.
  if (const auto slot = SelectedItem(); slot && value) {
    const std::string_view refusal = Helpers::ItemDeletionRefusal(slot->Worn, TableManager::GetItem(slot->Index));
    if (!refusal.empty()) return OpenNoticeWindow(ToLocales(refusal));
  }
  _DeleteItemWindow->SetActive(value);
}

void PopupController::AcceptDeleteItem() {
  // The answer closes the window (`BagItemDeletionAnswered`).
  if (const auto slot = SelectedItem()) return Battle::ReqDeleteItem(slot->Seq, 1);
  // Nothing was requested, so no answer will come to close the window.
  OpenDeleteItemWindow(false);
}

void PopupController::ReqTowerModeMatching() {
  OnYesOrNotWindow(true, ToLocales("SystemMsg_Enter_BattleMode"), [](bool yes) {
    if (yes) Battle::ReqTowerMatching();
  });
}

void PopupController::ReqMoveToBalaceTool() {
  constexpr int32_t kBalanceMapTeleport = 2102;
  if (const auto stage = FieldScene::Stage(); stage && stage->ModeType == TBL::ModeType_QaTest) {
    Publish(BalanceToolAsked{});
    return;
  }
  OnYesOrNotWindow(true, "밸런스테스트맵으로 이동하시겠습니까?", [](bool yes) {
    // The battle is looked up when the answer comes, not when the question is asked, since it may
    // have ended in between.
    if (const auto battle = Battle::Instance(); battle && yes) battle->ReqMoveServer(kBalanceMapTeleport, false);
  });
}

void PopupController::DoAllGlobalPopup() {
  CloseYesOrWindow();
  _SystemPopupMsgObj->SetActive(false);
  // Hiding keeps the lines in the stack: a notice pushed before their timer ends brings them back
  // with it.
  _NoticeMsg->Hide();
  CloseAll::Run();
}

void PopupController::OnLevelupStateChange(const std::vector<std::string>& descList, bool isMinusStat) {
  double delay = 0;
  for (const std::string& line : descList) {
    // Three lines appear at 0, 0.2 and 0.4 seconds. The callback keeps its own copy of the line,
    // because `descList` is only a reference and may be gone by the time it runs.
    After(this, delay, [this, line, isMinusStat] {
      Instantiate<LevelUpStateChild>(LevelUpStateChild::kLayout, _LevelUpStateParent.Get())
          .SettingView(line, isMinusStat);
    });
    delay += kLevelUpStateMakeTime;
  }
  // The chat does not wait for the delayed lines: it gets them all now, as one entry.
  WriteToChatLog("", Join(descList, "\n"), TBL::ChattingType_SystemTip);
}

}  // namespace farland
