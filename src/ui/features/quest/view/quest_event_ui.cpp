/*
 * Runs the quest screens over the field: a quest's start or end talk plays row by row, its end
 * step leads to the accept window or to the reward, and a taken reward starts the next main quest.
 * Field, map, tutorial and quest manager events enter through the subscriptions made at creation,
 * and the buttons carry the rest. The steps share _NowQuest, _NowSubQuest, _NowTalkQuest,
 * _IsStartEvent and IsDirectTalk; these have to be set before a talk starts, because its end steps
 * choose their way by them. Talks also wait for directed scenes, and pause the world's logic until
 * a later step lets it go on.
 */
#include "ui/features/quest/view/quest_event_ui.h"

#include <fmt/format.h>

#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/directing_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout_reader.h"
#include "engine/scene/layout_registry.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "rules/classifications.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "solo/tiny_net_processor.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "ui/features/character/view/skill_ui_controller.h"
#include "ui/features/items/view/enchant_item_controller.h"
#include "ui/features/items/view/inventory.h"
#include "ui/features/items/view/quick_slot_controller.h"
#include "ui/features/mission/view/content_quest.h"
#include "ui/features/mission/view/guide_ui.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_helper.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/features/quest/view/quest_teleport.h"
#include "ui/features/quest/view/quest_views.h"
#include "ui/features/quest/view/select_quest_ui.h"
#include "ui/features/quest/view/tiny_event_manager.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/menu_open_close_manager.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/reward_displayer.h"
#include "ui/framework/tutorial_event.h"
#include "world/entities/entity_manager.h"
#include "world/map/path_guide_facts.h"
#include "world/map/path_guider_painter.h"
#include "world/sound/sound_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_facts.h"

namespace farland {
namespace {

using QuestRow = QuestEventUI::QuestRow;

// The end talk of an enchant's quest waits this long at least.
constexpr float kEnchantTalkDelay = 1.5F;

void SetAuto(bool on) {
  if (const auto button = ActionButton::Instance()) button->SetAuto(on);
}

// Talk lines are format strings with the nickname as {0}.
std::string WithNickname(std::string_view key) {
  return FormatText(ToLocales(key), CharacterInfo::Instance()->CharInfo.CharNickName);
}

// The mark of a main, story or sub quest; another kind keeps the mark it has.
void SetQuestMark(Ref<Image> image, const QuestRow& quest) {
  const char* mark = quest.QuestType == TBL::QuestType_Main    ? "common_icon_questmain_01"
                     : quest.QuestType == TBL::QuestType_Story ? "common_icon_queststory_01"
                     : quest.QuestType == TBL::QuestType_Sub   ? "common_icon_questsub_01"
                                                               : nullptr;
  if (mark) VessaAddressableManager::SetImageSprite(image, "atlas_common", mark);
}

// The tutorial steps that ask to put the bag away: their quest's end talk follows the bag's close, also one that
// nothing waited for.
bool AsksToPutTheBagAway(int32_t step) {
  return step == 1000002 || step == 1000011 || step == 1000012 || step == 1000026 || step == 1000029;
}

void EraseGuide() {
  if (const auto painter = PathGuiderPainter::Instance()) painter->Erase(false);
}

// The last row of a talk's chain, which a skip jumps to. A chain that loops ends where it would repeat.
Checked<const TBL::FLM_Quest::Talk> LastRowOf(Checked<const TBL::FLM_Quest::Talk> row) {
  // At most 1000 links are followed, so a chain that loops still comes to an end. A link to a
  // missing row stops the walk at the row before it, and a null row comes back as null.
  for (int step = 0; row && row->NextIndex != 0 && step < 1000; ++step) {
    const auto next = TableManager::GetQuestTalk(row->NextIndex);
    if (!next) break;
    row = next;
  }
  return row;
}

}  // namespace

FARLAND_COMPONENT(QuestEventUI);

void QuestEventUI::Configure(LayoutReader& reader) { _HologramMtrl.Read(reader, "hologram"); }

void QuestEventUI::OnCreate() {
  // A component that did not become the singleton's instance subscribes to nothing; otherwise two
  // of them would answer the same event and start the same talk twice.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  BattleUIController::OfferTalkShown(this, [this] { return IsPlayingTalkEvent(); });
  Hear<AutoHuntSwitched>(this, [this](const AutoHuntSwitched& switched) {
    if (!switched.on) return;
    OnQuestAdvice(false);
    OnQuestAdviceTutorial(false);
  });
  Hear<MovedOnMap>(this, [this] { CheckQuestEvent(LastCompleteQuest()); });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::MoveByQuestAdvice) OnClick_QuestAdviceMoveBtn();
    if (asked.ask == TutorialAsk::ReceiveQuestReward) ReceiveRewardEvent();
    if (asked.ask == TutorialAsk::ShowQuestTips) OnQuestAdviceTutorial(true);
    if (asked.ask == TutorialAsk::HideQuestAdvice) {
      OnQuestAdvice(false);
      OnQuestAdviceTutorial(false);
    }
    if (asked.ask == TutorialAsk::EndTalks) OffTalkEventAll();
  });
  EngineLocal<OfferedNpcTalk>().Set(this, [this] { return TalkStands(); });
  EngineLocal<OfferedTalk>().Set(this, {.quest = [this] { return GetNowQuest(); },
                                        .talking = [this] { return IsPlayingTalkEvent(); },
                                        .advising = [this] { return IsQuestAdviceOn(); }});
  // An entry picks the chain up again from the last rewarded quest. QuestRewardProcess relies on
  // this when a quest moves the player: it asks for the move and leaves the next start talk to the
  // arrival.
  Hear<FieldEntered>(this, [this] { CheckQuestEvent(LastCompleteQuest()); });
  Hear<BagClosed>(this, [this](const BagClosed& closed) {
    const auto tutorial = TutorialUI::Instance();
    // A close that something waited for is left out, because EndQuestEvent puts its own handler on
    // the bag's close, and the end talk would otherwise be asked for twice.
    if (!closed.waited && tutorial && AsksToPutTheBagAway(tutorial->NowTutorialIndex())) CompleteEvent(1);
  });
  Hear<MapShown>(this, [this] { DrawDestPositionForWalkType(); });
  Hear<UnitClicked>(this, [this](const UnitClicked& clicked) { CheckNPCQuest(clicked.Unit); });
  Hear<PathGuideArrived>(this, [this] { CheckQuestCompleteNPC(false); });
  Hear<OwnUnitWarped>(this, [this] { CheckQuestCompleteNPC(true); });
  Hear<QuestStarted>(this, [this] { QuestStartProcess(); });
  Hear<QuestRewardTaken>(this, [this](const QuestRewardTaken& taken) {
    if (const auto row = TableManager::GetQuest(taken.questIndex)) QuestRewardProcess(*row);
  });
  QuestManager::Instance()->RewardLost.Subscribe(this, [this] { QuestRewardCancel(); });
  // A talk or a reward on the screen is seen through first.
  QuestManager::Instance()->HandBackAsked.Subscribe(this, [this](int32_t quest) {
    if (!TalkStands() && !RewardDisplayer::IsOpen()) EndQuestEvent(quest);
  });
  Hear<DirectingStepStarted>(this, [this](const DirectingStepStarted& step) { PlayDirectingStep(step.row); });
  Hear<QuestTriggerFinished>(this, [](const QuestTriggerFinished& finished) {
    if (const auto painter = PathGuiderPainter::Instance(); painter && finished.fromMap) painter->Erase(false);
  });
  QuestManager::Instance()->HeldTriggerReward.Changed().Subscribe(
      this, [this](const Shared<QuestInfo>& held) { FollowTriggerReward(held); });
  Hear<GlobalPopupAsked>(this, [this] { OnQuestAdvice(false); });
  QuestManager::Instance()->RewardAsked.Subscribe(this, [this] {
    OnQuestAdvice(false);
    OnQuestAdviceTutorial(false);
  });
}

