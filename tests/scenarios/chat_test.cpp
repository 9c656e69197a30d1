/*
 * Plays chat scenarios through the game's own window and checks the outcome in the chat boxes, on
 * the screen, in the packets and in the sandbox's character data. Most tests begin with Meet,
 * which brings Anna and Bobby into the world, then open the panel and send lines through it.
 * Normal lines, world-chat requests and emoticons use the field connection, while whispers and
 * blocks go to the chat server, so the two kinds are sent and counted separately. Answers arrive
 * later, so tests wait for a line or a state before checking it. Where nothing should happen, they
 * let time run first, so that a late arrival would be caught.
 */
#include "ui/features/chat/view/chatting.h"

#include <thread>

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/rich_text.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/safe_player_prefs.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/login_info.h"
#include "sandbox/messages/chat_block_list.h"
#include "support/utf16.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "tools/log_viewer_ui.h"
#include "ui/features/chat/state/chat_manager.h"
#include "ui/features/chat/view/chat_rows.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

// Meet gives Anna all three, but the quick-emoticon test expects kSmile and kTears alone to be
// chosen. A change to this set changes its totals of 2.
constexpr int kSmile = 10100101, kTears = 10100102, kPvpSmirk = 10101101;

// Both players are set by Meet: _Anna borrows the character that Stage returns, and _Bobby is
// built in place. anna() dereferences a null pointer before Meet, so a test that stages Anna
// itself has to keep its own reference.
class ChatScenario : public FieldScenario {
 protected:
  static Chatting& Chat() { return *Chatting::Instance(); }
  // Returns the tab's whole text without its markup, so that tests compare words as a reader sees
  // them and not colour tags.
  static std::string Shown(TBL::ChattingType tab) { return StripRichText(Chat().Box(tab).Text()); }

  // Anna in town, with Bobby beside her.
  OtherPlayer& Meet() {
    // Stage and EnterWorld are separate steps so that the emoticon list is already part of the
    // character when she enters.
    sandbox::Character& anna = *(_Anna = &Stage(kFighter, "Anna"));
    anna.Get<STC_EMOTICON_LIST_NTFT>().EmoticonIndexList = {kSmile, kPvpSmirk, kTears};
    EnterWorld(anna);
    _Bobby.emplace(ui, sandbox, kGunner, "Bobby");
    _Bobby->EnterWorld();
    // Bobby stands 2.5 units from Anna along x and 1.5 along z, about 2.9 in all. The wait that
    // follows lets tests look up his unit as soon as Meet returns.
    sandbox::Staging(World(), _Bobby->Character()).Place(Me().Position() + Vec3(2.5f, 0, -1.5f));
    WaitForUnit(_Bobby->EntityId());
    return *_Bobby;
  }
  void OpenChat() {
    ui.Tap("ChattingBtn");
    ui.WaitForShown("ChattingInputField");
    ui.Run(0.3);  // it slides in
  }
  // Types and taps as a player does, so the selected channel, commands, word masking and bans all
  // take effect. The panel must be open, and the call does not wait for an answer.
  void Say(const std::string& text) {
    ui.Type("ChattingInputField", text);
    ui.Tap("SendBtn");
  }
  // Searches the whole tab, so a phrase that an older line already holds ends the wait at once;
  // choose words new to that tab. The phrase is also the label of the wait.
  void WaitForLine(TBL::ChattingType tab, const std::string& part) {
    ui.WaitUntil([&] { return Shown(tab).find(part) != std::string::npos; }, part);
  }

  sandbox::Character& anna() const { return *_Anna; }

  sandbox::Character* _Anna = nullptr;
  std::optional<OtherPlayer> _Bobby;
};

