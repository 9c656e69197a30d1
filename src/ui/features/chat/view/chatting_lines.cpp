// The lines of the chat boxes and the centre box, the tips and the talk balloons.

#include <utility>

#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/random.h"
#include "support/utf16.h"
#include "ui/features/chat/view/chatting.h"
#include "ui/features/quest/view/quest_event_ui.h"
#include "ui/framework/menu_open_close_manager.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// The box of each tab, and the channel whose row gives its size.
struct ChannelBoxKind {
  TBL::ChattingType tab;
  TBL::ChattingType sizeFrom;
  // This is the start of two scene object names: "World" leads SetBoxLimits to "WorldChatObj" and
  // "WorldChatArea".
  const char* prefix;
};
// The order here becomes the order of _Boxes, which SetBoxLimits fills by index. The All tab
// borrows the size of the World row, and the system tab that of the SystemWorld_Item row.
constexpr std::array<ChannelBoxKind, 9> kChannelBoxKinds{{
    {TBL::ChattingType_All, TBL::ChattingType_World, "All"},
    {TBL::ChattingType_World, TBL::ChattingType_World, "World"},
    {TBL::ChattingType_Normal, TBL::ChattingType_Normal, "Normal"},
    {TBL::ChattingType_Whisper, TBL::ChattingType_Whisper, "Whisper"},
    {TBL::ChattingType_Party, TBL::ChattingType_Party, "Party"},
    {TBL::ChattingType_Team, TBL::ChattingType_Team, "Team"},
    {TBL::ChattingType_Guild, TBL::ChattingType_Guild, "Guild"},
    {TBL::ChattingType_GuildAlly, TBL::ChattingType_GuildAlly, "GuildAlly"},
    {TBL::ChattingType_SystemWorld, TBL::ChattingType_SystemWorld_Item, "System"},
}};

// A box keeps its row's count less 50 lines, and never fewer than one.
int BoxLimit(TBL::ChattingType sizeFrom) {
  const auto row = TableManager::GetSystemChatting(sizeFrom);
  // A count of 200 gives 150 lines; a count of 30 would give -20 and is raised to 1. A channel
  // without a row also gets 1.
  return row ? std::max(static_cast<int>(row->ChattingMsgCnt) - 50, 1) : 1;
}

}  // namespace

// Run this before lines arrive: each slot gets a new, empty line box, so lines held until then are
// lost. The scene must hold both objects for each prefix, because they are used without a check.
void Chatting::SetBoxLimits() {
  for (size_t i = 0; i < kChannelBoxKinds.size(); ++i) {
    const ChannelBoxKind& kind = kChannelBoxKinds[i];
    const std::string prefix = kind.prefix;
    const Ref<SceneObject> object = Object().Find(prefix + "ChatObj");
    const Ref<SceneObject> area = Object().Find(prefix + "ChatArea");
    _Boxes[i] = {.tab = kind.tab,
                 .lines = ChatLineBox(BoxLimit(kind.sizeFrom)),
                 .object = object,
                 .content = object->Get<ScrollView>(),
                 .area = area->Get<Text>()};
  }
}

// A tab without a box throws instead of returning an empty one, so callers must ask for a tab that
// SetBoxLimits has filled.
const ChatLineBox& Chatting::Box(TBL::ChattingType tab) const {
  for (const ChannelBox& box : _Boxes) {
    if (box.tab == tab) return box.lines;
  }
  throw std::out_of_range("no chat box for this tab");
}

// The block list is asked here and not in SendMessageToChat, which otherwise takes the same two
// steps. The tab boxes and the centre box filter the line separately, so it can show in one and
// not in the other.
void Chatting::ReceiveMessageFromChat(const std::string& sender, const std::string& text, TBL::ChattingType kind) {
  if (InBlockList(sender)) return;
  MakeMessage(sender, text, kind);
  MakeCenterMessage(sender, text, kind);
}