bool QuestEventUI::IsPlayingTalkEvent() const { return _BaseMy->ActiveSelf() || _BaseYou->ActiveSelf(); }

// Wider than IsPlayingTalkEvent: the quest selection and the accept window count too, although no
// line is being spoken. Use this one to ask whether the player is still busy with a talk.
bool QuestEventUI::TalkStands() const {
  return IsPlayingTalkEvent() || _BaseSelect->ActiveSelf() || _QuestAcceptObj->ActiveSelf();
}

namespace {
struct TalkScreen {
  Observable<bool> shown{false};
};
}  // namespace

// The flag lives in EngineLocal and not in a member, so what listens to it does not depend on this
// component's own fields.
const Observable<bool>& QuestEventUI::TalkOnScreen() { return EngineLocal<TalkScreen>().shown; }

// The panels come and go from many steps; what stands beside them hears of it once, after the frame's steps.
void QuestEventUI::OnLateFrame() {
  // The accept window does not count here, unlike in TalkStands. A change from one speaker's panel
  // to the other's within a frame leaves the flag true throughout.
  if (IsInstance()) EngineLocal<TalkScreen>().shown.Set(IsPlayingTalkEvent() || _BaseSelect->ActiveSelf());
}

void QuestEventUI::OnDisable() {
  // Cleared by hand, since the value that OnLateFrame wrote last would otherwise stand while the
  // component is off.
  if (IsInstance()) EngineLocal<TalkScreen>().shown.Set(false);
}

// A null quest does not clear a current one, and a quest of the same index keeps the row already
// held.
void QuestEventUI::SetNowQuest(Checked<const QuestRow> quest) {
  if (!_NowQuest || (quest && _NowQuest->Index != quest->Index)) _NowQuest = quest;
}

// Leaves the accept window, the current row and the typing routine as they are. A caller that also
// wants the accept window gone has to hide it itself, as QuestStartProcess and OnClick_CancelBtn
// do.
void QuestEventUI::HideTalkPanels() {
  _BaseMy->SetActive(false);
  _BaseYou->SetActive(false);
  _BaseSelect->SetActive(false);
}

void QuestEventUI::OffTalkEventAll() { HideTalkPanels(); }

// NPC touch.

void QuestEventUI::CheckNPCQuest(Unit2D& unit) {
  if (IsPlayingTalkEvent() || _BaseSelect->ActiveSelf()) return;
  if (const Ref<UnitTitleUI>& title = unit.TitleUI(); title && title->IsShowMainQuestMark()) return;
  const QuestManager& quests = *QuestManager::Instance();
  const int32_t turnIn = quests.GetCompleteQuest(unit.EntityType);
  // Nothing to hand in here: the NPC greets and offers its quests instead. A quest ready to be
  // handed in comes before those offers.
  if (turnIn < 1) {
    if (const auto row = TableManager::GetUnit(unit.EntityType)) {
      StartNPCTalk(*row, quests.GetReceiveQuest(unit.EntityType), quests.GetLockQuest(unit.EntityType));
    }
    return;
  }
  // Forgets the row of an earlier talk, which NextTalk and SkipTalk would otherwise go on from
  // until the new talk sets its own.
  _NowTalk = nullptr;
  const auto row = TableManager::GetQuest(turnIn);
  if (!row) return;
  // A quest whose goal is the talk itself is only reported as an interaction; no end talk is
  // opened from here. The other branches open theirs directly, by the quest's type.
  if (row->ChallengeType == TBL::ChallengeType_Talk) {
    quest::ReqEntityInteraction(unit.EntityId, unit.EntityType);
  } else if (FLM_Extentions::IsStoryOrSub(row->QuestType)) {
    EndSubQuestEvent(turnIn);
  } else if (row->QuestType == TBL::QuestType_Main) {
    EndQuestEvent(turnIn);
  }
}

void QuestEventUI::StartNPCTalk(const TBL::FLM_Unit::Unit& unit, std::vector<int32_t> subQuestList,
                                std::vector<int32_t> lockQuestList) {
  // Both lists are kept in members because the greeting may take several taps; NextNPCTalk opens
  // the selection with them after the last line.
  _subQuestList = std::move(subQuestList);
  _lockQuestList = std::move(lockQuestList);
  _NameSelectText->SetText(ToLocales(unit.Name));
  const auto tend = TableManager::GetSystemTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  const uint32_t greeting = !tend                                      ? 0
                            : tend->TendType == TBL::TendType_Wicked   ? unit.WickedTalkIndex
                            : tend->TendType == TBL::TendType_Kindness ? unit.KindnessTalkIndex
                                                                       : 0;
  // A character whose tend is neither wicked nor kind, or has no row, gets no greeting and goes
  // straight to the quest selection. So does one whose matching index in the unit's row is 0.
  if (greeting == 0) return SelectQuestEvent(_subQuestList);
  SetAuto(false);
  PlayNPCTalk(greeting);
}

void QuestEventUI::PlayNPCTalk(uint32_t talkIndex) {
  _SpeechSelectText->Object().SetActive(true);
  _NowNPCTalk = TableManager::GetNPCTalk(talkIndex);
  if (!_NowNPCTalk) return;
  VessaAddressableManager::SetImageSprite(_ActorSelectImg, "atlas_talknpc", _NowNPCTalk->NpcImgFile);
  _ActorSelectImg->Object().SetActive(true);
  // One typing routine runs at a time. TalkPlayer keeps isTalking, isTapSkip and wordDelay in
  // members, so an older line still typing would disturb the new one.
  TalkEnumerator.Stop();
  TalkEnumerator = StartRoutine(TalkPlayer(WithNickname(_NowNPCTalk->TalkLocael), _SpeechSelectText, _EndMarkSelect));
  _SkipSelectBtn->Object().SetActive(_NowNPCTalk->IsSkip);
  _SelectNext->Object().SetActive(true);
  _BaseMy->SetActive(false);
  _BaseYou->SetActive(false);
  _BaseSelect->SetActive(true);
  _SelectQuestUI->Close();
}

// A tap while a line types shows the rest of it; the next tap goes on.
bool QuestEventUI::FinishTyping() {
  // True means that the tap is used up and the caller must not go on to the next row. TalkPlayer
  // tests both the flag and the zero delay after each character, so the rest appears when its
  // current wait ends.
  if (isTalking) {
    isTapSkip = true;
    wordDelay = 0;
    return true;
  }
  wordDelay = 0.03F;
  return false;
}

void QuestEventUI::NextNPCTalk() {
  if (!_NowNPCTalk || FinishTyping()) return;
  if (_NowNPCTalk->NextIndex != 0) return PlayNPCTalk(_NowNPCTalk->NextIndex);
  SelectQuestEvent(_subQuestList);
}

