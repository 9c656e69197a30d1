#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "field/battle.h"

namespace farland {

// The six base stats, and the spending of stat points on them. Points go on a trial copy first, which the ability list
// previews; only the confirmation sends them.
class CharStatsDetailView : public Component {
 public:
  CharStatsDetailView();

  // Whether a point was placed.
  bool StatUp(TBL::AbilityType type);
  void StatDown(TBL::AbilityType type);
  // Starts over from what the server confirmed.
  void InitStatUI();
  void SetBaseStats();
  void SetBaseStatsTest();
  void InitStatInfoTitle();
  void SelectStatInfoTitle(TBL::AbilityType type);
  void RotateDetailArrow(bool value);
  bool CheckEditing();

  void OnClick_StatConfirm();
  void OnClick_AutoStat();
  void OnClick_StatReset();

  bool isStatEditing = false;
  SceneObject& GetStatePointAreaObj() const { return *_StatPointArea; }

 private:
  // A line of the layout, named by its stat: "Str" has StrFigure, StrTitle, StrUp, StrDown and StrBtn.
  struct StatLine {
    StatLine(Component* owner, TBL::AbilityType stat, const std::string& name);
    TBL::AbilityType type;
    Control<Text> figure, title;
    Control<Button> up, down, nameBtn;
    int32_t origin = 0;
  };

  void OnStart() override;
  void UpdateStatPoint(int64_t point);
  void UpdateStateReset(int64_t point);
  void SetRemainStatPoint(int64_t value);
  void ChangeStatPointObj(bool isActive);
  // The remaining points and the buttons, after a point went on or came off.
  void ShowAllocation();
  void CheckConfirmBtn();
  void CheckStatUpDownBtn();
  void OnStatName(TBL::AbilityType type);
  StatLine& LineOf(TBL::AbilityType type);

  std::deque<StatLine> _Lines;  // Never moves, as its controls are bound in place.
  Control<SceneObject> _StatPointArea{this, "StatPointArea"};
  Control<Text> _RemainStatPoint{this, "RemainStatPoint"};
  Control<Button> _StatReset{this, "StatReset", &CharStatsDetailView::OnClick_StatReset};
  Control<Button> _StatConfirm{this, "StatConfirm", &CharStatsDetailView::OnClick_StatConfirm};
  Control<Button> _AutoStat{this, "AutoStat", &CharStatsDetailView::OnClick_AutoStat};
  Control<Button> _StatDetail{this, "StatDetail"};

  bool isAutoBtnLock = false;
};

}  // namespace farland
