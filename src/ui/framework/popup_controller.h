#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/locale_text.h"
#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "platform/screen_prompts.h"

namespace farland {

class MessageStack;
class PopupMessageView;
class PopupNeedResourceWindowView;
class PopupWindowView;
class TweenPopupMsgView;

// The testers' panel is asked for; it opens if the world has one.
struct BalanceToolAsked {};
// A question came up (a yes or no, a notice, the count keypad): it stands over the windows, under an overlay's dim.
struct QuestionShown {};

// All that the world has to tell or ask the player in passing: message lines, questions and indicators.
// It is the world's prompts (screen_prompts.h) while it stands.
class PopupController : public SingletonClassWithoutDontDestroy<PopupController>, public WorldPrompts {
 public:
  // Receives true for yes or OK. A new question in an open window drops the earlier one unanswered.
  using Answer = WorldPrompts::Answer;

  static constexpr float WorldPopupDelay = 3;

  // Message lines. Those that come before the first frame are dropped; `chatAdd` echoes a line to the chat.

  // Shows `str` where the system-message table wants the lines of `key`; as a player notice if it has no such key.
  void AddMsg(std::string_view key, std::string str) override;
  void AddPlayerNoticeMsg(std::string msg, bool chatAdd) { Push(*_PlayerNoticeMsg, std::move(msg), chatAdd); }
  void AddNoticeMsg(std::string msg, bool chatAdd) { Push(*_NoticeMsg, std::move(msg), chatAdd); }
  void AddTowerModeMsg(std::string msg, bool chatAdd) { Push(*_TowerModeMsg, std::move(msg), chatAdd); }
  void AddQuestNoticeMsg(std::string msg, bool chatAdd) { Push(*_QuestNoticeMsg, std::move(msg), chatAdd); }
  void AddSystemPopupMsg(std::string msg, float closeDelay, bool chatAdd);
  void AddWorldPopupMsg(std::string msg, float closeDelay, TBL::ChattingType chattingType, bool chatAdd);
  // Takes a coded announcement (world_message.h). They are shown one at a time.
  void AddWorldPopupMsgQueue(std::string msg);
  void AddPopupMsg(std::string msg);
  // The banner that says the auto-hunt is on; the field shows it while its setting is on.
  void ShowAutoNotice(bool on) override { _AutoNoticeObj->SetActive(on); }
  void AddTweenPopupMsg(std::string msg);

  // Questions.

  void OnYesOrNotWindow(bool open, std::string msg = {}, Answer callback = {}) override;
  void OnYesWindow(bool open, std::string msg = {}, Answer callback = {});
  void OnYesOrNotTitleWindow(bool open, std::string title = {}, std::string msg = {}, Answer callback = {});
  void OpenNoticeWindow(std::string msg, bool value = true) override { OnYesWindow(value, std::move(msg)); }
  void CloseYesOrWindow() { OnYesOrNotWindow(false); }
  // Closes the one-button window, unanswered, if it still tells `msg`: a notice that what followed has made stale.
  void CloseNotice(std::string_view msg);
  void CloseYesOrTitleWindow() { OnYesOrNotTitleWindow(false); }

  void OnNeedResourceWindow(std::string msg, const std::string& needResourceImgName, int64_t needResource,
                            int64_t haveResource, Answer callback) override;
  void OffNeedResourceWindow() override;
  bool IsOnNeedResourceWindow() const;

  // For the selected inventory slot.
  void OpenDeleteItemWindow(bool value);
  void AcceptDeleteItem();
  // What the delete window deletes: the bag's selected item, which the item feature offers.
  struct BagSelection {
    int64_t Seq = 0;
    int32_t Index = 0;
    bool Worn = false;
  };
  static void OfferBagSelection(Owner touches, std::function<std::optional<BagSelection>()> selected);

  void ReqTowerModeMatching();
  // On the test grounds the testers' panel opens (BalanceToolAsked); elsewhere the player is asked to go there.
  void ReqMoveToBalaceTool();

