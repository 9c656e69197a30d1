// The panel, its channel tabs and the cost and level of the current channel.

#include "ui/features/chat/view/chatting.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/vars_table.h"
#include "engine/scene/layout_registry.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/quest/view/quest_event_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/chat_log.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/locale_text.h"
#include "data/tables/row_item_entries.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "rules/number_texts.h"
#include "support/strings.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/bottom_menu_ui.h"

namespace farland {

namespace {

// The tabs in the order of the tab index, with the channel that each sends to.
constexpr std::array<TBL::ChattingType, Chatting::kTabCount> kTabChannels{
    TBL::ChattingType_All,   TBL::ChattingType_World, TBL::ChattingType_Normal,     TBL::ChattingType_Whisper,
    TBL::ChattingType_Party, TBL::ChattingType_Guild, TBL::ChattingType_SystemWorld};

constexpr Color kCostShort = Color::Hex(0xE5534B);

}  // namespace

FARLAND_COMPONENT(Chatting);

// A channel without a row gives an empty entry instead of failing.
ItemEntry Chatting::CostOf(TBL::ChattingType channel) {
  const auto row = TableManager::GetSystemChatting(channel);
  return row ? ChattingCost(*row) : ItemEntry{};
}

// Lines of the chat log enter through SendMessageToChat, while what ChatManager hears takes the
// separate path set up in ConfigureExtraObservers.
void Chatting::OnMessageAwake() {
  ChatLogLines().Subscribe(this,
                           [this](const ChatLogLine& line) { SendMessageToChat(line.Sender, line.Text, line.Type); });
  BattleUIController::LeftSideCleared().Subscribe(this, [this] { HideCenterChat(); });
  QuestEventUI::TalkOnScreen().Subscribe(this, [this](bool talk) { OnTalkOnScreen(talk); });
}

void Chatting::ConfigureExtraObservers() {
  BottomMenuUI::Offer(this, "ChattingBtn", [this] { ToggleUI(); });
  BottomMenuUI::Offer(this, "EmotionBtn", [this] { OpenEmotionMenu(); });
  BottomMenuUI::Offer(this, "MacroBtn", [this] { OpenMacroMenu(); });
  BindTabs();
  BindOptions();
  BindWhispers();
  BindBlocking();
  BindMacros();
  BindEmotions();
  ChatManager::Instance()->Heard.Subscribe(this, [this](const ChatHeard& line) {
    ReceiveMessageFromChat(line.Sender, line.Text, line.Type);
    // Talk sets Balloon to the speaker's entity, and announcements such as a friend's login leave
    // it out, so only speech gets a balloon. The test is for presence, not value: entity 0 counts
    // too.
    if (line.Balloon) PushUnitTalkBalloon(*line.Balloon, line.Text, false);
  });
  Every(this, 1, [this] { CheckConnectingTime(); });
}

void Chatting::OnMessageStart() {
  // A ban that is still running when the panel starts applies from the outset.
  m_blockChatting = UserInfo::Instance()->ChattingBlockTime > 0;
  SetBoxLimits();
  // All nine records are made before the first is loaded, so LoadTapOption can count on one for
  // each tab in kOptionTabs.
  for (const TBL::ChattingType tab : kOptionTabs) _TapOptions.push_back({.tapType = tab});
  for (const TBL::ChattingType tab : kOptionTabs) LoadTapOption(tab);
  LoadQuickEmotion();
  InitWhisperDropDown();

  _CenterChatObj->SetActive(false);
  _ChattingOptionObj->SetActive(false);
  _FindWhisperUserObj->SetActive(false);
  _FindBlockUserObj->SetActive(false);
  _MacroOptionObj->SetActive(false);
  _EmotionOptionObj->SetActive(false);
  for (SceneObject* badge : {&*_MenuTapNew, &*_WhisperTapNew, &*_CategoryTapNew, &*_OptionBtnNotice, &*_BlockTapNotice})
    badge->SetActive(false);
  _ChattingInputField->SetLimit(kMaxInputLength);
  // An empty text turns the send button off until something is typed.
  CheckInputChatting({});
  // Comes last because it loads the options of the starting tab again and shows its box, which
  // needs the records and limits set above.
  FilterChattingType(m_selectTapIndex);
}

void Chatting::BindTabs() {
  const std::array<Toggle*, kTabCount> tabs{&*_ToggleAll,   &*_ToggleWorld, &*_ToggleNormal, &*_ToggleWhisper,
                                            &*_ToggleParty, &*_ToggleGuild, &*_ToggleSystem};
  for (int index = 0; index < kTabCount; ++index) {
    // The whisper toggle has its own handler below; listening here as well would handle one tap
    // twice.
    if (index == kWhisperTab) continue;
    tabs[index]->Listen(this, [this, index](bool on) {
      // A toggle that turns off is ignored, so only the newly chosen one selects its tab.
      if (on) SelectTab(index);
    });
  }
  _ToggleWhisper->Listen(this, [this] { OnValueChanged_ToggleWhisper(); });
  // The dropdown's value is used directly as a tab index, so its entries must follow the order of
  // kTabChannels.
  _CategoryDropdown->Listen(this, [this](int value) { SelectTab(value); });
  _ToggleChatting->Listen(this, [this] { OnValueChanged_ToggleChatting(); });
  _ToggleMacro->Listen(this, [this] { OnValueChanged_ToggleMacro(); });
  _ToggleEmotion->Listen(this, [this] { OnValueChanged_ToggleEmotion(); });
  _SendBtn->Listen(this, [this] { OnClick_SendBtn(); });
  _ChattingInputField->Listen(this, [this](const std::string& text) { CheckInputChatting(text); });
  // Submitting from the keyboard calls the send handler directly, so the button's interactable
  // state plays no part on this path.
  _ChattingInputField->Submitted.Subscribe(this, [this](const std::string&) { OnClick_SendBtn(); });
}

void Chatting::ToggleUI() {
  // Stands before the open check, so the mark for new chat is cleared on closing as well as on
  // opening.
  if (const auto menu = BottomMenuUI::Instance()) menu->OnChttingNew(false);
  if (Opened()) return Close();
  Open();
  // Set silently and then handled by an explicit call, so the chat menu is set up once whether or
  // not the toggle was already on.
  _ToggleChatting->SetOnSilently(true);
  OnValueChanged_ToggleChatting();
  InputInit();
  _CategoryDropdown->SetValueSilently(m_selectTapIndex);
}

// One of the chat, macro and emoticon menus, with every popup of the panel closed.
void Chatting::ShowMenu(SceneObject& menu) {
  for (SceneObject* each : {&*_ChattingObj, &*_MacroObj, &*_EmotionObj}) each->SetActive(each == &menu);
  OnClick_ChattingOptionCloseBtn();
  ClearChattingMacroListSelect();
  CloseMacroEdit();
  OnClick_EmotionOptionCloseBtn();
}

void Chatting::OnValueChanged_ToggleChatting() {
  // The listener also runs when the toggle goes off, and then the menu that is taking over must
  // not be replaced.
  if (!_ToggleChatting->IsOn()) return;
  ShowMenu(*_ChattingObj);
  FilterChattingType(m_selectTapIndex);
}

void Chatting::SelectTab(int index) {
  // Remembered so that reopening the panel, or coming back from the macro or emoticon menu, shows
  // the same tab.
  m_selectTapIndex = index;
  FilterChattingType(index);
}

void Chatting::FilterChattingType(int selectTap) {
  // An index out of range leaves channel, boxes and toggles alone; only the cost and level are
  // refreshed, for the channel chosen before.
  if (selectTap >= 0 && selectTap < kTabCount) {
    const TBL::ChattingType channel = kTabChannels[selectTap];
    // Nothing can be typed on All and System: index 4, Party, shows the input row, index 6 hides
    // it.
    OnChattingInput(channel != TBL::ChattingType_All && channel != TBL::ChattingType_SystemWorld);
    SetWhisperFind(selectTap == kWhisperTab);
    // Set before ShowCostAndLevel below, which takes its channel from m_chatTapType.
    m_chatTapType = m_chatTapTypeOption = channel;
    LoadTapOption(channel);
    for (ChannelBox& box : _Boxes) {
      box.object->SetActive(box.tab == channel);
      if (box.tab == channel) ShowBox(box);
    }
    const std::array<Toggle*, kTabCount> tabs{&*_ToggleAll,   &*_ToggleWorld, &*_ToggleNormal, &*_ToggleWhisper,
                                              &*_ToggleParty, &*_ToggleGuild, &*_ToggleSystem};
    // Toggle and dropdown are both brought into line silently, since their listeners call
    // SelectTab and would lead back into this method.
    tabs[selectTap]->SetOnSilently(true);
    _CategoryDropdown->SetValueSilently(selectTap);
    if (selectTap == kWhisperTab) SetWhisperHave(false);
  }
  ShowCostAndLevel();
}

// Shows what a line on the current channel costs and whether the character's level allows it.
// FilterChattingType calls it on every tab change, so each result has to replace that of the tab
// before.
void Chatting::ShowCostAndLevel() {
  const auto row = TableManager::GetSystemChatting(m_chatTapType);
  bool limited = false;
  if (!row) {
    _ChattingCostObj->SetActive(false);
  } else {
    const ItemEntry cost = ChattingCost(*row);
    // An item index below 1 means that the channel is free, so the price is hidden.
    if (cost.Index < 1) {
      _ChattingCostObj->SetActive(false);
    } else if (const auto item = TableManager::GetItem(cost.Index)) {
      VessaAddressableManager::SetImageSprite(_CostImg, "atlas_item", item->IconImgName);
      _CostText->SetText(Helpers::DrawNumber(cost.Count));
      if (const auto held = ItemManager::Instance()->GetItemByIndex(cost.Index)) {
        // With a price of 5, holding 3 colours the number as short, and holding 5 leaves it white.
        _CostText->SetColor(held->ItemAmount < cost.Count ? kCostShort : kWhite);
      }
      _ChattingCostObj->SetActive(true);
    }
    const int32_t level = CharacterInfo::Instance()->CharInfo.CharLv.Get();
    // A UseLevel of 0 means no limit. With 20, level 19 is limited and level 20 isn't.
    // std::cmp_less compares by value even if the two types differ in sign.
    if (row->UseLevel != 0 && std::cmp_less(level, row->UseLevel)) {
      _LimitText->SetText(ToLocales("Chatting_22", row->UseLevel));
      limited = true;
    }
  }
  // `limited` is still false for a channel without a row, so the notice and the flag left by
  // another tab are cleared here.
  _LimitObj->SetActive(limited);
  m_isLimitedChattingLevel = limited;
  FindOptionTap(m_chatTapType);
}

// Hides or shows the whole input row, not just the text field.
void Chatting::OnChattingInput(bool value) { Object().Find("ChattingInputRow")->SetActive(value); }

void Chatting::InputInit() { _ChattingInputField->SetText(""); }

void Chatting::CheckInputChatting(const std::string& text) { _SendBtn->SetInteractable(!text.empty()); }

}  // namespace farland