TEST_F(ChatScenario, ALineComesBackOnceAndRaisesABalloon) {
  OtherPlayer& bobby = Meet();
  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Well met, Anna!"});
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().OwerCharNick, "Bobby");  // the speaker hears himself too
  WaitForLine(TBL::ChattingType_Normal, "[Bobby] Well met, Anna!");
  EXPECT_TRUE(ui.IsShown("CenterChatObj"));
  ui.WaitForText("Well met, Anna!");
  const auto bobbyUnit = EntityManager::FindUnit(bobby.EntityId());
  ASSERT_TRUE(bobbyUnit && bobbyUnit->TitleUI());

  OpenChat();
  Say("Hello, Bobby.");
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().Message, "Hello, Bobby.");
  WaitForLine(TBL::ChattingType_Normal, "[Anna] Hello, Bobby.");
  // Leaves time for a second copy to turn up before the lines are counted.
  ui.Run(0.5);
  const auto& lines = Chat().Box(TBL::ChattingType_Normal).Lines();
  // A client that added the line on sending and again on the server's echo would give 2 here.
  EXPECT_EQ(std::ranges::count(lines, std::string("Hello, Bobby."), &ChatLine::message), 1);
  EXPECT_EQ(Chat().Box(TBL::ChattingType_World).Count(), 0);
  ui.Screenshot("chat");

  // With the panel closed, the centre box slides in with a new line, fades after seven seconds, slides out and goes.
  ui.Tap("BtnClose");
  ui.WaitForHidden("ChattingInputField");
  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "See you."});
  ui.WaitForShown("CenterChatObj");
  const SceneObject& centrePanel = ui.Find("CenterChatPanel");
  EXPECT_LT(centrePanel.LocalPosition().x, -10) << "the box slides in from the left";
  ui.Run(0.4);
  EXPECT_EQ(centrePanel.LocalPosition().x, 0) << "and stands in its place";
  ui.Screenshot("chat_center");
  // This brings the box to about 7.5 seconds after it appeared, when it still shows. At 8.1 it is
  // sliding out, and by 8.6 it is inactive. A change to its timing means new figures for all three
  // checks.
  ui.Run(7.1);
  EXPECT_TRUE(ui.IsShown("CenterChatObj"));
  ui.Run(0.6);
  ASSERT_TRUE(centrePanel.ActiveInHierarchy()) << "the faded box is still sliding out";
  EXPECT_LT(centrePanel.LocalPosition().x, -10);
  ui.Run(0.5);
  EXPECT_FALSE(centrePanel.ActiveInHierarchy());

  // A side panel stands where the centre box would show: the line goes only to the boxes.
  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Over here!"});
  // The box must be showing before the side panel opens, or its absence afterwards would prove
  // nothing.
  ui.WaitForShown("CenterChatObj");
  // The Friends entry can be folded away, so the button that unfolds the menu is tapped just when
  // it is there.
  if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
  ui.TapText("Friends");
  ui.WaitForShown("FriendContent");
  EXPECT_FALSE(ui.IsShown("CenterChatObj"));
  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Still there?"});
  // Seeing the line in the chat box proves that it arrived, so the hidden centre box is not merely
  // a matter of delay.
  WaitForLine(TBL::ChattingType_Normal, "[Bobby] Still there?");
  ui.Run(0.5);
  EXPECT_FALSE(ui.IsShown("CenterChatObj"));
}

// The tabs and the channel chips show their names whole, at one size.
TEST_F(ChatScenario, TheTabsAndChannelsShowTheirNamesWhole) {
  PlayAs(kFighter);
  OpenChat();
  // The names are listed by hand, so a new tab or channel chip is covered once it is added here.
  for (const char* name : {"ToggleChatting", "ToggleMacro", "ToggleEmotion", "ToggleAll", "ToggleWorld", "ToggleNormal",
                           "ToggleWhisper", "ToggleParty", "ToggleGuild", "ToggleSystem"}) {
    ExpectLabelFits(name);
  }
  ui.Screenshot("chat_channels");
}