  // Closes what a full-screen window displaces.
  void DoAllGlobalPopup();
  void OnLevelupStateChange(const std::vector<std::string>& descList, bool isMinusStat);

  // Death and the indicators.

  // Blocks the input while the death effect plays, then tells the death window to come up (DeathWindowDue); false
  // ends the effect and tells it to go.
  void OpenDeathWindow(bool value);
  bool DeathEffectIng = false;

  void OnTowerMatching(bool value) { _TowerMatchingObj->SetActive(value); }
  void SetMoveDistance(int distance) override;
  void SetWorldMapName(std::string mapName);
  void CloseWorldMapName();
  // A banner in the middle of the screen takes the place of the map's name for `seconds`: the name goes, and one that
  // was to show in that time stays hidden.
  void MakeWayForBanner(double seconds);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void Push(MessageStack& stack, std::string msg, bool chatAdd);
  void ShowNextWorldMessage();
  Routine PlayWarnings();
  void CancelDeleteItem() { OpenDeleteItemWindow(false); }
  void WatchIndicators();
  void KeepNoticesClear();
  Routine OpenDeathWindowAfterEffect();
  void ShowWorldMapName();
  void PlaceWorldLine(bool hudShown);

  Control<MessageStack> _PlayerNoticeMsg{this, "PlayerNotices"};
  Control<MessageStack> _NoticeMsg{this, "Notices"};
  Control<MessageStack> _TowerModeMsg{this, "TowerModeNotices"};
  Control<MessageStack> _QuestNoticeMsg{this, "QuestNotices"};
  Control<PopupMessageView> _PopupMessageView{this, "Warnings"};
  Control<TweenPopupMsgView> _TweenPopupMsg{this, "Announcement"};
  Control<SceneObject> _SystemPopupMsgObj{this, "SystemLine"};
  Control<Text> _SystemPopupMsgText{this, "SystemLine/Message"};
  Control<SceneObject> _WorldPopupMsgObj{this, "WorldLine"};
  Control<Text> _WorldPopupMsgText{this, "WorldLine/Message"};
  std::deque<std::string> PopupMsgQueue;
  std::deque<std::string> PopupWorldMsgQueue;
  RoutineHandle _Warnings;
  Subscription _SystemLineTimer;
  float LastUpdateTime_ = 0;
  bool _worldPopupLock = false;
  bool Init = false;

  Control<PopupWindowView> _YesOrNotWindow{this, "YesOrNotWindow"};
  Control<PopupWindowView> _YesWindow{this, "YesWindow"};
  Control<PopupWindowView> _YesOrNotTitleWindow{this, "YesOrNotTitleWindow"};
  Control<PopupNeedResourceWindowView> _NeedResourceWindowView{this, "NeedResourceWindow"};
  Control<SceneObject> _DeleteItemWindow{this, "DeleteItemWindow"};
  Control<Button> _DeleteAccept{this, "DeleteAccept", &PopupController::AcceptDeleteItem};
  Control<Button> _DeleteCancel{this, "DeleteCancel", &PopupController::CancelDeleteItem};
  Control<SceneObject> _LevelUpStateParent{this, "LevelUpStates"};

  RoutineHandle _DeathEffect;
  Control<SceneObject> _BlockObj{this, "DeathBlocker"};
  Control<SceneObject> _HudNotices{this, "HudNotices"};
  std::optional<Vec2> _HudNoticesHome;
  Control<SceneObject> _AutoNoticeObj{this, "AutoNotice"};
  Control<SceneObject> _MoveNoticeObj{this, "MoveNotice"};
  Control<Text> _MoveNoticeText{this, "MoveDistance"};
  Control<SceneObject> _TowerMatchingObj{this, "TowerMatching"};
  Control<SceneObject> _WorldMapNameEffect{this, "MapBanner"};
  Control<Text> _WorldMapName{this, "MapBannerName"};
  Subscription _BannerShown;
};

}  // namespace farland
