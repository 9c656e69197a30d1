#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/render/material.h"
#include "engine/rx/observable.h"
#include "engine/rx/subscription.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "support/checked_ptr.h"
#include "support/shared_record.h"
#include "ui/features/quest/view/quest_reward_cell.h"
#include "ui/framework/bound_list.h"

namespace farland {

class MenuOpenCloseManager;
class SelectQuestUI;
class Unit2D;
struct QuestInfo;

// The quest talks: what touching an NPC does, the talk rows typed out on the NPC's or the player's side, the accept
// window, the rewards at a talk's end and the way on to the next quest or map. Requests go through quest_commands.
class QuestEventUI : public SingletonClassWithoutDontDestroy<QuestEventUI> {
 public:
  using QuestRow = TBL::FLM_Quest::Quest;
  using TalkRow = TBL::FLM_Quest::Talk;

  void CheckNPCQuest(Unit2D& unit);
  // The NPC's greeting by the player's tend, then the choice of its quests.
  void StartNPCTalk(const TBL::FLM_Unit::Unit& unit, std::vector<int32_t> subQuestList,
                    std::vector<int32_t> lockQuestList);
  void SelectQuestEvent(const std::vector<int32_t>& questList);
  void OnClick_CloseSelectQuestBtn() { HideTalkPanels(); }
  void StartQuestEvent(int32_t questIndex);
  void StartSubQuestEvent(int32_t questIndex);
  void EndQuestEvent(int32_t questIndex);
  void EndSubQuestEvent(int32_t questIndex);
  void PlayDirectTalk(int32_t talkIndex);
  // The steps of a story sequence that the talk shows: a talk, which the sequence waits for, and the completion of the
  // current quest.
  void PlayDirectingStep(const TBL::FLM_Directing::Directing& row);
  void QuestStartProcess();
  void QuestRewardProcess(const QuestRow& quest);
  void QuestRewardCancel();
  // The tutorial asks for the current main quest's reward, or for its end talk once a window it waited for closed.
  void ReceiveRewardEvent();
  void CompleteEvent(int32_t completeType);
  void OnClick_CloseQuestRewardBtn();
  void OnClick_CloseSubQuestRewardBtn();
  void OffTalkEventAll();
  // After a map entry: the next main quest of the one last rewarded, or the arrival check.
  void CheckQuestEvent(Checked<const QuestRow> quest);
  void CheckQuestCompleteNPC(bool isTeleport);
  void DrawDestPositionForWalkType();
  bool IsPlayingTalkEvent() const;
  // Whether a talk or a greeting stands on the screen: its card over the bottom and its portrait over a side, where
  // the left column of the head-up display and the chat's centre box would show. Told at every change.
  static const Observable<bool>& TalkOnScreen();
  void ProcessByQuestChallengeType(Checked<const QuestRow> nowQuest);
  Checked<const QuestRow> GetNowQuest() const { return _NowQuest; }
  void SetNowQuest(Checked<const QuestRow> quest);
  Checked<const QuestRow> LastCompleteQuest() const { return _LastCompleteQuest; }
  bool IsTutorialEventPlaying() const { return isTalking; }
  void ClearNowTalk() { _NowTalk = nullptr; }
  void EndPlayDirectTalk() { IsDirectTalk = false; }
  void OnTalkEventYou() { _BaseYou->SetActive(true); }
  void SetActiveSelectQuestUI(bool value);

  // The advice on the current main quest: its window, and the tip pages that the tutorial shows before a step.
  void OnQuestAdvice(bool value);
  void SettingQuestAdviceWindow();
  // A close within a second of the opening is ignored.
  void OnQuestAdviceTutorial(bool value);
  void SettingQuestAdviceTutorial();
  void UnLockQuestAdviceTutorialClose() { _IsQuestAdviceTutorialLock = false; }
  void SettingNowQuestAdviceTutorialPage();
  void OnClick_QuestAdviceMoveBtn();
  void OnClick_QuestAdviceTutorialBtn();
  // The paid way to the quest's place; near it on its own map, the walk instead, for nothing.
  void MoveTeleport(const QuestRow& questTable, bool isTeleportMove);
  bool IsQuestAdviceOn() const;
  bool IsQuestAdviceObjOn() const;
  bool IsLogicPauseReleaseQuestType() const;
  int16_t NowQuestAdvicePage() const { return nowQuestAdvicePage; }

  bool IsDirectTalk = false;

