#pragma once

#include <map>
#include <string>

#include "data/tables/table_enums.h"
#include "engine/rx/subject.h"
#include "engine/scene/control.h"
#include "support/enum_names.h"

namespace farland {

class Button;
class Text;

// The choices of the repeat list's filter: one option for each kind of place and of reward. Each is stored on the
// phone under its member's name, 1 ticked and 0 not, for every account alike.
class MissionUI_RepeatFilter : public Component {
 public:
  FARLAND_NESTED_ENUM(FilterType, int32_t, Location, Reward);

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

 private:
  void OnClick_CloseBtn() { Close(); }

  Control<SceneObject> _Panel{this, "FilterPanel"};
  Control<SceneObject> _LocationContent{this, "LocationContent"};
  Control<SceneObject> _RewardContent{this, "RewardContent"};
  Control<Button> _CloseBtn{this, "FilterCloseBtn", &MissionUI_RepeatFilter::OnClick_CloseBtn};
  std::map<std::string, Ref<class MissionFilterSlot>> _locationFilterDic, _rewardFilterDic;
};

// One option of the filter.
class MissionFilterSlot : public Component {
 public:
  void Init(std::string key, MissionUI_RepeatFilter::FilterType filterType);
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