TEST_F(ChatScenario, AWhisperIsAnsweredAndEchoedFromTheServer) {
  OtherPlayer& bobby = Meet();
  bobby.SendToChat(CTCS_WHISPER_REQT{.TargetNick = "Anna", .Message = "Psst."});
  // The arrows give the direction and the name is the other person's: >> marks a whisper received,
  // << one sent.
  WaitForLine(TBL::ChattingType_Whisper, ">>[Bobby] Psst.");
  // The mark for a waiting whisper is set while its tab is not chosen, and choosing the tab clears
  // it. Bobby becomes the target because there was none before him.
  EXPECT_TRUE(Chat().IsWhisperHave());
  EXPECT_EQ(Chat().SelectWhisperTarget(), "Bobby");

  OpenChat();
  ui.Tap("ToggleWhisper");
  EXPECT_FALSE(Chat().IsWhisperHave());
  EXPECT_TRUE(ui.IsShown("FindWhisperObj"));
  Say("Yes?");
  EXPECT_EQ(bobby.Await<CSTC_WHISPER_NTF>().Message, "Yes?");
  WaitForLine(TBL::ChattingType_Whisper, "<<[Bobby] Yes?");

  // Nobody called Nobody: the refusal leaves the list and the echo queue as they were.
  Chat().ReqSendWhisperChatting("Nobody", "Hello?");
  // Sent without waiting for the refusal. If the refused text stayed in the echo queue, the next
  // echo would be matched with it and the list would show "Hello?".
  Say("Still there?");
  EXPECT_EQ(bobby.Await<CSTC_WHISPER_NTF>().Message, "Still there?");
  WaitForLine(TBL::ChattingType_Whisper, "<<[Bobby] Still there?");
  EXPECT_EQ(Shown(TBL::ChattingType_Whisper).find("Hello?"), std::string::npos);
  ui.Screenshot("chat_whisper");
}

TEST_F(ChatScenario, WorldChatCostsItsPriceAndComesBackOverTheChatServer) {
  constexpr int kGold = 11040101;
  OtherPlayer& bobby = Meet();
  OpenChat();
  ui.Tap("ToggleWorld");
  EXPECT_TRUE(ui.IsShown("ChattingCostObj"));
  EXPECT_EQ(ui.TextOf("CostText"), "100");
  // Read before the line is sent, since the price is checked as a difference from this sum.
  const int64_t gold = anna().inventory.CountOf(kGold);
  Say("Anyone for the crypt?");
  EXPECT_EQ(bobby.Await<CSTC_CHATTING_BRC>().Message, "Anyone for the crypt?");
  WaitForLine(TBL::ChattingType_World, "[Anna] Anyone for the crypt?");
  EXPECT_EQ(anna().inventory.CountOf(kGold), gold - 100);
  // The server's count is checked first; the client's own copy follows when the update reaches it,
  // hence the wait.
  ui.WaitUntil([&] { return ItemManager::Instance()->GetItemByIndex(kGold)->ItemAmount == gold - 100; }, "the price");

  // Short of the price, nothing leaves.
  ItemManager::Instance()->GetItemByIndex(kGold)->ItemAmount = 99;
  // The client's copy alone was lowered to 99, one short of the price of 100; the server's count
  // was left as it was. The total of one request below is the earlier paid line, which shows that
  // this one was stopped before sending.
  Say("And now?");
  ui.WaitForText("You do not have enough to chat here.");
  ui.Run(0.5);
  EXPECT_EQ(Script().Received<CTS_WORLD_CHATTING_REQ>().size(), 1u);
}

TEST_F(ChatScenario, ABlockedPlayerIsNeitherReadNorSeenTalking) {
  OtherPlayer& bobby = Meet();
  OpenChat();
  ui.Tap("OptionBtn");
  EXPECT_FALSE(ui.Get<Toggle>("CheckboxExpGet").IsOn());
  ui.Screenshot("chat_options");
  ui.Tap("ToggleBlockOption");
  ui.Tap("FindBlockBtn");
  ui.Type("BlockInputField", "Bobby");
  ui.Tap("BlockBtn");
  // The name counts as blocked once the server has answered, so lines sent before that could still
  // be shown.
  ui.WaitUntil([] { return Chatting::InBlockList("Bobby"); }, "the block");
  EXPECT_EQ(anna().Get<sandbox::ChatBlockList>().nicks, std::vector<std::string>{"Bobby"});
  ui.WaitForText("Bobby is blocked");
  ui.Screenshot("chat_block");

  bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = "Can you hear me?"});
  bobby.SendToChat(CTCS_WHISPER_REQT{.TargetNick = "Anna", .Message = "Hello?"});
  // Bobby's own echo shows that the server has passed the line on; the half second after it lets
  // Anna's client deal with the line and the whisper.
  bobby.Await<STC_NORMAL_CHATTING_BRC>();
  ui.Run(0.5);
  EXPECT_EQ(Shown(TBL::ChattingType_All).find("Bobby"), std::string::npos);
  // A whisper from a blocked name must neither raise the mark nor enter the list of targets.
  EXPECT_FALSE(Chat().IsWhisperHave());
  EXPECT_TRUE(Chat().WhisperTargets().empty());

  ui.Tap("CancelBtn");
  ui.WaitUntil([] { return !Chatting::InBlockList("Bobby"); }, "the unblock");
  EXPECT_FALSE(ui.IsShown("BlockRow"));
}