 private:
  void Configure(LayoutReader& reader) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDisable() override;
  // A talk, a greeting, a choice or the accept window.
  bool TalkStands() const;
  void ShowHologram(Image& portrait, SceneObject& plain, SceneObject& hologram, bool on) const;
  Routine DelayTalk(bool isSubQuest);
  static Routine DirectTalkEnd();
  Routine PlayTalk(uint32_t talkIndex, bool isSubQuest, float delay);
  Routine TalkPlayer(std::string line, Ref<Text> text, Ref<SceneObject> endMark);
  void ShowTalkRow(const TalkRow& row);
  std::string PlayerLine(const TalkRow& row) const;
  void StartTalk(uint32_t talkIndex, bool isSubQuest, float delay);
  void NextTalk();
  bool FinishTyping();
  void SkipTalk();
  void EndTalk();
  // Returns the tutorial's focus and hides it, then plays the current main quest's end talk once no scene plays: after
  // an enchant, once its outcome has been seen.
  void PlayEndTalkNow(bool afterEnchant);
  Routine DelayEndTalk(uint32_t talkIndex, bool afterEnchant);
  void EndEventProceess();
  void EndSubQuestEventProceess();
  void EndDirectEventProceess();
  void ShowRewardThen(const QuestRow& quest, void (QuestEventUI::*closed)());
  void HideTalkPanels();
  void SettingAcceptWindow();
  bool CheckRewards(const QuestRow& quest) const;
  // A trigger's record waits in the store: its reward shows while a quest is talked over, else it is taken at once.
  void FollowTriggerReward(const Shared<QuestInfo>& held);
  void TakeTriggerReward();
  Routine DelayCheckQuestCompleteNPC(bool isTeleport);

  void PlayNPCTalk(uint32_t talkIndex);
  void NextNPCTalk();
  void OnClick_SkipSelectBtn() { SelectQuestEvent(_subQuestList); }
  void OnClick_MyNext();
  void OnClick_YouNext();
  void OnClick_AcceptBtn();
  void OnClick_CancelBtn();
  void OnClick_QuestAdvicCloseBtn() { OnQuestAdvice(false); }
  void OnClick_QuestAdvicTutorialCloseBtn();
  void OnClick_QuestAdvicTutorialRightBtn();
  void OnClick_QuestAdvicTutorialLeftBtn();
  void LoadPrefabAsset(const std::string& tipName);
  void UnLoadPrefabAsset();
  // A tip's pages are its children; a page past the last shows the last. The arrows stop at the tip's first and last
  // page, and the count says which of them shows.
  void ShowTipPage();

  Checked<const QuestRow> _NowQuest;
  Checked<const QuestRow> _NowSubQuest;
  Checked<const QuestRow> _NowTalkQuest;
  Checked<const QuestRow> _LastCompleteQuest;
  Checked<const TalkRow> _NowTalk;
  Checked<const TBL::FLM_Unit::NpcTalk> _NowNPCTalk;
  std::vector<int32_t> _subQuestList, _lockQuestList;
  bool isTalking = false;
  float wordDelay = 0.03F;
  bool isTapSkip = false;
  bool _IsStartEvent = false;
  bool FirstStartEvent = false;
  RoutineHandle TalkEnumerator;
  Material _HologramMtrl{.tint = kWhite};
  int16_t maxQuestAdvicePage = 0;
  int16_t nowQuestAdvicePage = 0;
  Ref<SceneObject> _NowTipInst;
  uint32_t _TipLoads = 0;
  bool _IsQuestAdviceTutorialLock = false;
  Subscription _AdviceTutorialUnlock;

