#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/table_text.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/chat/state/chat_macro.h"
#include "ui/features/chat/state/chatting_tap_option.h"
#include "ui/features/chat/state/slang_filter.h"
#include "ui/features/chat/view/chat_lines.h"
#include "ui/features/chat/view/chat_rows.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/window.h"

namespace farland {

class MacroChattingView;
class MacroEditEmotionView;
class MacroSetEmotionView;
class MacroSetOptionEmotionView;

// The chat panel of the world and the client's message log. Every part of the client writes its lines here; the
// player reads them by channel, sends chat, whispers, blocks, and keeps macros and quick emoticons.
// The panel is a left window; the centre box beside it shows while the panel is closed. Its sides live in
// chatting_*.cpp, one file for each.
class Chatting : public Window<Chatting, UIType::LEFT> {
 public:
  static constexpr int kTabCount = 7;
  static constexpr int kWhisperTab = 3;
  static constexpr int kMaxWhisperTargets = 10;
  static constexpr int _macroMaxCount = 10;
  static constexpr int _MaxCenterMessage = 5;
  // What one line of another player may take on screen, in UTF-16 units.
  static constexpr int kMaxShownMessage = 300;
  // What the player may type in one line, in UTF-16 units.
  static constexpr int kMaxInputLength = 100;

  // The panel and its tabs (chatting.cpp).
  void ToggleUI();
  void OpenChattingView(bool value) { OnUI(value); }
  void ActiveChat(bool value) { OnUI(value); }
  void FilterChattingType(int selectTap);
  void OnChattingInput(bool value);
  void InputInit();
  TBL::ChattingType GetChattingType() const { return m_chatTapType; }
  int SelectedTab() const { return m_selectTapIndex; }
  bool IsLimitedChattingLevel() const { return m_isLimitedChattingLevel; }

  // Lines (chatting_lines.cpp). Players' lines are dropped when the speaker is blocked; system lines never are.
  void ReceiveMessageFromChat(const std::string& sender, const std::string& text, TBL::ChattingType kind);
  void SendMessageToChat(const std::string& sender, const std::string& text, TBL::ChattingType kind);
  void PushUnitTalkBalloon(int32_t entityId, const std::string& msg, bool isNpc = false);
  void EventTalkBalloon(int32_t entityId, const std::string& msg, bool isNpc = false);
  const ChatLineBox& Box(TBL::ChattingType tab) const;
  const ChatLineBox& CenterBox() const { return _CenterLines; }
  // A side panel takes the place where the centre box shows; its lines stay in the chat boxes.
  void HideCenterChat() {
    _CenterChatObj->SetActive(false);
    _CenterWaits = false;
    _CenterClosing = false;
  }
  void CheckConnectingTime();

  // Tab options (chatting_options.cpp).
  void LoadTapOption(TBL::ChattingType tab);
  void SaveTapOption(TBL::ChattingType tab);
  void SetDefaultTapOption(TBL::ChattingType tab);
  const ChattingTapOption* FindTapOption(TBL::ChattingType tab) const;
  void OnClick_OptionBtn();
  void OnClick_ChattingOptionCloseBtn();
  void FindOptionTap(TBL::ChattingType kind);

  // Sending (chatting_sending.cpp).
  void OnClick_SendBtn();
  void SendChatToServer(const std::string& msg);
  void ReqSendWorldChatting(const std::string& msg);
  void ReqSendNormalChatting(const std::string& msg);
  void ReqSendPartyChatting(const std::string& msg);
  void ReqSendGuildChatting(const std::string& msg);
  void ReqSendTeamChatting(const std::string& msg);

  // Banned words (chatting_slang.cpp).
  void LoadSlangDefaultFilter();
  bool IsSlangFilterLoaded() const { return m_isSlangFilterLoadComplete; }
  std::string SlangChange(const std::string& content) const;
  static bool CheckExistSlang(const std::string& msg);
  static bool CheckExistChattingSlang(const std::string& msg);
  static std::vector<std::string> CheckExistSlangMakeList(const std::string& msg);

