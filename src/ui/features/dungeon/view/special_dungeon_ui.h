#pragma once

#include <cstdint>
#include <map>

#include "data/state/content_records.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/shared_record.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class SpecialDungeonChallengeUI;
class SpecialDungeonPartyUI;
class SpecialDungeonDetailUI;
class SpecialDungeonChallengeDetailUI;
class SpecialDungeonEnterUI;

// One dungeon of the normal or day tab: its name, picture, featured reward, play time left, opening hours and level.
// Each second it asks the store whether its dungeon is open now.
class SpecialDungeonSlot : public Component {
 public:
  SpecialDungeonSlot();

  // Shows its group, and again at each opening of the window.
  void SettingView(const TBL::FLM_StageDungeon::DungeonGroup* dungeonGroup);
  // A record of the store changed: the cell shows its own, and tests its level and hours again.
  void UpdateStageDungeonInfo(const Shared<CUserStageDungeonInfo>& record);
  bool CanEnter() const;
  // Whether the cell may be entered now; a locked one never may.
  void SetEnterBtn(bool value);

 private:
  void OnStart() override;
  void OnClick_Detail();
  void OnClick_EnterBtn();
  Shared<CUserStageDungeonInfo> Record() const;
  void UpdateLv();
  void UpdateTime();
  void ShowPlayTime();
  void SetUseTimeCountText(uint32_t playSecond, uint32_t useRemainSecond);
  void ShowPeriod();
  // Shows whether the character is below the dungeon's level, and tells.
  bool ShowLevelLock();

  const TBL::FLM_StageDungeon::DungeonGroup* _dungeonGroup = nullptr;
  Control<SceneObject> _LockDungeon, _LockBG;
  Control<Image> _ViewItem, _DungeonImage;
  Control<Text> _TitleText, _PeriodText, _UseTimeCountText, _LimitLevelText;
  Control<Button> _Detail, _EnterBtn;
};

// The cells of one tab. The normal and the day tab are the same panel over different dungeons.
class SpecialDungeonListUI : public Component {
 public:
  void Open(const DungeonGroupMap& dungeonDic);
  void Init(const DungeonGroupMap& dungeonDic);
  void Close();
  // `chargeTime` is not used.
  void SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t chargeTime);
  Ref<SpecialDungeonSlot> CellOf(uint32_t groupIndex) const;

 private:
  // By DungeonOrder, equal orders by group. Made at the first Init and kept: a tab's groups never change, and each
  // cell keeps its entry between openings.
  BoundList<SpecialDungeonSlot> _specialDungeonSlotDic{this, "Content", "ui/dungeon/dungeon_slot"};
};

class SpecialDungeonNormalUI : public SingletonClassWithoutDontDestroy<SpecialDungeonNormalUI, SpecialDungeonListUI> {};
class SpecialDungeonDayUI : public SingletonClassWithoutDontDestroy<SpecialDungeonDayUI, SpecialDungeonListUI> {};

// The door to the special dungeons: the dungeon currency and four tabs (normal, day, the snake tower, and the
// team-matched boss dungeons, whose tab is hidden).
class SpecialDungeonUI : public Window<SpecialDungeonUI, UIType::FULL> {
 public:
  SpecialDungeonUI();

  // Opens on the snake tower, for the window's lists built by an earlier opening.
  void ShortcutSnakeTowerUI();
  void SelectDayTab();
  // The cell of that dungeon, on its tab's panel.
  void SetEnterBtn(uint32_t dungeonIndex, bool value, int32_t chargeTime);
  SpecialDungeonListUI& NormalPanel() const { return *_NormalPanel; }
  SpecialDungeonListUI& DayPanel() const { return *_DayPanel; }

 private:
  void ConfigureExtraObservers() override;
  void OnOpened() override;
  void OnClosed() override { ReleaseDefaultResource(); }
  // The backdrop's embers, from the opening to the closing.
  void LoadDefaultResource();
  void ReleaseDefaultResource() { _Effect_BG_Inst.Clear(); }
  void MakeDungeonList();
  void UpdateResource();
  void ShowTab(TBL::StageDungeonTab tab);

  // The groups in use, by the tab that lists them.
  std::map<TBL::StageDungeonTab, DungeonGroupMap> _dungeonDics;
  bool isFirst = true;
  Control<Text> _ResourceText_1;
  Control<Toggle> _Toggle_Normal, _Toggle_Day, _Toggle_Challenge, _Toggle_Party;
  Control<SpecialDungeonNormalUI> _NormalPanel;
  Control<SpecialDungeonDayUI> _DayPanel;
  Control<SpecialDungeonChallengeUI> _ChallengePanel;
  Control<SpecialDungeonPartyUI> _PartyPanel;
  Control<SpecialDungeonDetailUI> _DetailPanel;
  Control<SpecialDungeonChallengeDetailUI> _TowerDetail;
  Control<SpecialDungeonEnterUI> _EnterPopup;
  Control<SceneObject> _BgEffectParent{this, "BgEffectParent"};
  SlotEffect _Effect_BG_Inst;
};

}  // namespace farland
