#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/social_records.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "engine/scene/routine.h"
#include "foundation/singleton.h"
#include "ui/features/dungeon/state/special_dungeon_manager.h"
#include "ui/features/dungeon/view/special_dungeon_detail_ui.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/bound_list.h"

namespace farland {

enum class MatchType { INDIVIDUAL, TEAM };

// The way into team matching: a party is needed, and only its master queues it.
class MatchManager : public SingletonClassWithoutDontDestroy<MatchManager> {
 public:
  void EnterMatching(MatchType type);
  void StartMatching(MatchType type);
};

// A member of the party in the matching panel: class, name and where the member is.
class TeamSlot : public Component {
 public:
  TeamSlot();
  void TeamSetting(int32_t classIndex, const std::string& name, int32_t mapIndex);
  // The class portrait the slot holds, or none; 0 while it holds none.
  Ref<SceneObject> ClassLiveImg() const { return _ClassLiveImgInst; }
  int32_t ClassOfPortrait() const { return lastType; }

 private:
  void OnDestroy() override;
  Routine MakeClassLiveImg(int32_t classIndex);

  Control<SceneObject> _ClassLiveImgParent;
  Control<Text> NickText, LocateText;
  Ref<SceneObject> _ClassLiveImgInst;
  int32_t lastType = 0;
  // The class the slot is to show, and the one whose portrait is on its way, if any.
  int32_t _WantedClass = 0, _LoadingClass = 0;
};

// A team mate inside the boss dungeon.
class TeamMemberView : public Component {
 public:
  TeamMemberView();
  void SettingMemberView(const PartyMemberInfo& member);

 private:
  Control<Image> _ClassImg;
  Control<Text> _MemberName, _Number;
};

// The boss dungeon's team panel inside the dungeon, one row per team mate by place.
class TeamUI : public SingletonClassWithoutDontDestroy<TeamUI> {
 public:
  TeamUI();
  void ResetTeamMember();
  void AddTeamMember(const PartyMemberInfo& member);
  bool Shown() const { return _Base->ActiveSelf(); }
  int32_t ShownCount() const;

 private:
  void OnStart() override;
  void ShowPanel(bool value);
  Control<SceneObject> _Base;
  Controls<TeamMemberView> _TeamMemberViews;
  bool _FoldedTrackers = false;  // The panel folded the left edge's trackers away, and brings them back after it.
};

// The boss dungeon's matching: its rewards, the monsters' buffs, the party, the queue, the accept question and the
// result.
class TeamMatchUI : public SingletonClassWithoutDontDestroy<TeamMatchUI> {
 public:
  static constexpr int32_t kBossDungeon = 140001;

  TeamMatchUI();
  // Opens the matching panel.
  void Init();
  void OnUI(bool value);
  void ChangeMatchState(bool matching);
  void ShowMatchAllowPopup();
  void ShowResult(const BossDungeonMatchManager::Result& result);
  void ReqBossDungeonMatch();
  void ReqBossDungeonCancleMatch();
  void ReqAcceptMatching(bool accept);
  bool InfoShown() const { return _TeamInfoUI->ActiveSelf(); }
  bool ResultShown() const { return _TeamMatchResult->ActiveSelf(); }
  // The reward cells of the result shown.
  int32_t ResultRewardCount() const;
  int32_t selectDungeonIndex = kBossDungeon;

 private:
  void OnStart() override;
  void SettingInfo();
  void SettingTeamMember();
  void OnClick_Matching();
  void OnClick_MatchingCancle() { ReqBossDungeonCancleMatch(); }
  void OnClick_Close() { OnUI(false); }
  void OnClick_CloseButton() { _TeamMatchResult->SetActive(false); }

  Control<SceneObject> _TeamInfoUI, _TeamMatchResult;
  BoundList<ViewItemSlot> _ContentGetReward{this, "ContentGetReward", "ui/dungeon/drop_slot"};
  BoundList<SpecialDungeonSkillSlot, BossMonsterBuff> _ContentGetBuff{this, "ContentGetBuff", "ui/dungeon/skill_slot"};
  BoundList<ViewItemSlot> _ResultRewards{this, "ResultRewards", "ui/dungeon/drop_slot"};
  Controls<TeamSlot> _TeamSlots;
  Control<Button> _Matching, _MatchingCancle, _Close, _CloseButton;
  Control<Text> _SuccessText, _FailText, _ExpText, _ZenText, _CoinText;
};

}  // namespace farland