  // Whispers (chatting_whispers.cpp). Each delivered whisper is echoed from the queue of those sent.
  void AddReceiveWhisperUser(const std::string& name);
  void AddFindedWhisperUser(const std::string& name);
  void ReqFindWhisperUser(const std::string& name);
  void ReqSendWhisperChatting(const std::string& target, const std::string& text);
  void OnWhisperDelivered();
  void OnWhisperRefused();
  // A new sign-in to the chat server: the whispers sent over an earlier connection will never be answered.
  void OnChatSignedIn();
  void SetWhisperUser(const std::string& name);
  void OpenWhisperChat(const std::string& name);
  void OnClick_FindWhisperUserCancel();
  const std::string& SelectWhisperTarget() const { return _SelectWhisperTarget; }
  std::vector<std::string> WhisperTargets() const;
  bool IsWhisperHave() const { return m_isWhisperHave; }
  void SetWhisperHave(bool value);
  bool IsWhisperFind() const { return m_isWhisperFind; }
  void SetWhisperFind(bool value);

  // Blocking and the chat ban (chatting_blocking.cpp). The block list is ChatManager's.
  static bool InBlockList(const std::string& name);
  void ReqChatBlock(const std::string& name, bool flag);
  void BlockInputInit();
  void OnBlockNotice(bool value);
  bool IsBlockChatting() const { return m_blockChatting; }
  void SetBlockChatting(bool value) { m_blockChatting = value; }
  void ClearChsttingBlock() { m_blockChatting = false; }
  void UpdateBlockRemainTime();
  int64_t BlockRemainTime() const { return m_blockRemainTime; }
  std::string GetChattingBlockRemailTime() const;
  // The refusal of a line during a chat ban: a notice in the chat and a message line.
  void ShowChatBanRefusal();

  // Macros (chatting_macros.cpp).
  void OpenMacroMenu();
  void MakeChattingMacroList();
  void SaveMacro(ChattingMacro macro);
  void UpdateChattingMacro(int slot);
  void OpenMacroEdit(MacroChattingView& row);
  void SetEditMacroEmotion(int32_t emotionIndex);
  void SendMacro(const MacroChattingView& row);
  void ClearChattingMacroListSelect();
  void CloseMacroEdit();
  bool IsCoolTimeSendMacro() const { return m_isBlockEmotion; }
  void ActiveCooltimeSendMacro();
  void ReleaseCoolTimeLock();
  bool IsBlockEmotion() const { return m_isBlockEmotion; }
  void SetBlockEmotion(bool value);

  // Emoticons (chatting_emotions.cpp).
  void LoadQuickEmotion();
  void OpenEmotionMenu();
  void MakeQuickEmotionList();
  void OnClick_EmotionOptionBtn();
  void AddQuickEmotion(int32_t index);
  void DeleteQuickEmotion(int32_t index);
  bool IsExistQuickEmotionList(int32_t index) const;
  void UpdateExistQuickEmotionCheckMark();
  void CloseEmotionOptionWindow();
  void OnClick_EmotionOptionCloseBtn();
  bool IsOpenEmotionEditWindow() const;
  const std::vector<int32_t>& QuickEmotionList() const { return _QuickEmotionList; }

  // Commands for developers, only in development builds (chatting_cheats.cpp).
  bool CheckClientCheat(const std::string& line);

 private:
  struct ChannelBox {
    TBL::ChattingType tab;
    ChatLineBox lines;
    Ref<SceneObject> object;
    Ref<ScrollView> content;
    Ref<Text> area;
  };
  // What a line on the channel costs; index 0 is free.
  static ItemEntry CostOf(TBL::ChattingType channel);
  struct PendingWhisper {
    std::string target;
    std::string text;
  };

  void OnMessageAwake() override;
  void ConfigureExtraObservers() override;
  void OnMessageStart() override;
  void OnOpened() override { LoadSlangDefaultFilter(); }
  void OnClosed() override { OnClick_ChattingOptionCloseBtn(); }

  // chatting.cpp
  void BindTabs();
  void ShowCostAndLevel();
  void ShowMenu(SceneObject& menu);
  void OnValueChanged_ToggleChatting();
  void SelectTab(int index);
  void CheckInputChatting(const std::string& text);