void Chatting::SendMessageToChat(const std::string& sender, const std::string& text, TBL::ChattingType kind) {
  MakeMessage(sender, text, kind);
  MakeCenterMessage(sender, text, kind);
}

ChatLine Chatting::MakeLine(const std::string& sender, const std::string& message, TBL::ChattingType kind) const {
  // Both callers drop a kind without a row before they come here, so the white fallback below is a
  // second guard.
  const auto row = TableManager::GetSystemChatting(kind);
  std::string shown = message;
  // The length is counted in UTF-16 units, not bytes. A line of exactly kMaxShownMessage units
  // stays whole; one unit more is cut to the limit and gets three dots. Kinds that are not player
  // chat keep their full length.
  if (IsPlayerChat(kind) && Utf16Length(shown) > kMaxShownMessage) {
    shown = Utf16Substring(shown, 0, kMaxShownMessage) + "...";
  }
  return {.kind = kind, .color = row ? row->ColorValue : "FFFFFF", .sender = sender, .message = std::move(shown)};
}

void Chatting::MakeMessage(const std::string& sender, const std::string& message, TBL::ChattingType kind) {
  if (!TableManager::GetSystemChatting(kind)) return;
  const ChatLine line = MakeLine(sender, message, kind);
  for (ChannelBox& box : _Boxes) {
    // The options are asked once, when the line comes: a box that refuses it does not store it, so
    // a later tick cannot bring it back. One line can enter several boxes.
    if (!TapOptionCheck(_TapOptions, box.tab, kind)) continue;
    box.lines.Add(line);
    // A hidden box just stores the line; its text is rebuilt when ShowBox next runs for it.
    if (box.object->ActiveInHierarchy()) ShowBox(box);
  }
}

void Chatting::ShowBox(ChannelBox& box) {
  // Read this before the text changes, since new text can move the end. With a maximum of 300, a
  // position of 299.5 counts as the end and 298 does not, so a player who has scrolled up to read
  // is left there.
  const bool atEnd = box.content->Position().y >= box.content->MaxPosition().y - 1;
  box.area->SetText(box.lines.Text());
  if (atEnd) box.content->ScrollToEnd();
}

void Chatting::MakeCenterMessage(const std::string& sender, const std::string& message, TBL::ChattingType kind) {
  // The centre box follows the options of the chat tab now selected, not those of all tabs.
  if (!TableManager::GetSystemChatting(kind) || !TapOptionCheck(_TapOptions, m_chatTapType, kind)) return;
  // The line is stored before the checks on visibility, so one that comes while the box is held
  // back still stands there when the box next shows.
  _CenterLines.Add(MakeLine(sender, message, kind));
  _CenterChatArea->SetText(_CenterLines.Text());
  // The open chat panel shows the same lines, and any panel of that side would hide half of the box.
  if (Opened() || MenuOpenCloseManager::AnyOpen(MenuOpenCloseManager::CloseType::Left)) return;
  if (QuestEventUI::TalkOnScreen().Get()) {
    _CenterWaits = true;
    return;
  }
  ShowCenterBox();
}

void Chatting::ShowCenterBox() {
  // Without this stop, the countdown of an earlier line would go on to fade and close the box
  // under the new one. The alpha is reset next because that fade may already have begun.
  CloseCenterMsgEnumerator.Stop();
  _CenterChatCanvasGroup->SetAlpha(1);
  // A line that comes while the box slides out brings it back in.
  if (!_CenterChatObj->ActiveSelf() || std::exchange(_CenterClosing, false)) {
    _CenterChatObj->SetActive(true);
    _centerChatOpenCloseManager->OpenMenu({});
  }
  CloseCenterMsgEnumerator = StartRoutine(CloseCenterMsg());
}

