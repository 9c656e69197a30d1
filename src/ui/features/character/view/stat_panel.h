#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class CharacterStat;

// Breaks a stat down into its base value and its modifiers; a row shows it while it is held.
class StatTooltip : public SingletonClassWithoutDontDestroy<StatTooltip> {
 public:
  void ShowTooltip(const CharacterStat& stat, const std::string& statName);
  void HideTooltip() { Object().SetActive(false); }

  // "Strength 12 (10+2)"; the modifiers a line each, "+2" or "+10%".
  static std::string TopLine(const CharacterStat& stat, const std::string& statName);
  static std::string ModifierLines(const CharacterStat& stat);

 private:
  void OnCreate() override;

  Control<Text> _StatModifiers{this, "StatModifiers"};
};

// One stat: its name and its final value.
class StatDisplay : public Component, public PointerHandler {
 public:
  void SetStat(const CharacterStat* stat);
  void SetName(std::string name);
  void UpdateStatValue();

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  const CharacterStat* _stat = nullptr;
  std::string _name;
  bool showingTooltip = false;
};

// A column of stat rows; the stats are the caller's and must outlive the panel or the next SetStats.
class StatPanel : public Component {
 public:
  void SetStats(std::vector<const CharacterStat*> charStats);
  void UpdateStatValues();
  void SetStatNames(std::vector<std::string> names);

 private:
  Controls<StatDisplay> statDisplays{this, "StatRows"};
  std::vector<std::string> statNames;
  std::vector<const CharacterStat*> stats;
};

}  // namespace farland
