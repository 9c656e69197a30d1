/*
 * Shows a panel of quick emoticons and sends the tapped one to the server. Opening it refills the
 * list from the Chatting instance, which also keeps the cool time shared with macros. A tap checks
 * that cool time, goes through ReqSendEmotion and then closes the panel.
 */
#include "ui/features/chat/view/emotion_ui.h"
#include "data/tables/groups/system_table.h"
#include "engine/scene/layout_registry.h"

#include "assets/vessa_addressable_manager.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/layout.h"
#include "net/client/request.h"
#include "protocol/messages/field_social.h"
#include "ui/features/chat/view/chatting.h"

namespace farland {

FARLAND_COMPONENT(EmotionUI);
FARLAND_COMPONENT(EmotionQuickView);

// Does not test the cool time, so a caller checks it first, as OnClick_PlayBtn does.
void EmotionUI::ReqSendEmotion(int32_t index) {
  if (const auto chat = Chatting::Instance()) chat->ActiveCooltimeSendMacro();
  Send(CTS_EMOTICON_USE_NTFT{.EmoticonIndex = index});
}

void EmotionUI::OnStart() { _LeftObj->SetActive(false); }

void EmotionUI::OnUI(bool value) {
  _LeftObj->SetActive(value);
  if (value) MakeEmotionList();
}

void EmotionUI::ToggleUI() { OnUI(!IsOpen()); }

bool EmotionUI::IsOpen() const { return _LeftObj->ActiveInHierarchy(); }

void EmotionUI::MakeEmotionList() {
  const auto chat = Chatting::Instance();
  if (!chat) return _Emotions.Clear();
  _Emotions.Show(chat->QuickEmotionList());
}

void EmotionQuickView::SettingView(int32_t index) {
  _emotionIndex = index;
  if (const auto skin = TableManager::GetSystemEmotion(index)) {
    VessaAddressableManager::SetImageSprite(_EmotionImg, "atlas_emotion", skin->EmoticonImg);
  }
}

// An index of -1 means SettingView has not run yet, so there is nothing to send. Without a
// Chatting instance no cool time holds the tap back.
void EmotionQuickView::OnClick_PlayBtn() {
  const auto chat = Chatting::Instance();
  if (_emotionIndex == -1 || (chat && chat->IsCoolTimeSendMacro())) return;
  EmotionUI::ReqSendEmotion(_emotionIndex);
  if (const auto panel = EmotionUI::Instance()) panel->OnUI(false);
}

}  // namespace farland