void QuestEventUI::SelectQuestEvent(const std::vector<int32_t>& questList) {
  _BaseSelect->SetActive(true);
  _EndMarkSelect->SetActive(false);
  _SelectNext->Object().SetActive(false);
  _SkipSelectBtn->Object().SetActive(false);
  // With neither an offered nor a locked quest, the panel switched on above goes off again in the
  // same call. An NPC without greeting and quests thus shows nothing, and TalkOnScreen does not
  // report it.
  if (questList.empty() && _lockQuestList.empty()) return HideTalkPanels();
  _SelectQuestUI->Open(questList, _lockQuestList);
}

// Start talks.

void QuestEventUI::StartQuestEvent(int32_t questIndex) {
  const auto helper = QuestHelperUI::Instance();
  // The helper's taps stay locked from here until the talk's end step. Each early return below has
  // to unlock them, because no talk then follows that would do it.
  if (helper) helper->LockTaps(true);
  if (const auto tutorial = TutorialUI::Instance()) {
    tutorial->ClearTutorial();
    tutorial->OnUI(false);
  }
  if (const auto guide = GuideUI::Instance()) guide->ClearGuide();
  _IsStartEvent = true;
  HideTalkPanels();
  const auto unlock = [helper] {
    if (helper) helper->LockTaps(false);
  };
  if (!QuestManager::Instance()->MayStartQuestTalk(questIndex)) return unlock();
  // Both are set together: _NowQuest is the main quest that stays current, _NowTalkQuest the one
  // the talk belongs to, whose type EndTalk goes by.
  _NowQuest = _NowTalkQuest = TableManager::GetQuest(questIndex);
  if (!_NowQuest) return unlock();
  const auto directing = TinyEventManager::Instance();
  // The lead-in scene is considered on the first start talk of this component, and UsePreIndex is
  // used up with it. It is left out where it equals the start or the middle scene: with both the
  // lead-in and the start at 7, scene 7 is run once and not twice.
  if (!FirstStartEvent && directing) {
    const uint32_t pre = _NowQuest->PreDirectingIndex;
    if (pre != _NowQuest->StartDirectingIndex && pre != _NowQuest->MiddleDirectingIndex && directing->UsePreIndex) {
      directing->RunDireting(pre);
      directing->UsePreIndex = false;
    }
  }
  FirstStartEvent = true;
  if (directing) directing->RunDireting(_NowQuest->StartDirectingIndex);
  // The start scene is asked for first and the talk after it, since DelayTalk waits for scenes to
  // end before it shows a row.
  StartRoutine(DelayTalk(false));
  SetAuto(false);
}

void QuestEventUI::StartSubQuestEvent(int32_t questIndex) {
  _IsStartEvent = true;
  HideTalkPanels();
  _SelectQuestUI->Close();
  // _NowQuest is left alone, so the main quest stays current while a sub quest is talked about.
  _NowSubQuest = _NowTalkQuest = TableManager::GetQuest(questIndex);
  StartRoutine(DelayTalk(true));
  SetAuto(false);
}

Routine QuestEventUI::DelayTalk(bool isSubQuest) {
  co_await Until([] { return !TinyEventManager::NowProcessing(); });
  // The quest is read after the wait, not before it, so the talk is that of the quest current when
  // the scene ends.
  const Checked<const QuestRow> quest = isSubQuest ? _NowSubQuest : _NowQuest;
  StartTalk(quest ? quest->StartTalkIndex : 0, isSubQuest, 0);
}

// The talk.

void QuestEventUI::StartTalk(uint32_t talkIndex, bool isSubQuest, float delay) {
  StartRoutine(PlayTalk(talkIndex, isSubQuest, delay));
}

Routine QuestEventUI::PlayTalk(uint32_t talkIndex, bool isSubQuest, float delay) {
  // A content quest that is playing holds the talk back, and with it the pause below. Without a
  // ContentQuest instance there is nothing to wait for.
  co_await Until([] { return !ContentQuest::InstanceExists() || !ContentQuest::Instance()->IsContentQuestPlaying; });
  if (delay > 0) co_await Seconds(delay);
  OnQuestAdvice(false);
  OnQuestAdviceTutorial(false);
  // A later step lifts this pause: EndEventProceess for a main talk, the accept or the cancel
  // button for an offered story or sub quest. A new way out of a talk has to lift it as well, or
  // the logic stays paused.
  TinyEventManager::SetLogicPause(true);
  // Every talk shows its rows, the opening main and directed ones too. The talk 0, or one whose row is missing, is
  // over: its end step runs, so that nothing stays paused or locked.
  _NowTalk = talkIndex == 0 ? nullptr : TableManager::GetQuestTalk(talkIndex);
  if (!_NowTalk) {
    // Asked first, because PlayDirectTalk passes false for isSubQuest, and its end would otherwise
    // be taken for a main quest's.
    if (IsDirectTalk) {
      EndDirectEventProceess();
    } else if (isSubQuest) {
      EndSubQuestEventProceess();
    } else {
      EndEventProceess();
    }
    co_return;
  }
  ShowTalkRow(*_NowTalk);
}

// The player's line depends on the class of the chosen character, with one text column for each
// class. A missing class row or an unlisted class gives an empty line, which TalkPlayer finishes
// at once because it has no characters to type.
std::string QuestEventUI::PlayerLine(const TalkRow& row) const {
  const auto classRow = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  if (!classRow) return "";
  switch (classRow->ClassType) {
    case TBL::ClassType_None:
    case TBL::ClassType_All: return "....";
    case TBL::ClassType_Fighter: return WithNickname(row.TalkLocal_Fighter);
    case TBL::ClassType_Dancer: return WithNickname(row.TalkLocal_Dancer);
    case TBL::ClassType_Doctor: return WithNickname(row.TalkLocal_Doctor);
    case TBL::ClassType_Gunner: return WithNickname(row.TalkLocal_Gunner);
    case TBL::ClassType_Police: return WithNickname(row.TalkLocal_Police);
    case TBL::ClassType_Engineer: return WithNickname(row.TalkLocal_Engineer);
    default: return "";
  }
}

void QuestEventUI::ShowTalkRow(const TalkRow& row) {
  // A row belongs either to the player or to an NPC, and that decides the panel, portrait, text,
  // end mark and skip button used below. The player's portrait is named by number, so a
  // SelectCharType of 3 asks for class_talk_3.
  const bool player = row.TalkType == TBL::TalkType_Pc;
  const UserInfo& user = *UserInfo::Instance();
  std::string line;
  if (player) {
    _NameMyText->SetText(ToLocales(user.SelectCharName));
    VessaAddressableManager::SetImageSprite(_ActorMyImg, "atlas_talknpc",
                                            "class_talk_" + std::to_string(user.SelectCharType));
    line = PlayerLine(row);
  } else {
    _NameYouText->SetText(ToLocales(row.NameLocale));
    VessaAddressableManager::SetImageSprite(_ActorYouImg, "atlas_talknpc", row.NpcImgFile);
    _ActorYouImg->Object().SetActive(true);
    line = WithNickname(row.TalkLocal_Npc);
  }
  // Called for plain rows too. The same portrait serves one row after another, so a plain row has
  // to undo the tint and backdrop that a hologram row before it left.
  ShowHologram(player ? *_ActorMyImg : *_ActorYouImg, player ? *_ActorMyBG : *_ActorYouBG,
               player ? *_ActorMyBGHologram : *_ActorYouBGHologram, row.IsShader);
  TalkEnumerator.Stop();
  const Ref<Text> speech = player ? _SpeechMyText : _SpeechYouText;
  const Ref<SceneObject> endMark = player ? _EndMarkMy : _EndMarkYou;
  (player ? _SkipMyBtn : _SkipYouBtn)->Object().SetActive(row.IsSkip);
  (player ? _BaseMy : _BaseYou)->SetActive(true);
  (player ? _BaseYou : _BaseMy)->SetActive(false);
  TalkEnumerator = StartRoutine(TalkPlayer(std::move(line), speech, endMark));
}