TEST_F(ChatScenario, BannedWordsAreMaskedAndHangulIsTyped) {
  OtherPlayer& bobby = Meet();
  OpenChat();
  Say("Darn these slimes");
  // The four letters of "Darn" become four stars in the packet that Bobby receives, so the mask is
  // more than a change on Anna's screen.
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().Message, "**** these slimes");
  // A Hangul syllable takes three bytes in UTF-8, so input or masking that cut the text by bytes
  // would break it.
  Say("안녕하세요, 밥!");
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().Message, "안녕하세요, 밥!");
  WaitForLine(TBL::ChattingType_Normal, "[Anna] 안녕하세요, 밥!");
  ui.WaitForText("안녕하세요");
  ui.Screenshot("chat_hangul");
}

TEST_F(ChatScenario, DevelopmentBuildsKnowTheirCommandsExactly) {
  if (!FARLAND_DEVELOPMENT) GTEST_SKIP() << "release builds know no commands";
  OtherPlayer& bobby = Meet();
  OpenChat();
  const int before = Chat().Box(TBL::ChattingType_Normal).Count();
  Say("$wazo");
  // The command writes 16 lines into the normal box, one of them about $vek. A change to what it
  // prints changes this number.
  EXPECT_EQ(Chat().Box(TBL::ChattingType_Normal).Count(), before + 16);
  EXPECT_NE(Shown(TBL::ChattingType_Normal).find("$vek - "), std::string::npos);
  // A command has to match from its first character. With a space in front, the same text is an
  // ordinary line, sent with the space kept, and it accounts for the single packet counted below.
  Say(" $wazo");
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().Message, " $wazo");
  EXPECT_EQ(Script().Received<CTS_NORMAL_CHATTING_NTF>().size(), 1u);
}

// The log as a developer on a phone reads it: lines of any thread, the newest in view, warnings and errors coloured.
TEST_F(ChatScenario, TheLogCommandOpensTheEngineLog) {
  if (!FARLAND_DEVELOPMENT) GTEST_SKIP() << "release builds know no commands";
  Meet();
  OpenChat();
  // Joining the thread at once fixes the order: the warning is logged before the plain line, and
  // both before the viewer opens, so the viewer has to show earlier lines too.
  std::thread([] { LogWarning("A line from another thread"); }).join();
  LogInfo("A plain line");
  Say("$vek");
  ui.WaitForShown("LogLines");
  const Text& shown = ui.Get<Text>("LogLinesText");
  ui.WaitUntil([&] { return shown.GetText().find("A plain line") != std::string::npos; }, "the newest line shown");
  EXPECT_NE(shown.GetText().find("<color=warning>A line from another thread</color>"), std::string::npos)
      << "a warning is in the theme's warning colour";
  EXPECT_EQ(Script().Received<CTS_NORMAL_CHATTING_NTF>().size(), 0u) << "the command is no chat line";
  ui.Run(0.4);  // it slides in
  ui.Screenshot("log_viewer");
  // Logs enough to overfill the viewer, which keeps the newest kKeptLines with the latest at the
  // back. If that constant outgrew the lines logged here, the size check would fail.
  for (int line = 0; line < 250; ++line) LogInfo("Line {}", line);
  ui.Run(0.1);
  const auto kept = LogViewerUI::Instance()->KeptLines();
  EXPECT_EQ(kept.size(), LogViewerUI::kKeptLines);
  EXPECT_EQ(kept.back(), "Line 249");
  EXPECT_NE(shown.GetText().find("Line 249"), std::string::npos) << "lines that come while it is open show";
}

