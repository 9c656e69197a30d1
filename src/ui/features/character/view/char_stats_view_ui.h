#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/state/ability_data.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "ui/framework/slot_effect.h"

namespace farland {

namespace TBL::FLM_System {
struct DetailStatsView;
}

// One line of the ability list: the sum of one or more ability types.
class CharAbilityDataElementUI : public Component {
 public:
  void Init(const TBL::FLM_System::DetailStatsView& tbl);
  // The trial values show their gain; `isBaseStatView` adds what the selected stat alone yields.
  void SetData(bool isTest, bool isBaseStatView);
  void OnEffect(TBL::AbilityType type);
  void OffEffect();
  const TBL::FLM_System::DetailStatsView& view() const { return *_view; }
  bool IsHighlighted() const { return _Effect->ActiveSelf(); }
  Ref<SceneObject> HighlightEffect() const { return _EffectInst.Instance(); }

 private:
  int32_t Sum(const AblilityData& data) const;
  void MakeInstEffect();

  Control<Text> _Title{this, "Title"};
  Control<Text> _Data{this, "Data"};
  Control<SceneObject> _Effect{this, "Effect"};
  SlotEffect _EffectInst;
  const TBL::FLM_System::DetailStatsView* _view = nullptr;
  int32_t origin = -1;
  AblilityData BaseTotalAbility;
};

// The abilities on pages side by side, each in titled groups, as the table lays them out.
class CharStatsViewUI : public Component {
 public:
  void Init();
  void SetStats();
  void SetStatsTest();
  void InitRelationStat();
  // Highlights the lines that the base stat feeds, with its share.
  void CheckRelationStat(TBL::AbilityType abilityType);
  const std::vector<Ref<CharAbilityDataElementUI>>& Rows() const { return _datas; }

 private:
  void OnCreate() override { Init(); }

  Controls<SceneObject> _pages{this, "Pages"};
  std::map<std::string, Ref<SceneObject>> _groups;
  std::vector<Ref<CharAbilityDataElementUI>> _datas;
  bool m_init = false;
};

}  // namespace farland