// A row that asks for it shows its speaker as a hologram, over a backdrop of its own; any other in the plain look.
void QuestEventUI::ShowHologram(Image& portrait, SceneObject& plain, SceneObject& hologram, bool on) const {
  portrait.SetGrey(on && _HologramMtrl.shade == Shade::Grey);
  portrait.SetColor(on ? _HologramMtrl.tint : kWhite);
  plain.SetActive(!on);
  hologram.SetActive(on);
}

// Types the line out, one visible character at a time; a tap shows the rest at once.
Routine QuestEventUI::TalkPlayer(std::string line, Ref<Text> text, Ref<SceneObject> endMark) {
  isTapSkip = false;
  endMark->SetActive(false);
  isTalking = true;
  wordDelay = 0.03F;
  // The whole line is set at once, and the loop then raises how much of it is visible. At 0.03
  // seconds each, 50 characters take about 1.5 seconds.
  text->SetText(line);
  const int count = text->CharacterCount();
  for (int shown = 1; shown <= count; ++shown) {
    text->SetVisibleCharacters(shown);
    // Tested before the wait, so a skipped line does not sit through another delay. The limit on
    // visible characters is lifted after the loop, which shows the rest.
    if (wordDelay == 0 || isTapSkip) break;
    co_await Seconds(wordDelay);
  }
  text->SetVisibleCharacters(std::nullopt);
  isTalking = false;
  isTapSkip = false;
  endMark->SetActive(true);
}

// Each tap on a talk clicks, a line's typing finished or the next line asked.
void QuestEventUI::OnClick_MyNext() {
  SoundManager::PlayUISound("sfx_ui_button_click", "sfx_ui_button_click");
  NextTalk();
}

void QuestEventUI::OnClick_YouNext() { OnClick_MyNext(); }

void QuestEventUI::NextTalk() {
  // A tap does nothing without a current row, and a tap that finished the typing is not counted as
  // a request for the next row.
  if (!_NowTalk || FinishTyping()) return;
  if (_NowTalk->NextIndex != 0) return StartTalk(_NowTalk->NextIndex, false, 0);
  EndTalk();
}

void QuestEventUI::SkipTalk() {
  // The jump to the last row matters for more than the look: EndEventProceess reads the tutorial
  // step from the current row, so a skipped talk still leads into the step its last row names.
  _NowTalk = LastRowOf(_NowTalk);
  EndTalk();
}

// At the last row: the end step of the talk's kind, whether or not a main quest is current.
void QuestEventUI::EndTalk() {
  // A directed talk is asked about first, because _NowTalkQuest may still hold the quest of an
  // earlier talk. With no talk quest at all the panels simply go.
  if (IsDirectTalk) return EndDirectEventProceess();
  if (!_NowTalkQuest) return HideTalkPanels();
  if (_NowTalkQuest->QuestType == TBL::QuestType_Main) {
    EndEventProceess();
  } else if (FLM_Extentions::IsStoryOrSub(_NowTalkQuest->QuestType)) {
    EndSubQuestEventProceess();
  }
}

// End steps.

void QuestEventUI::EndEventProceess() {
  QuestManager::Instance()->TalkEnded();
  if (const auto helper = QuestHelperUI::Instance()) helper->LockTaps(false);
  TinyEventManager::SetLogicPause(false);
  // A start talk ends in the offer, an end talk in the reward; _IsStartEvent, set when the talk
  // was asked for, tells them apart.
  if (_IsStartEvent) {
    SettingAcceptWindow();
    if (_NowQuest && _NowQuest->QuestType == TBL::QuestType_Main) {
      // A main quest is taken without a press: the handler of the accept button is called
      // directly, and the accept window is not shown. It reads _NowTalkQuest, so that has to be
      // the main quest as well.
      OnClick_AcceptBtn();
      HideTalkPanels();
      if (const auto guide = GuideUI::Instance(); guide && _NowQuest) {
        guide->ClearGuide();
        guide->GuideCheckForNowQuest(*_NowQuest);
      }
    } else {
      _QuestAcceptObj->SetActive(true);
    }
    return;
  }
  const auto tutorial = TutorialUI::Instance();
  // A step is taken from the last row only while no tutorial is running. A GuideIndex that does
  // not parse as a number gives no step, and the reward is then handled below as usual.
  if (_NowTalk && tutorial && !tutorial->isTutorialDoing() &&
      FLM_Extentions::IsValidTableString(_NowTalk->GuideIndex)) {
    // That step asks for the reward itself. One cleared before plays nothing, so the reward is asked for here.
    const std::optional<int32_t> step = ParseNumber<int32_t>(_NowTalk->GuideIndex);
    if (step && !tutorial->IsClearTutorial(*step)) {
      // Returns with the talk panels still up. The tutorial later asks for the reward, and
      // ReceiveRewardEvent hides them then.
      tutorial->TutorialPlayer(*step);
      return;
    }
  }
  if (tutorial) tutorial->SetTutorialDoing(false);
  HideTalkPanels();
  if (_NowQuest && CheckRewards(*_NowQuest)) ShowRewardThen(*_NowQuest, &QuestEventUI::OnClick_CloseQuestRewardBtn);
}

// The reward window of the quest, and then `closed`; without a reward, `closed` at once.
void QuestEventUI::ShowRewardThen(const QuestRow& quest, void (QuestEventUI::*closed)()) {
  if (!QuestHelper::IsHaveReward(quest)) return (this->*closed)();
  RewardDisplayer::Instance()->CallQuestRewardDisplayerList(quest, [this, closed](bool shut) {
    if (shut) (this->*closed)();
  });
}

void QuestEventUI::EndSubQuestEventProceess() {
  if (_IsStartEvent) {
    SettingAcceptWindow();
    // The logic pause stays on while the offer is shown; OnClick_AcceptBtn or OnClick_CancelBtn
    // lifts it.
    _QuestAcceptObj->SetActive(true);
    return;
  }
  HideTalkPanels();
  if (_NowSubQuest && CheckRewards(*_NowSubQuest)) {
    ShowRewardThen(*_NowSubQuest, &QuestEventUI::OnClick_CloseSubQuestRewardBtn);
  }
}

void QuestEventUI::EndDirectEventProceess() {
  QuestManager::Instance()->TalkEnded();
  if (const auto helper = QuestHelperUI::Instance()) helper->LockTaps(false);
  // Clearing the flag is what lets DirectTalkEnd finish, and with it the scene that waits for this
  // talk.
  IsDirectTalk = false;
  HideTalkPanels();
}

void QuestEventUI::PlayDirectTalk(int32_t talkIndex) {
  // Set before the talk starts, since PlayTalk may need the flag at once: for the talk 0 it goes
  // straight to the end step.
  IsDirectTalk = true;
  StartTalk(static_cast<uint32_t>(talkIndex), false, 0);
}

void QuestEventUI::PlayDirectingStep(const TBL::FLM_Directing::Directing& row) {
  switch (row.DirectingType) {
    case TBL::DirectingType_InGameQuestTalk:
      PlayDirectTalk(static_cast<int32_t>(row.TalkIndex));
      // The scene is made to wait until the talk is over. If the talk had no row and has already
      // ended, the flag is false and the wait passes.
      TinyEventManager::Instance()->WaitFor(DirectTalkEnd());
      break;
    case TBL::DirectingType_EndGameEnd: quest::ReqComplteQuestByTrigger(_NowQuest); break;
    default: break;
  }
}