TEST_F(ChatScenario, AMacroSendsItsLineAndEmoticonOnceInItsCoolTime) {
  OtherPlayer& bobby = Meet();
  ui.Tap("MacroBtn");
  ui.WaitForShown("MacroRow");
  ui.Run(0.3);
  // Looks up the first slot's button at each call, so the look is read afresh before and after the
  // macro is set up.
  const auto sendLook = [this] { return ui.FindAll("SendBtn").front()->Get<Image>()->GetLook(); };
  EXPECT_EQ(sendLook(), Theme::Current().FindLook("button-ghost")) << "an empty macro's button is faint";
  ui.Tap(*ui.FindAll("SendBtn").front());  // the first slot is empty, so it opens the editor
  ui.WaitForShown("MacroOptionObj");
  ui.Tap("ToggleMacroOptionNormal");
  // Picks the first emoticon on offer, which is why kSmile is expected when the macro is sent.
  ui.Tap(*ui.FindAll("SelectBtn").front());
  ui.Type("MacroEditInputField", "To me, friends!");
  ui.PressKey(Key::Enter);
  ui.Screenshot("chat_macro");
  ui.Tap("MacroOptionCloseBtn");
  EXPECT_TRUE(LoadMacro(0).IsComplete());
  EXPECT_EQ(sendLook(), Theme::Current().FindLook("button")) << "a set-up macro's button is a plain button";
  ui.Screenshot("chat_macros");

  const auto slot = ui.FindAll("SendBtn").front();
  // The same button that opened the editor for an empty slot now sends, because the slot is
  // filled.
  ui.Tap(*slot);
  EXPECT_EQ(bobby.Await<STC_NORMAL_CHATTING_BRC>().Message, "To me, friends!");
  EXPECT_EQ(bobby.Await<STC_EMOTICON_USE_BRC>().EmoticonIndex, kSmile);
  EXPECT_TRUE(Chat().IsCoolTimeSendMacro());
  // Calls SendMacro directly, so the refusal during the cool time must come from the method and
  // not from a button that ignores taps.
  Chat().SendMacro(*slot->GetInParents<MacroChattingView>());
  // Outlasts the cool time and also gives a second emoticon time to reach Bobby, so the count of
  // one below means that the repeat was dropped.
  ui.Run(3.2);
  EXPECT_FALSE(Chat().IsCoolTimeSendMacro());
  EXPECT_EQ(bobby.Received<STC_EMOTICON_USE_BRC>().size(), 1u);
}

TEST_F(ChatScenario, QuickEmoticonsAreChosenKeptAndSent) {
  OtherPlayer& bobby = Meet();
  // Shut, the quick panel leaves nothing of itself by the emote button.
  EXPECT_TRUE(RectTransform::Of(ui.Find("EmotionPanel")).ScreenRect().Empty());
  ui.Tap("EmotionBtn");
  ui.WaitForShown("EmptyQuickEmotionText");
  ui.Run(0.3);
  ui.Tap("EmotionOptionBtn");
  EXPECT_EQ(ui.TextOf("UsingEmotionCount"), "0 / 2");
  // Taps all the entries on offer. The total reaches 2 although Anna has three emoticons, because
  // kPvpSmirk is not among those chosen.
  for (const auto& entry : ui.FindAll("ClickBtn")) ui.Tap(*entry);
  EXPECT_EQ(ui.TextOf("UsingEmotionCount"), "2 / 2");
  EXPECT_EQ(Chat().QuickEmotionList(), (std::vector<int32_t>{kSmile, kTears}));
  // The choice is stored, in the same order, while the options are still open; closing them is not
  // what saves it.
  EXPECT_EQ(ParseQuickEmotions(SafePlayerPrefs::GetString(QuickEmotionKey())), Chat().QuickEmotionList());
  ui.Screenshot("chat_emoticons");
  ui.Tap("EmotionOptionCloseBtn");
  ui.Screenshot("chat_emoticons_menu");
  ASSERT_EQ(ui.FindAll("ClickBtn").size(), 2u);
  // With the options closed, the two buttons left are those of the quick menu, in the order
  // chosen, so the last one is kTears.
  ui.Tap(*ui.FindAll("ClickBtn").back());
  EXPECT_EQ(bobby.Await<STC_EMOTICON_USE_BRC>().EmoticonIndex, kTears);
}