  // chatting_lines.cpp
  void SetBoxLimits();
  void MakeMessage(const std::string& sender, const std::string& message, TBL::ChattingType kind);
  void MakeCenterMessage(const std::string& sender, const std::string& message, TBL::ChattingType kind);
  ChatLine MakeLine(const std::string& sender, const std::string& message, TBL::ChattingType kind) const;
  void ShowBox(ChannelBox& box);
  Routine CloseCenterMsg();
  // Shows the centre box with its lines for another eight seconds.
  void ShowCenterBox();
  // A talk's card stands where the centre box shows: its lines wait for the talk to end.
  void OnTalkOnScreen(bool talk);
  void TalkBalloon(int32_t entityId, const std::string& msg, bool checkBlock);

  // chatting_options.cpp
  void BindOptions();
  void OnValueChanged_OptionTab(TBL::ChattingType tab);
  void OnValueChanged_CheckboxAll();
  void OnValueChanged_Checkbox();
  void OnCheckboxAll(bool value);
  TapOptionValues CheckboxValues() const;
  std::array<Toggle*, 12> Checkboxes() const;
  // The option-tab toggles of the nine tabs of kOptionTabs, in that order.
  std::array<Toggle*, 9> OptionTabToggles() const;
  Routine CheckDefaultTapOption(TBL::ChattingType tab);

  // chatting_whispers.cpp
  void BindWhispers();
  void InitWhisperDropDown();
  void RefreshWhisperDropdown(bool selectLast);
  void SelectWhisperUser(int option);
  void DropDownExtendWhisper(bool expanded);
  void OnClick_FindWhisperBtn();
  void OnClick_FindWhisperUserOk();
  void CheckInputWhisperUser(const std::string& text);
  void OnValueChanged_ToggleWhisper();

  // chatting_blocking.cpp
  void BindBlocking();
  void OnClick_FindBlockBtn();
  void OnClick_FindBlockUserCancel();
  void OnClick_BlockBtn();
  void CheckInputBlockUser(const std::string& text);
  void OnValueChanged_ToggleBlockOption();
  void OnChatBlocked(const std::string& name);

  // chatting_macros.cpp
  void BindMacros();
  void OnValueChanged_ToggleMacro();
  void SettingMacroEdit(const MacroChattingView& row);
  void MakeHaveEmotionList(int32_t selected);
  void SelectMacroEditEmotion(int32_t index);
  void OnValueChanged_ToggleMacroOption(int channel);
  void MacroEditInput();
  void OnClick_MacroOptionCloseBtn();

  // chatting_emotions.cpp
  void BindEmotions();
  void OnValueChanged_ToggleEmotion();
  // An emoticon of the chat, as against one of the other skins.
  static bool IsChatEmotion(int32_t index);
  void MakeQuickEmotionOptionList();
  void SetUsingEmotionCount(int count, int maximum);
  void StoreQuickEmotion() const;

  // The current tab.
  int m_selectTapIndex = 2;
  TBL::ChattingType m_chatTapType = TBL::ChattingType_Normal;
  TBL::ChattingType m_chatTapTypeOption = TBL::ChattingType_Normal;
  bool m_isLimitedChattingLevel = false;

  // Lines.
  std::array<ChannelBox, 9> _Boxes;
  ChatLineBox _CenterLines{_MaxCenterMessage};
  RoutineHandle CloseCenterMsgEnumerator;
  bool _CenterWaits = false;    // lines came, or stood, while a talk was on the screen
  bool _CenterClosing = false;  // the box is sliding out
  int m_TipSecond = 0;
  int m_ConnectingSecond = 0;
  int m_ConnectingCount = 0;
  std::string m_systemTitle;
  std::vector<ChattingTapOption> _TapOptions;

  // Banned words.
  SlangFilter m_slangFilter;
  bool m_isSlangFilterLoadComplete = false;

  // Whispers.
  std::vector<std::string> _WhisperNames;
  std::string _SelectWhisperTarget;
  std::deque<PendingWhisper> _SentWhispers;
  bool m_isWhisperHave = false;
  bool m_isWhisperFind = false;

  // Blocking.
  bool m_blockChatting = false;
  int64_t m_blockRemainTime = 0;

