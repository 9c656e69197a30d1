/*
 * Builds the ability list once from the DetailStatsView table and afterwards only rewrites its
 * lines. CharStatsViewUI creates the titles and lines and passes each refresh on to the lines; a
 * line sums its ability types from the character's real or trial totals. The real pass also stores
 * the sum as `origin`, against which a later trial pass shows its gain, so SetStats has to run
 * before SetStatsTest for the comparison to be current.
 */
#include "ui/features/character/view/char_stats_view_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/state/character_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/ability_rules.h"

namespace farland {

using TBL::AbilityType;
using Row = TBL::FLM_System::DetailStatsView;

namespace {
constexpr const char* kHighlightEffect = "effect_ui_character panel_00";
}  // namespace

FARLAND_COMPONENT(CharAbilityDataElementUI);
FARLAND_COMPONENT(CharStatsViewUI);

int32_t CharAbilityDataElementUI::Sum(const AblilityData& data) const {
  int32_t sum = 0;
  for (const AbilityType type : _view->SubAbilityType) sum += data.Get(type);
  return sum;
}

void CharAbilityDataElementUI::Init(const Row& tbl) {
  OffEffect();
  // Set before SetData, which reads the row through it; that first call also gives `origin` a real
  // value.
  _view = &tbl;
  _Title->SetText(ToLocales(tbl.Locale));
  SetData(false, false);
}

void CharAbilityDataElementUI::SetData(bool isTest, bool isBaseStatView) {
  const auto character = CharacterInfo::Instance();
  const int32_t value = character ? Sum(isTest ? character->TotalAbilityTest : character->TotalAbility) : 0;
  const char* percent = _view->IsPer ? "%" : "";
  if (isTest) {
    const int32_t diff = value - origin;
    // An origin of 120 and a trial of 125 give 125(+5), with the percent sign last if the row has
    // one.
    _Data->SetText(diff < 1 ? fmt::format("{}{}", value, percent) : fmt::format("{}(+{}){}", value, diff, percent));
    const bool same = value == origin;
    _Title->SetColor(same ? "muted" : "good");
    _Data->SetColor(same ? "text" : "good");
  } else {
    _Data->SetText(fmt::format("{}{}", value, percent));
    _Title->SetColor("muted");
    _Data->SetColor("text");
    origin = value;
  }
  if (isBaseStatView) {
    _Data->SetText(_Data->GetText() + fmt::format("(+{})", character ? Sum(BaseTotalAbility) : 0));
  }
}

void CharAbilityDataElementUI::OnEffect(AbilityType type) {
  // Off and on again, so that a row already lit lights up afresh.
  _Effect->SetActive(false);
  _Effect->SetActive(true);
  MakeInstEffect();
  // Emptied and given this one stat, so that the sum shows its share alone. SetData comes last, as
  // it reads the result.
  BaseTotalAbility.Init();
  if (const auto character = CharacterInfo::Instance())
    BaseTotalAbility.SetAblilityTy(type, character->GetAbility(type));
  BaseTotalAbility.ChangeClassStat();
  SetData(false, true);
}

void CharAbilityDataElementUI::OffEffect() {
  _Effect->SetActive(false);
  _EffectInst.Clear();
}

void CharAbilityDataElementUI::MakeInstEffect() {
  if (!_EffectInst.Instance()) _EffectInst.Show(kHighlightEffect, *_Effect);
}

void CharStatsViewUI::Init() {
  // OnCreate, SetStats and SetStatsTest all lead here, and whichever comes first builds the list.
  if (std::exchange(m_init, true)) return;
  // Built once: the group titles and their lines interleave across the pages, which no one list of rows holds.
  std::map<int, std::vector<const Row*>> byPage;
  for (const Row& row : TBL::FLM_System::RootObject::root().DetailStatsView) {
    if (!row.IsView) continue;
    // A page that the layout lacks takes its lines to the last one.
    const int page = std::clamp(int{row.PageGroup}, 1, _pages.Count()) - 1;
    byPage[page].push_back(&row);
    // The first visible row of a group decides which page gets the title; later rows of the group
    // reuse it.
    if (_groups.contains(row.GroupName)) continue;
    SceneObject& title = Instantiate("ui/character/ability_title", _pages[page].Get());
    title.Get<Text>()->SetText(ToLocales(row.GroupName));
    _groups.emplace(row.GroupName, &title);
  }
  for (auto& [page, rows] : byPage) {
    // Sorted downwards because each line goes in right below its title and pushes the earlier ones
    // on: orders 3, 2, 1 inserted in turn read 1, 2, 3.
    std::ranges::stable_sort(rows, std::greater{}, &Row::Order);
    for (const Row* row : rows) {
      const Ref<SceneObject>& title = _groups.at(row->GroupName);
      // A line goes with its group's title, also when the group began on an earlier page.
      auto& line = Instantiate<CharAbilityDataElementUI>("ui/character/ability_row", title->Parent());
      line.Object().SetSiblingIndex(title->SiblingIndex() + 1);
      line.Init(*row);
      _datas.emplace_back(&line);
    }
  }
}

void CharStatsViewUI::SetStats() {
  Init();
  for (const auto& row : _datas) row->SetData(false, false);
}

void CharStatsViewUI::SetStatsTest() {
  Init();
  for (const auto& row : _datas) row->SetData(true, false);
}

void CharStatsViewUI::InitRelationStat() {
  for (const auto& row : _datas) row->OffEffect();
}

void CharStatsViewUI::CheckRelationStat(AbilityType abilityType) {
  // A line lights up as soon as one of its ability types is fed by the stat.
  const auto feeds = FLM_Extentions::AbilitiesFedBy(abilityType);
  for (const auto& row : _datas) {
    const bool fed = std::ranges::any_of(
        row->view().SubAbilityType, [&](AbilityType type) { return std::ranges::find(feeds, type) != feeds.end(); });
    if (fed) row->OnEffect(abilityType);
  }
}

}  // namespace farland