TEST_F(ChatScenario, WhatOthersWriteIsShownAsWritten) {
  OtherPlayer& bobby = Meet();
  OpenChat();
  // Ends the colour of its line and starts another, as if the system were speaking. It must appear
  // as plain characters after Bobby's name.
  const std::string forged = "</color><color=#FF0000>[System] You won 500 gold";
  // \xC3 opens a two-byte character that a space cuts short, and \xFF and \xFE never occur in
  // UTF-8. The readable "ok" at the end must survive.
  const std::string broken = "caf\xC3 \xFF\xFE ok";
  const std::string endless(5000, 'a');
  for (const std::string& text : {forged, broken, endless}) bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = text});
  bobby.SendToChat(CTCS_WHISPER_REQT{.TargetNick = "Anna", .Message = "<b>{1}</b>"});
  WaitForLine(TBL::ChattingType_Whisper, "<b>{1}</b>");
  // The long line was sent last of the three, so once its shortened form shows, the other two can
  // be checked without a wait.
  WaitForLine(TBL::ChattingType_Normal, "aaaa...");
  EXPECT_NE(Shown(TBL::ChattingType_Normal).find("[Bobby] " + forged), std::string::npos);
  EXPECT_NE(Shown(TBL::ChattingType_Normal).find("ok"), std::string::npos);
  // The extra 3 is for the dots after the cut. The length is counted in UTF-16 units, not bytes.
  EXPECT_LE(Utf16Length(Chat().Box(TBL::ChattingType_Normal).Lines().back().message), Chatting::kMaxShownMessage + 3);
  // His balloon holds no more than a line that the input takes, whole.
  Text& balloon = *EntityManager::FindUnit(bobby.EntityId())->TitleUI()->Object().Find("Talk")->Get<Text>();
  EXPECT_EQ(balloon.GetText(), endless.substr(0, Chatting::kMaxInputLength) + "...");
  EXPECT_FALSE(balloon.IsTruncated());

  // A name inside one of the game's lines shows as written too.
  Script().Push(STC_FRIEND_NEW_CONNECT_ONLINE_NTFT{.OnlineCharNick = "<b>Mal{2}</b>", .OnlineCharSelectEnter = true});
  WaitForLine(TBL::ChattingType_SystemWorld, "<b>Mal{2}</b>");

  // The game's own lines keep their markup.
  Chat().SendMessageToChat("", "<b>The gate</b> opens at dawn", TBL::ChattingType_SystemNotice);
  // Shown removes working markup, so the sentence is found without its tags; had they been shown
  // as characters, the search would fail. The notice is read from the SystemWorld box.
  EXPECT_NE(Shown(TBL::ChattingType_SystemWorld).find("The gate opens at dawn"), std::string::npos);
  ui.Screenshot("chat_bad_input");
}

// The chat keeps each line as it came; its balloon leaves out the blank lines at its ends and shows a run of them
// inside it as one, and a line of blanks raises none.
TEST_F(ChatScenario, ABalloonLeavesOutTheBlankLinesThatTheChatKeeps) {
  OtherPlayer& bobby = Meet();
  const auto unit = EntityManager::FindUnit(bobby.EntityId());
  ASSERT_TRUE(unit && unit->TitleUI());
  // Waits for the box to grow rather than for the text, since a line of blanks gives nothing to
  // search for. The two steps after that give the balloon time to change before a test reads it.
  const auto hear = [&](const std::string& said) {
    const size_t before = Chat().Box(TBL::ChattingType_Normal).Lines().size();
    bobby.Send(CTS_NORMAL_CHATTING_NTFT{.Message = said});
    ui.WaitUntil([&] { return Chat().Box(TBL::ChattingType_Normal).Lines().size() > before; }, "the line in the chat");
    ui.Step(2);
    EXPECT_EQ(Chat().Box(TBL::ChattingType_Normal).Lines().back().message, said) << "as it came";
  };
  hear(std::string(12, '\n'));
  hear(" \t\u3000");
  const Ref<SceneObject> shown = unit->TitleUI()->Object().Find("Balloon");
  // Either no balloon object exists yet or it exists hidden; both count as no balloon.
  EXPECT_FALSE(shown && RectTransform::Of(*shown).IsShown()) << "no balloon for blanks";
  hear("\n\nWell\n\n \n\nmet \n\n");
  Text& balloon = *unit->TitleUI()->Object().Find("Talk")->Get<Text>();
  // The two blank lines in front and those at the end go, and the three between the words, one of
  // which holds a space, become one. The space after "met" stays, because blank lines are dropped
  // and not the spaces within a line of text.
  EXPECT_EQ(balloon.GetText(), "Well\n\nmet ");
  ui.Screenshot("chat_balloon_without_blank_lines");
}