  // Macros and emoticons.
  ChattingMacro _NowChattingMacro;
  // One row for each macro slot, in slot order.
  BoundList<MacroChattingView> _chattingMacroList{this, "ChattingContent", "ui/chat/macro_row"};
  BoundList<MacroEditEmotionView> _macroEditEmotionList{this, "MacroOptionContent", "ui/chat/macro_emotion"};
  bool m_isBlockEmotion = false;
  Subscription _CoolTimeRelease;
  std::vector<int32_t> _QuickEmotionList;
  BoundList<MacroSetEmotionView> _macroSetEmotionList{this, "LeftChatObj/EmotionContent", "ui/chat/quick_emotion"};
  BoundList<MacroSetOptionEmotionView> _macroSetOptionEmotionList{this, "EmotionOptionContent",
                                                                  "ui/chat/quick_emotion_option"};

  // The panel.
  Control<SceneObject> _ChattingObj{this, "ChattingObj"};
  Control<SceneObject> _MacroObj{this, "MacroObj"};
  Control<SceneObject> _EmotionObj{this, "EmotionObj"};
  Control<Toggle> _ToggleChatting{this, "ToggleChatting"};
  Control<Toggle> _ToggleMacro{this, "ToggleMacro"};
  Control<Toggle> _ToggleEmotion{this, "ToggleEmotion"};
  Control<SceneObject> _MenuTapNew{this, "MenuTapNew"};

  // The tabs.
  Control<Toggle> _ToggleAll{this, "ToggleAll"};
  Control<Toggle> _ToggleWorld{this, "ToggleWorld"};
  Control<Toggle> _ToggleNormal{this, "ToggleNormal"};
  Control<Toggle> _ToggleWhisper{this, "ToggleWhisper"};
  Control<Toggle> _ToggleParty{this, "ToggleParty"};
  Control<Toggle> _ToggleTeam{this, "ToggleTeam"};
  Control<Toggle> _ToggleGuild{this, "ToggleGuild"};
  Control<Toggle> _ToggleGuildAlly{this, "ToggleGuildAlly"};
  Control<Toggle> _ToggleSystem{this, "ToggleSystem"};
  Control<Toggle> _ToggleBlock{this, "ToggleBlock"};
  Control<Dropdown> _CategoryDropdown{this, "CategoryDropdown"};
  Control<SceneObject> _WhisperTapNew{this, "WhisperTapNew"};
  Control<SceneObject> _CategoryTapNew{this, "CategoryTapNew"};

  // The input row.
  Control<TextInput> _ChattingInputField{this, "ChattingInputField"};
  Control<Button> _SendBtn{this, "SendBtn"};
  Control<SceneObject> _ChattingCostObj{this, "ChattingCostObj"};
  Control<Image> _CostImg{this, "CostImg"};
  Control<Text> _CostText{this, "CostText"};
  Control<SceneObject> _LimitObj{this, "LimitObj"};
  Control<Text> _LimitText{this, "LimitText"};

  // The option panel.
  Control<Button> _OptionBtn{this, "OptionBtn"};
  Control<SceneObject> _OptionBtnNotice{this, "OptionBtnNotice"};
  Control<SceneObject> _ChattingOptionObj{this, "ChattingOptionObj"};
  Control<Button> _ChattingOptionCloseBtn{this, "ChattingOptionCloseBtn"};
  Control<SceneObject> _ChattingOptionCheckboxBg{this, "ChattingOptionCheckboxBg"};
  Control<SceneObject> _ChattingOptionCheckbox{this, "ChattingOptionCheckbox"};
  Control<Toggle> _ToggleAllOption{this, "ToggleAllOption"};
  Control<Toggle> _ToggleWorldOption{this, "ToggleWorldOption"};
  Control<Toggle> _ToggleNormalOption{this, "ToggleNormalOption"};
  Control<Toggle> _ToggleWhisperOption{this, "ToggleWhisperOption"};
  Control<Toggle> _TogglePartyOption{this, "TogglePartyOption"};
  Control<Toggle> _ToggleTeamOption{this, "ToggleTeamOption"};
  Control<Toggle> _ToggleGuildOption{this, "ToggleGuildOption"};
  Control<Toggle> _ToggleGuildAllyOption{this, "ToggleGuildAllyOption"};
  Control<Toggle> _ToggleSystemOption{this, "ToggleSystemOption"};
  Control<Toggle> _ToggleBlockOption{this, "ToggleBlockOption"};
  Control<Toggle> _CheckboxAll{this, "CheckboxAll"};
  // In the order of the record's flags.
  Control<Toggle> _CheckboxWorld{this, "CheckboxWorld"};
  Control<Toggle> _CheckboxNormal{this, "CheckboxNormal"};
  Control<Toggle> _CheckboxWhisper{this, "CheckboxWhisper"};
  Control<Toggle> _CheckboxParty{this, "CheckboxParty"};
  Control<Toggle> _CheckboxTeam{this, "CheckboxTeam"};
  Control<Toggle> _CheckboxGuild{this, "CheckboxGuild"};
  Control<Toggle> _CheckboxGuildAlly{this, "CheckboxGuildAlly"};
  Control<Toggle> _CheckboxItemGet{this, "CheckboxItemGet"};
  Control<Toggle> _CheckboxExpGet{this, "CheckboxExpGet"};
  Control<Toggle> _CheckboxWorldItemGet{this, "CheckboxWorldItemGet"};
  Control<Toggle> _CheckboxConnect{this, "CheckboxConnect"};
  Control<Toggle> _CheckboxEtcTip{this, "CheckboxEtcTip"};

