#pragma once

#include <string>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "support/enum_names.h"
#include "ui/framework/bound_list.h"

namespace farland {

class MissionFilterSlot;

// The choices of the repeat list's filter: one option for each kind of place and of reward. Each is stored on the
// phone under its member's name, 1 ticked and 0 not, for every account alike.
class MissionUI_RepeatFilter : public Component {
 public:
  FARLAND_NESTED_ENUM(FilterType, int32_t, Location, Reward);
  // An option: its member's name, and its group.
  struct Option {
    std::string Key;
    FilterType Type = FilterType::Location;
  };

  // Gives every option that has no stored choice yet its first one: only the two all-options ticked.
  static void Load();
  // Whether the mission's lists name a ticked place and a ticked reward.
  static bool Passes(const std::vector<TBL::FilterLocationType>& locations,
                     const std::vector<TBL::FilterRewardType>& rewards);
  static const char* AllOf(FilterType filterType);

  void Open();
  void Close();
  bool IsShown() const;
  void TurnOffCheckMarkExceptAll(FilterType filterType);
  void TurnOffCheckMark(FilterType filterType, const std::string& key);
  // The repeat list filters again as an option changes.
  Subject<> Changed;
  // Its own close button shut it; the filter button then reads as closed again.
  Subject<> ClosedFromInside;

 private:
  void OnClick_CloseBtn();

  Control<SceneObject> _Panel{this, "FilterPanel"};
  BoundList<MissionFilterSlot, Option>& ListOf(FilterType filterType);

  BoundList<MissionFilterSlot, Option> _locationFilterDic{this, "LocationContent", "ui/mission/filter_option"};
  BoundList<MissionFilterSlot, Option> _rewardFilterDic{this, "RewardContent", "ui/mission/filter_option"};
  Control<Button> _CloseBtn{this, "FilterCloseBtn", &MissionUI_RepeatFilter::OnClick_CloseBtn};
};

// One option of the filter.
class MissionFilterSlot : public Component {
 public:
  void SettingView(const MissionUI_RepeatFilter::Option& option);
  const std::string& Key() const { return _key; }
  void SetCheckImage(int32_t value);

 private:
  void OnClick_Btn();

  Control<Button> _Btn{this, "Btn", &MissionFilterSlot::OnClick_Btn};
  Control<Text> _Name{this, "Name"};
  Control<SceneObject> _CheckImage{this, "CheckImage"};
  std::string _key;
  MissionUI_RepeatFilter::FilterType _filterType = MissionUI_RepeatFilter::FilterType::Location;
};

}  // namespace farland