Routine QuestEventUI::DirectTalkEnd() {
  // Also ends when this component no longer exists, so that a scene does not wait for a talk that
  // nobody can finish.
  co_await Until([] { return !InstanceExists() || !Instance()->IsDirectTalk; });
}

// The accept window.

void QuestEventUI::SettingAcceptWindow() {
  if (!_NowTalkQuest) return;
  const QuestRow& quest = *_NowTalkQuest;
  _SelectQuestUI->Close();
  _BaseSelect->SetActive(false);
  _QuestAcceptTitle->SetText(ToLocales(quest.QuestName));
  _QuestAcceptDesc->SetText(ToLocales(quest.QuestSubDes));
  SetQuestMark(_QuestMark, quest);
  // Nothing is done yet, so the count starts at zero: a ChallengeValue of 5 reads "(0/5)". A quest
  // measured in per cent takes its wording from the locale text instead.
  const std::string progress = quest.IsPer ? ToLocales("QuestIsPer", "0") : "0/" + std::to_string(quest.ChallengeValue);
  _QuestAcceptDescDetail->SetText(ToLocales(quest.QuestDes) + " (" + progress + ")");
  _Rewards.Show(QuestHelper::SettingRewardList(quest));
  _RewardTitle->SetActive(!_Rewards.Empty());
}

void QuestEventUI::OnClick_AcceptBtn() {
  if (!_NowTalkQuest) return;
  const TBL::QuestType type = _NowTalkQuest->QuestType;
  if (type == TBL::QuestType_Main) {
    // The main quest's branch asks for the start and returns: the limit checked by MayTakeQuest
    // holds for story and sub quests, and the pause was already lifted by EndEventProceess.
    if (_NowQuest) quest::ReqStartQuest(static_cast<int32_t>(_NowQuest->Index));
    return;
  }
  if (!FLM_Extentions::IsStoryOrSub(type)) return;
  // A refusal leaves the accept window open and the logic paused, so the player still has to
  // cancel.
  if (!QuestManager::Instance()->MayTakeQuest(type)) {
    PopupController::Instance()->OnYesWindow(true, ToLocales("Quest_Msg_01"));
    return;
  }
  // Taking it, or not, lets the world go on.
  TinyEventManager::SetLogicPause(false);
  // The window is not closed here. That happens in QuestStartProcess, once QuestStarted is heard.
  if (_NowSubQuest) quest::ReqStartQuest(static_cast<int32_t>(_NowSubQuest->Index));
}

// No request is sent, so the quest is simply not taken. The window, the panels and the pause all
// have to go here, because no event follows that would clear them.
void QuestEventUI::OnClick_CancelBtn() {
  _QuestAcceptObj->SetActive(false);
  HideTalkPanels();
  TinyEventManager::SetLogicPause(false);
}

void QuestEventUI::QuestStartProcess() {
  _QuestAcceptObj->SetActive(false);
  HideTalkPanels();
}

// End talks.

void QuestEventUI::EndQuestEvent(int32_t questIndex) {
  // Marks the talk as an end talk before anything can play, so that its last row leads to the
  // reward and not to the accept window.
  _IsStartEvent = false;
  HideTalkPanels();
  _NowQuest = _NowTalkQuest = TableManager::GetQuest(questIndex);
  const auto tutorial = TutorialUI::Instance();
  if (!_NowQuest) {
    if (tutorial) tutorial->OffTutorialLock();
    return;
  }
  const bool afterEnchant = _NowQuest->ChallengeType == TBL::ChallengeType_Enchant;
  // The handler goes through CompleteEvent, which asks again whether the quest may end, and not
  // straight to the end talk, since the window may close much later.
  const auto completeOnClose = [this](int) { CompleteEvent(1); };
  // A step that leads through a window ends its quest's talk as that window closes. A goal met another way, with the
  // window shut (a potion drunk from the quick bar), leaves nothing to close: the talk plays now.
  switch (tutorial ? tutorial->NowTutorialIndex() : 0) {
    case 1000002:
    case 1000004:
    case 1000011:
    case 1000012:
    case 1000026:
    case 1000029:
      if (const auto bag = Inventory::Instance(); bag && bag->IsOpenInventory()) {
        bag->ActionCloseInventory.Subscribe(this, completeOnClose);
      } else {
        PlayEndTalkNow(afterEnchant);
      }
      break;
    // Passes false whatever the quest's challenge is, so this step does not take the wait that
    // follows an enchant.
    case 1000005: PlayEndTalkNow(false); break;
    case 1000010:
      if (const auto skills = SkillUIController::Instance(); skills && skills->IsSkillUIOpen()) {
        skills->ActionCloseSkillUI.Subscribe(this, completeOnClose);
      } else {
        PlayEndTalkNow(afterEnchant);
      }
      if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OnSelectLock(false);
      break;
    case 1000014:
      if (ShopController::IsOpen()) {
        ShopController::Instance()->AddCloseHandler([this](int32_t) { CompleteEvent(1); });
      } else {
        PlayEndTalkNow(afterEnchant);
      }
      break;
    case 1000019:
      if (const auto quickSlots = QuickSlotController::Instance()) quickSlots->OnSelectLock(false);
      break;
    case 2000005:
      if (const auto battle = Battle::Instance()) battle->MoveBlock = false;
      PlayEndTalkNow(afterEnchant);
      break;
    default: PlayEndTalkNow(afterEnchant); break;
  }
  // Reached from each case above, also when the talk still waits for a window to close. The
  // tutorial's lock and the path guide therefore go as soon as the quest is met, not when the talk
  // plays.
  if (tutorial) tutorial->OffTutorialLock();
  EraseGuide();
}

void QuestEventUI::PlayEndTalkNow(bool afterEnchant) {
  if (const auto tutorial = TutorialUI::Instance()) {
    tutorial->ReturnFocus(true);
    tutorial->OnUI(false);
  }
  if (!_NowQuest) return;
  // The talk's index is taken now, before the waits in DelayEndTalk. Unlike DelayTalk, the end
  // talk stays that of this quest even if _NowQuest changes while a scene plays.
  StartRoutine(DelayEndTalk(_NowQuest->EndTalkIndex, afterEnchant));
}

// A scene that plays ends first, such as the lead-in that an entry shows again for a quest met but not yet paid: the
// reward would stand over the scene's talk, and the next quest's start talk, which clears the panels and waits for the
// scene, would hide that talk and so wait for ever. After an enchant the talk, or the reward that stands in for one,
// would cover the window's outcome and then close the window: it waits a moment, and for as long as that shows.
Routine QuestEventUI::DelayEndTalk(uint32_t talkIndex, bool afterEnchant) {
  co_await Until([] { return !TinyEventManager::NowProcessing(); });
  if (afterEnchant) {
    // The fixed 1.5 seconds come first: if the result is not yet on the screen, the wait for it to
    // go would pass at once. Together the two cover a result that appears late and one that stays
    // long.
    co_await Seconds(kEnchantTalkDelay);
    co_await Until([] { return !EnchantItemController::IsShowingResult(); });
  }
  StartTalk(talkIndex, false, 0);
}

