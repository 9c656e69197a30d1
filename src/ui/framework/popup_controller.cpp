/*
 * Brings passing messages to the screen. Direct lines show at once, world announcements wait in a
 * queue that the frame tick drains, and warnings wait in another that a routine plays. Start-up
 * subscribes to the facts that close windows or move the world line and sets `Init` last; until
 * then the methods that show a line return early. Announcements end up on the same label as direct
 * world lines, and a lock holds the next announcement back while one has its time.
 */
#include "ui/framework/popup_controller.h"

#include "data/state/character_info.h"
#include "data/state/chat_log.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/layout.h"
#include "field/field_entry_facts.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "support/log.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/message_stack.h"
#include "ui/framework/popup_message_view.h"
#include "ui/framework/popup_need_resource_window_view.h"
#include "ui/framework/popup_window_view.h"
#include "ui/framework/world_message.h"

namespace farland {
namespace {

constexpr float UPDATE_INTERVAL = 1;
constexpr float kLineEntranceSeconds = 0.25f;

// Each new text fades in again: a line that only changed its words would pass unseen.
void ShowLine(SceneObject& line, Text& label, std::string text) {
  line.SetActive(false);
  label.SetText(std::move(text));
  line.SetActive(true);
  CanvasGroup& group = line.GetOrAdd<CanvasGroup>();
  // The fade of the previous text may still be running, and would go on changing the alpha beside
  // the new one.
  KillTweens(group);
  group.SetAlpha(0);
  group.FadeTo(1, kLineEntranceSeconds);
}

}  // namespace

FARLAND_COMPONENT(PopupController);

void PopupController::OnCreate() {
  SingletonClassWithoutDontDestroy::OnCreate();
  // A copy that did not become the instance must not offer itself as the world's prompts.
  if (IsInstance()) Offer(this, *this);
}

void PopupController::OnStart() {
  WatchIndicators();
  Hear<BagItemDeletionAnswered>(this, [this] { _DeleteItemWindow->SetActive(false); });
  Hear<MapShown>(this, [this](const MapShown& shown) {
    if (shown.Stage) SetWorldMapName(ToLocales(shown.Stage->Locale));
  });
  // What a teleport on the map ended.
  Hear<TeleportedOnMap>(this, [this] {
    OffNeedResourceWindow();
    OpenDeathWindow(false);
    OnYesOrNotWindow(false);
  });
  // A move to another map leaves this one's death behind, also when the death window's own return to town made it.
  MapMoveTold().Subscribe(this, [this](MapMove move) {
    if (move == MapMove::ToMap) OpenDeathWindow(false);
  });
  BattleUIController::BottomContentsShown().Subscribe(this, [this](bool hudShown) { PlaceWorldLine(hudShown); });
  Init = true;
}

// Under the system line over the head-up display; in the title strip over a full-screen window.
void PopupController::PlaceWorldLine(bool hudShown) {
  SceneObject& line = *_WorldPopupMsgObj;
  if (hudShown) {
    line.SetParent(_SystemPopupMsgObj->Parent());
    line.SetSiblingIndex(_SystemPopupMsgObj->SiblingIndex() + 1);
  } else {
    line.SetParent(&*Object().Find("TitleStripLines"));
  }
}

void PopupController::OnFrame() {
  // Comes before the lock check, because the notices have to keep clear of side windows also while
  // an announcement is up.
  KeepNoticesClear();
  if (_worldPopupLock) return;
  // No time adds up under the lock, so two queued announcements come about 4 seconds apart: 3 for
  // the lock, then 1 for the interval.
  LastUpdateTime_ += Clock::Delta();
  if (LastUpdateTime_ < UPDATE_INTERVAL) return;
  LastUpdateTime_ = 0;
  if (!PopupWorldMsgQueue.empty()) ShowNextWorldMessage();
}

void PopupController::AddMsg(std::string_view key, std::string str) {
  const auto row = TableManager::GetSystemSystemMsg(key);
  // Without a row there is no `IsChatting` to go by, so the line stays out of the chat.
  if (!row) return AddPlayerNoticeMsg(std::move(str), false);
  switch (row->SystemMsgType) {
    case TBL::SystemMsgType_PlayerNotice: return AddPlayerNoticeMsg(std::move(str), row->IsChatting);
    case TBL::SystemMsgType_Notice: return AddNoticeMsg(std::move(str), row->IsChatting);
    case TBL::SystemMsgType_Tower: return AddTowerModeMsg(std::move(str), row->IsChatting);
    // A row of another type shows nothing and writes nothing to the chat.
    default: return;
  }
}

void PopupController::Push(MessageStack& stack, std::string msg, bool chatAdd) {
  if (!Init) return;
  if (chatAdd) {
    // The chat copy has to be written before `msg` is moved into the stack.
    WriteToChatLog(ToLocales("Mail_System"), msg, TBL::ChattingType_SystemNotice);
  }
  stack.Push(std::move(msg));
}

void PopupController::AddSystemPopupMsg(std::string msg, float closeDelay, bool chatAdd) {
  if (!Init) return;
  if (chatAdd) {
    WriteToChatLog("", msg, TBL::ChattingType_SystemNotice);
  }
  ShowLine(*_SystemPopupMsgObj, *_SystemPopupMsgText, std::move(msg));
  // The previous line's timer would cut this one short: a line shown at 0 for 3 seconds would hide
  // one shown at 2 after a single second.
  _SystemLineTimer.Cancel();
  _SystemLineTimer = After(this, closeDelay, [this] { _SystemPopupMsgObj->SetActive(false); });
}

void PopupController::AddWorldPopupMsg(std::string msg, float closeDelay, TBL::ChattingType chattingType,
                                       bool chatAdd) {
  if (!Init) return;
  if (chatAdd) WriteToChatLog("", msg, chattingType);
  ShowLine(*_WorldPopupMsgObj, *_WorldPopupMsgText, std::move(msg));
  After(this, closeDelay, [this] { _WorldPopupMsgObj->SetActive(false); });
}

void PopupController::AddWorldPopupMsgQueue(std::string msg) { PopupWorldMsgQueue.push_back(std::move(msg)); }

void PopupController::ShowNextWorldMessage() {
  std::optional<WorldMessage> message = RenderWorldMessage(PopupWorldMsgQueue.front(), UnknownItem::EmptyText);
  // Popped before the check, so that a malformed entry cannot hold up the queue. It takes no lock
  // either, and the next entry gets its turn after one interval.
  PopupWorldMsgQueue.pop_front();
  if (!message) return LogWarning("Dropped a malformed world announcement");
  AddWorldPopupMsg(std::move(message->text), WorldPopupDelay, message->chattingType, true);
  _worldPopupLock = true;
  After(this, WorldPopupDelay, [this] { _worldPopupLock = false; });
}

void PopupController::AddPopupMsg(std::string msg) {
  if (!Init) return;
  PopupMsgQueue.push_back(std::move(msg));
  // The restart begins the opening half second again, so warnings that come faster than that are
  // held until they pause, then play one a second. Nothing queued is lost, since the queue belongs
  // to the controller and not to the routine.
  RestartRoutine(_Warnings, PlayWarnings());
}

Routine PopupController::PlayWarnings() {
  co_await Seconds(0.5);
  while (!PopupMsgQueue.empty()) {
    _PopupMessageView->StartPopupMessage(std::move(PopupMsgQueue.front()));
    PopupMsgQueue.pop_front();
    co_await Seconds(1);
  }
}

void PopupController::AddTweenPopupMsg(std::string msg) {
  if (!Init) return;
  // Enabling the object is what starts its animation (`TweenPopupMsgView::OnEnable`). It disables
  // itself at the end, so that the next message can start it again.
  _TweenPopupMsg->SetActive(true);
  _TweenPopupMsg->SetText(std::move(msg));
}

}  // namespace farland
