/*
 * Shows a character's stats as rows of name and value, with one shared tooltip that breaks down
 * the row being held. The panel hands names and stat pointers to its rows by position, and each
 * row reads its stat afresh whenever it is updated. Nothing here watches the stats, so a changed
 * value appears only after UpdateStatValues or a new SetStats.
 */
#include "ui/features/character/view/stat_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/character_stat.h"
#include "support/strings.h"

namespace farland {

FARLAND_COMPONENT(StatTooltip);
FARLAND_COMPONENT(StatDisplay);
FARLAND_COMPONENT(StatPanel);

void StatTooltip::OnCreate() {
  Singleton::OnCreate();
  // Starts hidden, so the tooltip stays out of sight until a row is pressed.
  HideTooltip();
}

std::string StatTooltip::TopLine(const CharacterStat& stat, const std::string& statName) {
  const float value = stat.Value();
  std::string line = fmt::format("{} {}", statName, value);
  if (value != stat.BaseValue) {
    // Rounded to four decimals to drop float noise: 10.1 on a base of 10 would otherwise read
    // about 0.10000038 instead of 0.1.
    const double difference = std::round((double{value} - stat.BaseValue) * 10000) / 10000;
    // A negative difference brings its own minus, so only a gain needs a sign: 8 on a base of 10
    // gives "(10-2)".
    line += fmt::format(" ({}{}{})", stat.BaseValue, value > stat.BaseValue ? "+" : "", difference);
  }
  return line;
}

std::string StatTooltip::ModifierLines(const CharacterStat& stat) {
  std::vector<std::string> lines;
  for (const auto& modifier : stat.StatModifiers()) {
    const char* sign = modifier->Value > 0 ? "+" : "";
    // Types other than Flat hold fractions: 0.25 reads "+25%" and -0.5 reads "-50%".
    lines.push_back(modifier->Type == StatModType::Flat ? fmt::format("{}{}", sign, modifier->Value)
                                                        : fmt::format("{}{}%", sign, modifier->Value * 100));
  }
  return Join(lines, "\n");
}

void StatTooltip::ShowTooltip(const CharacterStat& stat, const std::string& statName) {
  Object().Find("StatName")->Get<Text>()->SetText(TopLine(stat, statName));
  _StatModifiers->SetText(ModifierLines(stat));
  Object().SetActive(true);
}

void StatDisplay::SetStat(const CharacterStat* stat) {
  _stat = stat;
  UpdateStatValue();
}

void StatDisplay::SetName(std::string name) {
  _name = std::move(name);
  // The row shows the name in lower case, while _name keeps its given form for the tooltip.
  Object().Find("StatDisplayName")->Get<Text>()->SetText(ToLower(_name));
}

void StatDisplay::UpdateStatValue() {
  if (!_stat) return;
  Object().Find("StatDisplayValue")->Get<Text>()->SetText(fmt::format("{}", _stat->Value()));
  const auto tooltip = StatTooltip::Instance();
  // Keeps the breakdown current if the stat changes while the row is held.
  if (showingTooltip && tooltip) tooltip->ShowTooltip(*_stat, _name);
}

void StatDisplay::OnPointerDown(const PointerEvent&) {
  const auto tooltip = StatTooltip::Instance();
  if (!_stat || !tooltip) return;
  tooltip->ShowTooltip(*_stat, _name);
  showingTooltip = true;
}

void StatDisplay::OnPointerUp(const PointerEvent&) {
  if (const auto tooltip = StatTooltip::Instance()) tooltip->HideTooltip();
  showingTooltip = false;
}

void StatPanel::SetStatNames(std::vector<std::string> names) {
  statNames = std::move(names);
  // Names and rows are paired up to the shorter of the two; rows beyond the names keep their text.
  for (int row = 0; row < std::min<int>(statDisplays.Count(), static_cast<int>(statNames.size())); ++row) {
    statDisplays[row]->SetName(statNames[row]);
  }
}

// More stats than rows leaves the rows as they were.
void StatPanel::SetStats(std::vector<const CharacterStat*> charStats) {
  stats = std::move(charStats);
  if (static_cast<int>(stats.size()) > statDisplays.Count()) return;
  for (int row = 0; row < statDisplays.Count(); ++row) {
    const bool used = row < static_cast<int>(stats.size());
    // With 3 stats on 5 rows, the last two rows are hidden but keep the pointer they had.
    statDisplays[row]->Object().SetActive(used);
    if (used) statDisplays[row]->SetStat(stats[row]);
  }
}

void StatPanel::UpdateStatValues() {
  // Stops at the current stats, so that the hidden rows do not read a pointer from an earlier
  // SetStats.
  for (int row = 0; row < std::min<int>(statDisplays.Count(), static_cast<int>(stats.size())); ++row) {
    statDisplays[row]->UpdateStatValue();
  }
}

}  // namespace farland