// A close that a tutorial step waited for may come long after, when the current quest is another one not yet done:
// its end talk waits for its goal.
void QuestEventUI::CompleteEvent(int32_t) {
  if (_NowQuest && QuestManager::Instance()->MayEndQuestTalk(static_cast<int32_t>(_NowQuest->Index)))
    PlayEndTalkNow(false);
}

void QuestEventUI::ReceiveRewardEvent() {
  HideTalkPanels();
  // The other half of EndEventProceess for a talk that led into a tutorial step: the reward window
  // opens from here, and closing it goes on as it would after a plain talk.
  if (_NowQuest) ShowRewardThen(*_NowQuest, &QuestEventUI::OnClick_CloseQuestRewardBtn);
  if (const auto tutorial = TutorialUI::Instance()) tutorial->SetTutorialDoing(false);
}

void QuestEventUI::EndSubQuestEvent(int32_t questIndex) {
  _IsStartEvent = false;
  HideTalkPanels();
  _NowSubQuest = _NowTalkQuest = TableManager::GetQuest(questIndex);
  // Starts the talk directly, without the waits that DelayEndTalk puts before a main quest's. A
  // missing quest becomes the talk 0, whose end step hides the panels and shows no reward.
  StartTalk(_NowSubQuest ? _NowSubQuest->EndTalkIndex : 0, true, 0);
  EraseGuide();
}

// Rewards and the chain.

bool QuestEventUI::CheckRewards(const QuestRow& quest) const {
  return quest::CanTakeRewards(static_cast<int32_t>(quest.Index));
}

void QuestEventUI::OnClick_CloseQuestRewardBtn() {
  // FollowTriggerReward depends on this test: without a current quest the close would do nothing.
  if (!_NowQuest) return;
  if (const auto tutorial = TutorialUI::Instance(); tutorial && tutorial->PreTutorialIndex() == 1000008) {
    if (const auto enchant = EnchantItemController::Instance()) enchant->OnEnchanWindow(false, false);
    if (const auto bag = Inventory::Instance()) bag->CloseInventory();
  }
  const auto directing = TinyEventManager::Instance();
  // An ordinary quest asks for its reward here, and the chain goes on when QuestRewardTaken is
  // heard. A trigger quest has its reward held already, so the chain goes on at once through
  // TakeTriggerReward.
  if (!QuestManager::Instance()->IsTriggerQuest()) {
    quest::ReqRewardQuest(static_cast<int32_t>(_NowQuest->Index));
    TinyEventManager::SetLogicPause(false);
    if (directing) directing->RunDireting(_NowQuest->EndDirectingIndex);
    return;
  }
  TinyEventManager::SetLogicPause(false);
  if (directing) directing->RunDireting(_NowQuest->EndDirectingIndex);
  TakeTriggerReward();
}

void QuestEventUI::OnClick_CloseSubQuestRewardBtn() {
  if (!_NowSubQuest) return;
  if (!QuestManager::Instance()->IsTriggerQuest())
    return quest::ReqRewardQuest(static_cast<int32_t>(_NowSubQuest->Index));
  TakeTriggerReward();
}

void QuestEventUI::FollowTriggerReward(const Shared<QuestInfo>& held) {
  const auto row = held ? TableManager::GetQuest(held->QuestIndex) : nullptr;
  // Called on each change of the held reward. An empty hold, or a quest without a row, ends here.
  if (!row) return;
  // The window is opened only while there is a current quest, because its close runs
  // OnClick_CloseQuestRewardBtn, which returns early without one and would leave the reward held.
  if (_NowQuest && QuestHelper::IsHaveReward(*row)) {
    // The answered quest's rewards, whichever quest the talk is on.
    RewardDisplayer::Instance()->CallQuestRewardDisplayerList(*row, [row, held](bool closed) {
      if (!closed) return;
      // The helper gets the finished record before the close step, which may already start the
      // next quest. The lambda holds the record itself, so it lives as long as the window may need
      // it.
      if (const auto helper = QuestHelperUI::Instance()) helper->SettingData(*row, held, false);
      if (const auto talk = QuestEventUI::Instance()) talk->OnClick_CloseQuestRewardBtn();
    });
    return;
  }
  // Nothing to wait for: the record is stored at once and no trigger is left pending.
  if (const auto helper = QuestHelperUI::Instance()) helper->SettingData(*row, held, false);
  // The same steps as after a closed window, in the same order: the end scene is asked for first,
  // then the reward is taken and the chain goes on.
  if (const auto directing = TinyEventManager::Instance()) directing->RunDireting(row->EndDirectingIndex);
  TakeTriggerReward();
}

void QuestEventUI::TakeTriggerReward() {
  // An empty hold does nothing here, so a close without a held reward does not move the chain on.
  if (const Shared<QuestInfo> info = QuestManager::Instance()->TakeHeldTriggerReward()) {
    if (const auto row = TableManager::GetQuest(info->QuestIndex)) QuestRewardProcess(*row);
  }
}

void QuestEventUI::QuestRewardProcess(const QuestRow& quest) {
  // Keeps the row's address, so callers must pass a row of the table and not a local copy.
  // CheckQuestEvent later continues the chain from it.
  _LastCompleteQuest = &quest;
  // A quest that moves the player starts no next talk here, which the map change would cut into.
  // The next main quest is looked for once the arrival is heard.
  if (quest.AutoMoveTeleportIndex != 0) {
    HideTalkPanels();
    if (const auto battle = Battle::Instance())
      battle->ReqMoveServer(static_cast<int32_t>(quest.AutoMoveTeleportIndex), false);
    return;
  }
  const std::vector<int32_t> next = QuestManager::NextMainQuests(quest);
  for (const int32_t index : next) StartQuestEvent(index);
  // StartQuestEvent hides the panels itself, so this is needed only at the end of the chain, where
  // no further quest does it.
  if (next.empty()) HideTalkPanels();
}

void QuestEventUI::QuestRewardCancel() {
  // The reward did not come, so the window, the panels and the pause are all undone here;
  // QuestRewardTaken, which would have moved things on, is not to be waited for.
  if (const auto rewards = RewardDisplayer::Instance()) rewards->OnClick_CloseBtn();
  HideTalkPanels();
  TinyEventManager::SetLogicPause(false);
}

// After a map entry.

void QuestEventUI::CheckQuestEvent(Checked<const QuestRow> quest) {
  if (!quest) return;
  // A result of 0 means that no main quest waits to be taken, and the arrival is then checked
  // against the quest the player was travelling for.
  if (const int32_t next = QuestManager::Instance()->NextUntakenMainQuest(*quest)) return StartQuestEvent(next);
  CheckQuestCompleteNPC(false);
}

void QuestEventUI::CheckQuestCompleteNPC(bool isTeleport) { StartRoutine(DelayCheckQuestCompleteNPC(isTeleport)); }