// The loot of a quest's reward comes as the next quest's talk begins: it is read once the talk is over.
void Chatting::OnTalkOnScreen(bool talk) {
  if (talk) {
    if (!_CenterChatObj->ActiveSelf()) return;
    // Stopping the countdown also keeps the lines, which are emptied at its end; they show again
    // after the talk.
    CloseCenterMsgEnumerator.Stop();
    _CenterChatObj->SetActive(false);
    _CenterWaits = true;
  } else if (std::exchange(_CenterWaits, false)) {
    // The waiting mark is already cleared at this point, so a box held back by an open panel is
    // not shown later on its own.
    if (Opened() || MenuOpenCloseManager::AnyOpen(MenuOpenCloseManager::CloseType::Left)) return;
    ShowCenterBox();
  }
}

// Each new line keeps the box in full view for another 7 seconds; it fades in the 8th.
Routine Chatting::CloseCenterMsg() {
  co_await Seconds(7);
  co_await _CenterChatCanvasGroup->FadeTo(0, 1);
  // The object stays active while it slides out, so this flag is what tells ShowCenterBox to open
  // it again.
  _CenterClosing = true;
  _centerChatOpenCloseManager->CloseMenu([this] {
    _CenterClosing = false;
    _CenterChatObj->SetActive(false);
    _CenterLines = ChatLineBox(_MaxCenterMessage);
  });
}

// Expects one call a second: both counters grow by one per call, and the notice turns its count
// into hours by dividing by 3600.
void Chatting::CheckConnectingTime() {
  const UserInfo& user = *UserInfo::Instance();
  if (user.ChattingBlockTime <= 0) {
    m_blockChatting = false;
  } else {
    // The update comes first, so that the flag is set from the fresh remaining time.
    UpdateBlockRemainTime();
    m_blockChatting = m_blockRemainTime > 0;
  }
  ++m_TipSecond;
  ++m_ConnectingSecond;
  const auto& vars = *TableManager::Vars();
  if (std::cmp_greater_equal(m_TipSecond, vars.Chatting_TipRotationTime)) {
    const int rows = static_cast<int>(TBL::FLM_System::RootObject::root().ChattingTip.size());
    if (const auto tip = TableManager::GetSystemChattingTip(Random().Range(1, rows))) {
      ReceiveMessageFromChat(m_systemTitle, ToLocales(tip->LocaleDes), TBL::ChattingType_SystemTip);
    }
    // The count restarts even when no tip row was found, so a missing row costs one turn and is
    // not retried on the next call.
    m_TipSecond = 0;
  }
  if (std::cmp_greater_equal(m_ConnectingSecond, vars.Chatting_ConnectNoticeTime)) {
    ++m_ConnectingCount;
    // The product is widened to 64 bits before it is divided, and the division drops the rest:
    // with a notice time of 1800, the third notice gives 5400 / 3600 = 1.
    const int64_t hours = int64_t{vars.Chatting_ConnectNoticeTime} * m_ConnectingCount / 3600;
    ReceiveMessageFromChat(m_systemTitle, ToLocales("Common_95", hours), TBL::ChattingType_SystemTip);
    m_ConnectingSecond = 0;
  }
}

// This way asks the block list, while EventTalkBalloon skips it. Both ignore their last argument.
void Chatting::PushUnitTalkBalloon(int32_t entityId, const std::string& msg, bool) { TalkBalloon(entityId, msg, true); }

void Chatting::EventTalkBalloon(int32_t entityId, const std::string& msg, bool) { TalkBalloon(entityId, msg, false); }

void Chatting::TalkBalloon(int32_t entityId, const std::string& msg, bool checkBlock) {
  // An entity that is gone, is no Unit2D or has no title UI gets no balloon.
  const auto unit = EntityManager::Instance()->GetEntity(entityId).As<Unit2D>();
  if (!unit || !unit->TitleUI()) return;
  if (checkBlock && InBlockList(unit->NickName)) return;
  // A balloon shows whole the longest line that the input takes; only another client's line is longer.
  std::string shown = msg;
  if (Utf16Length(shown) > kMaxInputLength) shown = Utf16Substring(shown, 0, kMaxInputLength) + "...";
  unit->TitleUI()->AddTalk(std::move(shown), static_cast<float>(TableManager::Vars()->Chatting_NormalPlayTime));
}

}  // namespace farland