  // The centre box.
  Control<SceneObject> _CenterChatObj{this, "CenterChatObj"};
  Control<Text> _CenterChatArea{this, "CenterChatArea"};
  Control<CanvasGroup> _CenterChatCanvasGroup{this, "CenterChatObj"};
  // Slides the box in as it appears and out once it has faded.
  Control<MenuOpenCloseManager> _centerChatOpenCloseManager{this, "CenterChatPanel"};

  // Whispers.
  Control<SceneObject> _FindWhisperObj{this, "FindWhisperObj"};
  Control<Button> _FindWhisperBtn{this, "FindWhisperBtn"};
  Control<Dropdown> _WhisperDropdown{this, "WhisperDropdown"};
  Control<SceneObject> _FindWhisperUserObj{this, "FindWhisperUserObj"};
  Control<TextInput> _FindWhisperInputField{this, "FindWhisperInputField"};
  Control<Button> _FindWhisperUserOk{this, "FindWhisperUserOk"};
  Control<Button> _FindWhisperUserCancel{this, "FindWhisperUserCancel"};

  // Blocking.
  Control<SceneObject> _BlockObj{this, "BlockObj"};
  BoundList<ChattingBlockView> _BlockContent{this, "BlockContent", "ui/chat/block_row"};
  Control<Button> _FindBlockBtn{this, "FindBlockBtn"};
  Control<SceneObject> _FindBlockUserObj{this, "FindBlockUserObj"};
  Control<TextInput> _BlockInputField{this, "BlockInputField"};
  Control<Button> _BlockBtn{this, "BlockBtn"};
  Control<Button> _FindBlockUserCancel{this, "FindBlockUserCancel"};
  Control<SceneObject> _BlockTapNotice{this, "BlockTapNotice"};

  // Macros.
  Control<SceneObject> _MacroOptionObj{this, "MacroOptionObj"};
  Control<Button> _MacroOptionCloseBtn{this, "MacroOptionCloseBtn"};
  Control<Toggle> _ToggleMacroOptionNormal{this, "ToggleMacroOptionNormal"};
  Control<Toggle> _ToggleMacroOptionParty{this, "ToggleMacroOptionParty"};
  Control<Toggle> _ToggleMacroOptionGuild{this, "ToggleMacroOptionGuild"};
  Control<TextInput> _MacroEditInputField{this, "MacroEditInputField"};

  // Emoticons.
  Control<SceneObject> _EmptyQuickEmotionText{this, "EmptyQuickEmotionText"};
  Control<Button> _EmotionOptionBtn{this, "EmotionOptionBtn"};
  Control<SceneObject> _EmotionOptionObj{this, "EmotionOptionObj"};
  Control<Button> _EmotionOptionCloseBtn{this, "EmotionOptionCloseBtn"};
  Control<Text> _UsingEmotionCount{this, "UsingEmotionCount"};
};

}  // namespace farland