Routine QuestEventUI::DelayCheckQuestCompleteNPC(bool isTeleport) {
  co_await Seconds(1);
  // Looked up after the second's wait, since an arrival may still be building the map and the unit
  // when the check is asked for.
  const auto me = EntityManager::MyUnit();
  const auto helper = QuestHelperUI::Instance();
  const auto battle = Battle::Instance();
  // _SelectIndex names the quest the player set out for. A branch that handles the arrival sets it
  // to -1, so the next arrival does not repeat the action.
  if (!me || !battle || !helper || helper->_SelectIndex <= 0) co_return;
  const auto row = TableManager::GetQuest(helper->_SelectIndex);
  if (!row) co_return;
  switch (row->ChallengeType) {
    case TBL::ChallengeType_Kill:
    case TBL::ChallengeType_AssistParty:
      SetAuto(true);
      helper->_SelectIndex = -1;
      break;
    case TBL::ChallengeType_Talk:
      // When no NPC is found, _SelectIndex keeps its value, and a later arrival can try again.
      if (const Ref<Unit2D> npc = QuestHelper::ArrivalNpc(*row, 9)) {
        quest::ReqEntityInteraction(npc->EntityId, npc->EntityType);
        helper->_SelectIndex = -1;
      }
      break;
    case TBL::ChallengeType_Buy:
      // A purchase opens by itself only after a warp, and only for a quest that travels by
      // teleport; walking up to the NPC does not click it.
      if (row->TeleportType != TBL::TeleportType_Move || !isTeleport) break;
      if (const Ref<Unit2D> npc = QuestHelper::ArrivalNpc(*row, 9)) {
        battle->ProcessClickUnit(npc);
        helper->_SelectIndex = -1;
      }
      break;
    default: break;
  }
}

void QuestEventUI::ProcessByQuestChallengeType(Checked<const QuestRow> nowQuest) {
  if (!nowQuest) return;
  switch (nowQuest->ChallengeType) {
    case TBL::ChallengeType_None:
    case TBL::ChallengeType_AssistParty: SetAuto(true); break;
    case TBL::ChallengeType_QuickSlotEquip:
      // A skill to put on the bar is in the skill book: the bag holds nothing for it, and its step waits for the book.
      // The book is toggled as the bag is, so that a book that the step holds brings the step back.
      if (nowQuest->SkillIndex != 0) {
        if (const auto skills = SkillUIController::Instance()) skills->ToggleSkillInven();
        break;
      }
      [[fallthrough]];
    case TBL::ChallengeType_Use:
    case TBL::ChallengeType_Equip:
      if (const auto bag = Inventory::Instance()) bag->OpenInventory();
      break;
    case TBL::ChallengeType_Enchant:
      if (const auto enchant = EnchantItemController::Instance()) enchant->OpenEnchantLinkMenu();
      break;
    default:
      // The remaining challenges have no window of their own to open, so the helper sends the
      // player on the way.
      if (const auto helper = QuestHelperUI::Instance()) helper->CheckQuestMoving(*nowQuest, false);
      break;
  }
}

void QuestEventUI::DrawDestPositionForWalkType() {
  const auto painter = PathGuiderPainter::Instance();
  if (!_NowQuest || _NowQuest->TeleportType != TBL::TeleportType_Walk || !painter) return;
  const auto teleport = TableManager::GetTeleport(_NowQuest->TeleportTypeValue);
  const int32_t map = NetworkClient::Instance()->MapIndex;
  // A negative map index is refused before the cast, since -1 would become 4294967295. When this
  // is true the teleport row exists, which the lines below rely on.
  const bool here = teleport && map >= 0 && teleport->StageIndex == static_cast<uint32_t>(map);
  const auto npc =
      EntityManager::Instance() ? EntityManager::Instance()->GetEntityByUnitIndex(_NowQuest->UnitIndex) : nullptr;
  // A talk quest is guided to where the NPC stands now. If the NPC is not there, the first point
  // of the teleport row serves instead, and on another map the old guide is erased.
  if (_NowQuest->ChallengeType == TBL::ChallengeType_Talk && npc) {
    here ? painter->Draw(npc->Position(), false) : painter->Erase(false);
    return;
  }
  const std::optional<Vec3> point =
      here && !teleport->Point.empty() ? solo::ParsePoint(teleport->Point.front()) : std::nullopt;
  point ? painter->Draw(*point, false) : painter->Erase(false);
}

void QuestEventUI::SetActiveSelectQuestUI(bool value) {
  // Shows the list as it was last filled. Filling it is the work of SelectQuestEvent.
  if (value) return _SelectQuestUI->Object().SetActive(true);
  _SelectQuestUI->Close();
}

// The advice window.

void QuestEventUI::OnQuestAdvice(bool value) {
  const auto layers = BattleUIController::Instance();
  if (value) {
    if (layers) layers->OpenUIProcess(UIType::LEFT);
    SettingQuestAdviceWindow();
    _QuestAdviceObj->SetActive(true);
    _menuOpenCloseManager->OpenMenu([this] { _QuestAdviceObj->SetActive(false); });
  } else {
    // The layer is closed only if the window was really visible. Many events call this with false,
    // and each would otherwise close a left layer it had not opened. The test has to come before
    // the window is hidden.
    if (_QuestAdviceObj->ActiveInHierarchy() && layers) layers->CloseUIProcess(UIType::LEFT);
    _QuestAdviceObj->SetActive(false);
    _menuOpenCloseManager->CloseMenu([this] { _QuestAdviceObj->SetActive(false); });
  }
  _QuestAdviceTutorialObj->SetActive(false);
  if (const auto guide = GuideUI::Instance()) guide->ClearGuide();
}

void QuestEventUI::SettingQuestAdviceWindow() {
  if (!_NowQuest) return;
  const QuestRow& quest = *_NowQuest;
  _QuestAdviceQuestAcceptTitle->SetText(ToLocales(quest.QuestName));
  _QuestAdviceQuestAcceptDesc->SetText(ToLocales(quest.QuestSubDes));
  SetQuestMark(_QuestAdviceQuestMark, quest);
  std::string requirement = ToLocales(quest.QuestDes);
  // The number is shown only where it says something: a value of 10 adds "(10)", a value of 1 adds
  // nothing, and neither does a quest measured in per cent.
  if (!quest.IsPer && quest.ChallengeValue > 1) requirement += " (" + std::to_string(quest.ChallengeValue) + ")";
  _QuestAdviceQuestAcceptDescDetail->SetText(requirement);
  _QuestAdviceRewards.Show(QuestHelper::SettingRewardList(quest));
  _QuestAdviceRewardTitle->SetActive(!_QuestAdviceRewards.Empty());
  const bool travels = quest.TeleportTypeValue != 0;
  // The teleport button needs both a destination and a finished tutorial. The move button shifts
  // to -80 to stand beside it and goes back to 0 when it stands alone.
  const bool teleport = travels && QuestManager::Instance()->IsTutorialClear();
  _QuestAdviceTutorialBtn->Object().SetActive(teleport);
  _QuestAdviceMoveBtnText->SetText(ToLocales(travels ? "Quest_Ui_02" : "Common_Progress"));
  Vec3 at = _QuestAdviceMoveBtn->Object().LocalPosition();
  at.x = teleport ? -80.F : 0.F;
  _QuestAdviceMoveBtn->Object().SetLocalPosition(at);
  _SelectQuestUI->Close();
  _BaseSelect->SetActive(false);
}

bool QuestEventUI::IsQuestAdviceOn() const {
  return _QuestAdviceTutorialObj->ActiveInHierarchy() || _QuestAdviceObj->ActiveInHierarchy();
}

bool QuestEventUI::IsQuestAdviceObjOn() const { return _QuestAdviceObj->ActiveInHierarchy(); }

// False for the three challenges that ProcessByQuestChallengeType answers by opening the bag or
// the skill book. Without a current quest the answer is true.
bool QuestEventUI::IsLogicPauseReleaseQuestType() const {
  if (!_NowQuest) return true;
  const TBL::ChallengeType type = _NowQuest->ChallengeType;
  return type != TBL::ChallengeType_Use && type != TBL::ChallengeType_Equip &&
         type != TBL::ChallengeType_QuickSlotEquip;
}