  Control<SceneObject> _BaseYou{this, "BaseYou"};
  Control<Image> _ActorYouImg{this, "ActorYouImg"};
  Control<SceneObject> _ActorYouBG{this, "ActorYouBG"};
  Control<SceneObject> _ActorYouBGHologram{this, "ActorYouBGHologram"};
  Control<Text> _NameYouText{this, "NameYouText"};
  Control<Text> _SpeechYouText{this, "SpeechYouText"};
  Control<SceneObject> _EndMarkYou{this, "EndMarkYou"};
  Control<Button> _MyNext{this, "MyNext", &QuestEventUI::OnClick_MyNext};
  Control<Button> _SkipYouBtn{this, "SkipYouBtn", &QuestEventUI::SkipTalk};
  Control<SceneObject> _BaseMy{this, "BaseMy"};
  Control<Image> _ActorMyImg{this, "ActorMyImg"};
  Control<SceneObject> _ActorMyBG{this, "ActorMyBG"};
  Control<SceneObject> _ActorMyBGHologram{this, "ActorMyBGHologram"};
  Control<Text> _NameMyText{this, "NameMyText"};
  Control<Text> _SpeechMyText{this, "SpeechMyText"};
  Control<SceneObject> _EndMarkMy{this, "EndMarkMy"};
  Control<Button> _YouNext{this, "YouNext", &QuestEventUI::OnClick_YouNext};
  Control<Button> _SkipMyBtn{this, "SkipMyBtn", &QuestEventUI::SkipTalk};
  Control<SceneObject> _BaseSelect{this, "BaseSelect"};
  Control<Image> _ActorSelectImg{this, "ActorSelectImg"};
  Control<Text> _NameSelectText{this, "NameSelectText"};
  Control<Text> _SpeechSelectText{this, "SpeechSelectText"};
  Control<SceneObject> _EndMarkSelect{this, "EndMarkSelect"};
  Control<Button> _SelectNext{this, "SelectNext", &QuestEventUI::NextNPCTalk};
  Control<Button> _SkipSelectBtn{this, "SkipSelectBtn", &QuestEventUI::OnClick_SkipSelectBtn};
  Control<SelectQuestUI> _SelectQuestUI{this, "SelectQuest"};
  Control<SceneObject> _QuestAcceptObj{this, "QuestAcceptObj"};
  Control<Image> _QuestMark{this, "QuestMark"};
  Control<Text> _QuestAcceptTitle{this, "QuestAcceptTitle"};
  Control<Text> _QuestAcceptDesc{this, "QuestAcceptDesc"};
  Control<Text> _QuestAcceptDescDetail{this, "QuestAcceptDescDetail"};
  Control<SceneObject> _RewardTitle{this, "RewardTitle"};
  BoundList<QuestRewardCell> _Rewards{this, "ContentReward", "ui/quest/reward_cell"};
  Control<Button> _AcceptBtn{this, "AcceptBtn", &QuestEventUI::OnClick_AcceptBtn};
  Control<Button> _CancelBtn{this, "CancelBtn", &QuestEventUI::OnClick_CancelBtn};

  Control<SceneObject> _QuestAdviceObj{this, "QuestAdviceObj"};
  Control<MenuOpenCloseManager> _menuOpenCloseManager{this, "QuestAdviceObj"};
  Control<Image> _QuestAdviceQuestMark{this, "QuestAdviceQuestMark"};
  Control<Text> _QuestAdviceQuestAcceptTitle{this, "QuestAdviceQuestAcceptTitle"};
  Control<Text> _QuestAdviceQuestAcceptDesc{this, "QuestAdviceQuestAcceptDesc"};
  Control<Text> _QuestAdviceQuestAcceptDescDetail{this, "QuestAdviceQuestAcceptDescDetail"};
  Control<SceneObject> _QuestAdviceRewardTitle{this, "QuestAdviceRewardTitle"};
  BoundList<QuestRewardCell> _QuestAdviceRewards{this, "QuestAdviceContentReward", "ui/quest/reward_cell"};
  Control<Button> _QuestAdviceTutorialBtn{this, "QuestAdviceTutorialBtn",
                                          &QuestEventUI::OnClick_QuestAdviceTutorialBtn};
  Control<Button> _QuestAdviceMoveBtn{this, "QuestAdviceMoveBtn", &QuestEventUI::OnClick_QuestAdviceMoveBtn};
  Control<Text> _QuestAdviceMoveBtnText{this, "QuestAdviceMoveBtnText"};
  Control<Button> _QuestAdvicCloseBtn{this, "QuestAdvicCloseBtn", &QuestEventUI::OnClick_QuestAdvicCloseBtn};
  Control<SceneObject> _QuestAdviceTutorialObj{this, "QuestAdviceTutorialObj"};
  Control<SceneObject> _QuestAdvicePrefabParent{this, "QuestAdvicePrefabParent"};
  Control<Button> _QuestAdvicTutorialCloseBtn{this, "QuestAdvicTutorialCloseBtn",
                                              &QuestEventUI::OnClick_QuestAdvicTutorialCloseBtn};
  Control<Button> _QuestAdvicTutorialRightBtn{this, "QuestAdvicTutorialRightBtn",
                                              &QuestEventUI::OnClick_QuestAdvicTutorialRightBtn};
  Control<Button> _QuestAdvicTutorialLeftBtn{this, "QuestAdvicTutorialLeftBtn",
                                             &QuestEventUI::OnClick_QuestAdvicTutorialLeftBtn};
  Control<Text> _QuestAdvicePageCount{this, "QuestAdvicePageCount"};
};

}  // namespace farland