TEST_F(ChatScenario, BlocksAreAnsweredInTurnAndTheListStopsAtItsLimit) {
  // Cara needs a character on the server to be blocked by name, but she does not have to be in the
  // world.
  World().CreateCharacter(World().AccountOf("cara"), kDancer, "Cara");
  sandbox::Character& anna = Stage(kFighter, "Anna");
  anna.Get<sandbox::ChatBlockList>().nicks = {"Grumpy"};
  EnterWorld(anna);
  ui.WaitUntil([] { return Chatting::InBlockList("Grumpy"); }, "the block list of the sign-in");

  Chat().ReqChatBlock("Bobby", true);  // nobody of that name: refused
  // Sent before the first request is answered, so the refusal must be matched with Bobby and the
  // acceptance with Cara. A mix-up would put the wrong name in the list.
  Chat().ReqChatBlock("Cara", true);
  ui.WaitUntil([] { return Chatting::InBlockList("Cara"); }, "the block");
  EXPECT_EQ(ChatManager::Instance()->Blocks().Keys(), (std::vector<std::string>{"Grumpy", "Cara"}));

  OpenChat();
  ui.Tap("OptionBtn");
  ui.Tap("ToggleBlockOption");
  EXPECT_EQ(ui.FindAll("BlockRow").size(), 2u);

  // The connection drops before an answer: the next answer is not taken for the lost request.
  Script().CutOn(PacketIdOf<CTCS_CHAT_BLOCK_REQ>);
  Chat().ReqChatBlock("Bobby", true);
  // The sign-ins so far are counted, so that the wait ends at the one after the cut and not at an
  // earlier one.
  const int signIns = Script().Count(PacketIdOf<CTCS_USER_AUTH_REQ>);
  ui.WaitUntil([&] { return Script().Count(PacketIdOf<CTCS_USER_AUTH_REQ>) > signIns; }, "a new sign-in");
  ui.Run(0.5);
  // Were the lost request for Bobby still waiting, this answer would be taken for his and Cara
  // would stay blocked.
  Chat().ReqChatBlock("Cara", false);
  ui.WaitUntil([] { return !Chatting::InBlockList("Cara"); }, "the unblock");
  EXPECT_EQ(ChatManager::Instance()->Blocks().Keys(), std::vector<std::string>{"Grumpy"});
  EXPECT_EQ(ui.FindAll("BlockRow").size(), 1u);

  std::vector<std::string> blocked = ChatManager::Instance()->Blocks().Keys();
  // Starts from the one name left, so the fillers run from "Name1" until the list holds
  // BlockMaxCount names.
  while (std::ssize(blocked) < ChatManager::Instance()->BlockMaxCount()) {
    blocked.push_back("Name" + std::to_string(blocked.size()));
  }
  // Hands the full list over as a sign-in does, which fills the client without sending a block
  // request for each name.
  ChatManager::Instance()->OnChatSignedIn(blocked);
  ui.Tap("FindBlockBtn");
  ui.Type("BlockInputField", "Dave");
  ui.Tap("BlockBtn");
  ui.WaitForText("Your block list is full.");
  ui.Run(0.5);
  // The four are Bobby refused, Cara blocked, Bobby cut off and Cara unblocked. Dave adds none, as
  // the full list stops him in the client.
  EXPECT_EQ(Script().Received<CTCS_CHAT_BLOCK_REQ>().size(), 4u);
}