void QuestEventUI::OnClick_QuestAdviceMoveBtn() {
  if (!_NowQuest) return;
  if (_NowQuest->TeleportTypeValue != 0) {
    if (const auto helper = QuestHelperUI::Instance()) helper->CheckQuestMoving(*_NowQuest, false);
  } else {
    ProcessByQuestChallengeType(_NowQuest);
  }
  if (const auto bag = Inventory::Instance()) bag->CloseInventory();
  OnQuestAdvice(false);
}

void QuestEventUI::OnClick_QuestAdviceTutorialBtn() {
  if (_NowQuest) MoveTeleport(*_NowQuest, true);
}

void QuestEventUI::MoveTeleport(const QuestRow& questTable, bool /*isTeleportMove*/) {
  if (!QuestHelper::IsEnableIssueLevel(&questTable) || !TableManager::GetTeleport(questTable.TeleportTypeValue)) return;
  const uint32_t teleportIndex = questTable.TeleportTypeValue;
  // The lambda may run after this component has gone, so it holds a Ref and tests it, and looks
  // the teleport up again. The quest is held by address, so the row passed in must belong to the
  // table.
  AskQuestTeleportPrice(teleportIndex, [self = Ref<QuestEventUI>(this), quest = &questTable, teleportIndex] {
    const auto teleport = TableManager::GetTeleport(teleportIndex);
    if (!teleport) return;
    // Set before the move, since DelayCheckQuestCompleteNPC reads it on arrival to know which
    // quest to go on with.
    if (const auto helper = QuestHelperUI::Instance()) helper->_SelectIndex = static_cast<int32_t>(quest->Index);
    // Close by, the walk does it for nothing.
    if (QuestHelper::IsWithinWalk(*quest)) {
      if (self) self->OnClick_QuestAdviceMoveBtn();
      return;
    }
    if (quest->ChallengeType == TBL::ChallengeType_Talk) SetAuto(false);
    if (const auto battle = Battle::Instance()) battle->ReqMoveServer(static_cast<int32_t>(teleportIndex), false);
  });
}

// The tip pages.

void QuestEventUI::OnQuestAdviceTutorial(bool value) {
  if (!value) {
    // During the first second after opening, a close request is ignored, so one raised together
    // with the opening does not take the pages away again.
    if (!_IsQuestAdviceTutorialLock) _QuestAdviceTutorialObj->SetActive(false);
    return;
  }
  _IsQuestAdviceTutorialLock = true;
  if (const auto layers = BattleUIController::Instance()) layers->CloseAllOpenMenu();
  if (const auto bag = Inventory::Instance(); bag && bag->IsOpenInventory()) bag->CloseInventory();
  if (const auto enchant = EnchantItemController::Instance()) enchant->OnEnchanWindow(false, false);
  // Has to come before the pages are shown, because OnQuestAdvice hides the tip window whichever
  // way it is called.
  OnQuestAdvice(false);
  if (_NowQuest) SettingQuestAdviceTutorial();
  _QuestAdviceTutorialObj->SetActive(true);
  if (const auto guide = GuideUI::Instance()) guide->ClearGuide();
  _AdviceTutorialUnlock = After(this, 1.0, [this] { UnLockQuestAdviceTutorialClose(); });
}

void QuestEventUI::SettingQuestAdviceTutorial() {
  maxQuestAdvicePage = 5;
  nowQuestAdvicePage = 0;
  // With the old tip gone, ShowTipPage finds no pages: it hides the counter and disables both
  // arrows until the new tip has loaded.
  UnLoadPrefabAsset();
  ShowTipPage();
  SettingNowQuestAdviceTutorialPage();
}

void QuestEventUI::OnClick_QuestAdvicTutorialCloseBtn() {
  OnQuestAdviceTutorial(false);
  if (const auto tutorial = TutorialUI::Instance()) tutorial->TutorialNext();
}

void QuestEventUI::OnClick_QuestAdvicTutorialRightBtn() {
  // Just the number changes here. The tip is then loaded anew, and the page appears when the
  // load's callback calls ShowTipPage.
  if (nowQuestAdvicePage < maxQuestAdvicePage) ++nowQuestAdvicePage;
  SettingNowQuestAdviceTutorialPage();
}

void QuestEventUI::OnClick_QuestAdvicTutorialLeftBtn() {
  if (nowQuestAdvicePage > 0) --nowQuestAdvicePage;
  SettingNowQuestAdviceTutorialPage();
}

void QuestEventUI::SettingNowQuestAdviceTutorialPage() {
  // The asset is named by the quest's row: a GuideViewIndex of 12 loads questadvice_12. The page
  // number plays no part in the name.
  if (_NowQuest) LoadPrefabAsset("questadvice_" + std::to_string(_NowQuest->GuideViewIndex));
}

void QuestEventUI::LoadPrefabAsset(const std::string& tipName) {
  UnLoadPrefabAsset();
  // Only the last asked-for tip is kept; one that arrives late, or after the window has gone, is let go.
  const uint32_t load = ++_TipLoads;
  VessaAddressableManager::InstantiateAsset(tipName, _QuestAdvicePrefabParent.Get(), false, Vec3(0),
                                            [self = Ref<QuestEventUI>(this), load](Ref<SceneObject> instance) {
                                              if (!instance) return;
                                              // Two quick presses may start loads 4 and 5. If 4
                                              // arrives after 5 was asked for, 4 differs from
                                              // _TipLoads and its instance is released; only 5 is
                                              // shown.
                                              if (!self || load != self->_TipLoads)
                                                return VessaAddressableManager::ReleaseInstance(instance, true);
                                              self->UnLoadPrefabAsset();
                                              self->_NowTipInst = instance;
                                              self->ShowTipPage();
                                            });
}

// The advice's tip is one loaded template whose pages are its children, not a list of rows.
void QuestEventUI::UnLoadPrefabAsset() {
  if (!_NowTipInst) return;
  VessaAddressableManager::UnloadAsset(_NowTipInst, false);
  _QuestAdvicePrefabParent->DestroyChildren();
  // Cleared last, since the unload above still needs it. From here ShowTipPage counts zero pages,
  // and a second unload returns at once.
  _NowTipInst = nullptr;
}

void QuestEventUI::ShowTipPage() {
  const size_t pages = _NowTipInst ? _NowTipInst->Children().size() : 0;
  _QuestAdvicePageCount->Object().SetActive(pages > 1);
  if (pages == 0) {
    _QuestAdvicTutorialLeftBtn->SetInteractable(false);
    _QuestAdvicTutorialRightBtn->SetInteractable(false);
    return;
  }
  // The wanted page is held within the pages the tip has: number 5 in a tip of three becomes index
  // 2 and reads "3 / 3". A negative number is raised to 0 before the cast, which would otherwise
  // make it huge.
  const size_t shown = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(nowQuestAdvicePage, 0)), pages - 1);
  for (size_t page = 0; page < pages; ++page) _NowTipInst->Children()[page]->SetActive(page == shown);
  _QuestAdvicePageCount->SetText(fmt::format("{} / {}", shown + 1, pages));
  _QuestAdvicTutorialLeftBtn->SetInteractable(shown > 0);
  // The right arrow stops at whichever end comes first, the tip's last page or maxQuestAdvicePage.
  _QuestAdvicTutorialRightBtn->SetInteractable(shown + 1 < pages && nowQuestAdvicePage < maxQuestAdvicePage);
}

}  // namespace farland