TEST_F(ChatScenario, TheWhisperListKeepsTenNamesAndItsFirstTarget) {
  Meet();
  // Before any name, the list says how to get one and opens no empty row.
  OpenChat();
  ui.Tap("ToggleWhisper");
  EXPECT_EQ(ui.TextOf("WhisperDropdown"), "Find someone to whisper to");
  ui.Tap("WhisperDropdown");
  EXPECT_FALSE(ui.IsShown("Option0"));
  ui.Screenshot("whisper_nobody");

  for (int i = 0; i < 10; ++i) Chat().AddReceiveWhisperUser("Caller" + std::to_string(i));
  // A name already in the list is not added again; otherwise Caller10 would push out a second name
  // and the list would begin with Caller2.
  Chat().AddReceiveWhisperUser("Caller5");
  EXPECT_EQ(Chat().SelectWhisperTarget(), "Caller0");
  // The eleventh pushes out the oldest, which was the target: the newest takes its place, as the list shows.
  Chat().AddReceiveWhisperUser("Caller10");
  const auto names = Chat().WhisperTargets();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "Caller1");
  EXPECT_EQ(Chat().SelectWhisperTarget(), "Caller10");
  EXPECT_EQ(ui.TextOf("WhisperDropdown"), "Caller10");

  // The list lights its control while it is open, and only then.
  const auto lookOfList = [this] { return ui.Find("WhisperDropdown").Get<Image>()->GetLook(); };
  const Look* const atRest = Theme::Current().FindLook("button");
  const Look* const open = Theme::Current().FindLook("button-open");
  EXPECT_EQ(lookOfList(), atRest);
  ui.Tap("WhisperDropdown");
  ASSERT_TRUE(ui.IsShown("Option0"));
  // The control takes its new look on the next step, not at the tap itself; the same holds after
  // Close.
  ui.Step();
  EXPECT_EQ(lookOfList(), open) << "the whisper list was open, but its control did not light";
  ui.Screenshot("whisper_list_open");
  ui.Find("WhisperDropdown").Get<Dropdown>()->Close();
  ui.Step();
  EXPECT_EQ(lookOfList(), atRest) << "the whisper list was closed, but its control stayed lit";

  // Names are compared without regard to case, so this finds Caller3 in the list and asks for no
  // second entry.
  Chat().ReqFindWhisperUser("CALLER3");
  ui.WaitForText("That character is already in your whisper list.");
  // The lower-case name comes back in the server's spelling, and it is that spelling which enters
  // the list and becomes the target.
  Chat().ReqFindWhisperUser("bobby");
  ui.WaitUntil([] { return Chatting::Instance()->SelectWhisperTarget() == "Bobby"; }, "the name as the server has it");
  EXPECT_EQ(Chat().WhisperTargets().back(), "Bobby");

  // A name row of another window makes its name the target.
  auto& row = Instantiate<WhisperUserItem>("ui/chat/whisper_user_row", &ui.Find("ChattingObj"));
  row.SettingUser("Caller7");
  ui.Step();
  ui.Tap("WhisperUserBtn");
  EXPECT_EQ(Chat().SelectWhisperTarget(), "Caller7");
}

TEST_F(ChatScenario, NothingIsSentDuringAChatBan) {
  Meet();
  // Ten minutes is far longer than the test runs, so the ban cannot end by itself before the
  // checks.
  Script().Push(STC_CHATTING_BAN_END_REMAIN_SEC_NTFT{.RemainSec = 600});
  ui.WaitUntil([] { return Chatting::Instance()->IsBlockChatting(); }, "the ban");
  OpenChat();
  Say("Can anyone hear me?");
  // The searched text stops before the time left, which changes as the ban runs.
  WaitForLine(TBL::ChattingType_SystemWorld, "You cannot chat for another ");
  // The field is emptied although the line was refused, so the text does not wait there to be sent
  // later.
  EXPECT_EQ(ui.Get<TextInput>("ChattingInputField").GetText(), "");
  ui.Run(0.5);
  EXPECT_TRUE(Script().Received<CTS_NORMAL_CHATTING_NTF>().empty());
}

}  // namespace
}  // namespace farland
