/*
 * Fills the dialogs that explain a buff. BuffDescription and BuffDetailInfo share the panel's Fill
 * and differ in the values they ask BuffManager for: those of the table, or those a held buff
 * gives now. BuffSimpleTooltip reads the table row alone and needs no values. The first two need a
 * living BuffManager.
 */
#include "field/buff_tooltips.h"

#include <algorithm>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/pointer.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/buff_manager.h"
#include "rules/object_chores.h"
#include "rules/time_texts.h"
#include "support/strings.h"

namespace farland {

FARLAND_COMPONENT(BuffDescription);
FARLAND_COMPONENT(BuffDetailInfo);
FARLAND_COMPONENT(BuffTooltipController);
FARLAND_COMPONENT(BuffSimpleTooltip);

std::string BuffClockText(int32_t seconds) {
  // Minutes are not carried into hours: 3725 seconds read "62:05".
  return seconds < 0 ? "--:--" : fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

BuffValuesPanel::BuffValuesPanel() : _Title(this, "Title"), _CloseBtn(this, "CloseValues", &BuffValuesPanel::Dismiss) {}

void BuffValuesPanel::Dismiss() {
  // Comes before hiding, because the buff window's handler plays its closing sound only while the
  // panel is still active.
  Dismissed.Emit();
  SetActive(false);
}

void BuffValuesPanel::Fill(const BuffInfo::Ability& row, const AblilityData& values) {
  // The old lines must be gone at once, or they would stand among the new ones.
  FLM_Extentions::ClearImmediate(*_Lines);
  _Title->SetKey(row.Name);
  AddHeader("Buff_DurationTime");
  // This is the full duration from the table, not the time that a held buff has left.
  AddLine(BuffClockText(row.LifeTime));

  // With nothing but zeros there is no list to show, so the description takes its place.
  if (std::ranges::all_of(values.AblilityTypes, [](int32_t value) { return value == 0; })) {
    AddHeader("Common_55");
    return AddLine(ToLocales(row.Des));
  }
  AddHeader("Buff_Des");
  for (int i = 0; i < AblilityData::kTypeCount; ++i) {
    const auto type = static_cast<TBL::AbilityType>(i);
    if (values.Get(type) == 0) continue;
    // The enumerator's name serves as the text key. If its prefix still stands in the resulting
    // text, it is cut out.
    AddLine(Replace(ToLocales(EnumName(type)), "AbilityType_", ""), std::to_string(values.Get(type)));
  }
}

void BuffValuesPanel::AddHeader(std::string_view key) { AddLine("<color=#96a0c8>[" + ToLocales(key) + "]</color>"); }

void BuffValuesPanel::AddLine(std::string desc, std::string value) {
  const SceneObject& line = Instantiate("ui/buffs/value_line", _Lines.Get());
  line.Find("Desc")->Get<Text>()->SetText(std::move(desc));
  // Headers pass no value, which leaves this column blank.
  line.Find("Value")->Get<Text>()->SetText(std::move(value));
}

void BuffDescription::SetBuffDetailInfo(int32_t buffIndex) {
  const auto row = TableManager::GetApplyAbility(buffIndex);
  if (buffIndex > 0 && row) Fill(*row, BuffManager::Instance()->GetBuffAblityTableData(buffIndex));
}

// The dialog's dimmed backdrop is its frame's parent, and stops the pointer all round the frame.
void BuffDescription::OnCreate() {
  SceneObject& backdrop = *Object().Find("Base");
  backdrop.GetOrAdd<PointerEvents>().Clicked.Subscribe(
      this, [this, frame = Ref<SceneObject>(&backdrop.Child(0))](const PointerEvent& tap) {
        // Without the position test, a tap on the dialog that reaches the backdrop would close it.
        // The frame is held as a Ref and checked, since it may be gone when the tap comes.
        if (frame && !RectTransform::Of(*frame).Contains(tap.Position)) OnClick_CloseBgBtn();
      });
}

void BuffDescription::OnClick_CloseBgBtn() { Dismiss(); }

void BuffDetailInfo::SetBuffDetailInfo(const BuffInfo& buffinfo) {
  const int32_t index = buffinfo.ApplyAbilityIndex;
  const auto row = TableManager::GetApplyAbility(index);
  // Only the index is taken from the given record; the values come from the manager. If the buff
  // has ended and is no standing one, they are all zero and the panel shows the description.
  if (index > 0 && row) Fill(*row, BuffManager::Instance()->GetBuffAblityData(index));
}

void BuffTooltipController::OpenBuffTooltip(int32_t buffIndex) {
  _BuffTooltip->SetBuffDetailInfo(buffIndex);
  _BuffTooltip->SetActive(true);
}

BuffSimpleTooltip::BuffSimpleTooltip()
    : _Text_SkillName(this, "BuffName"),
      _Kind(this, "Kind"),
      _Duration(this, "Duration"),
      _Text_Comment(this, "Comment"),
      _CloseBtn(this, "Outside", &BuffSimpleTooltip::OnClick_Btn) {}

void BuffSimpleTooltip::SettingData(int64_t abilityIndex) {
  const auto row = TableManager::GetApplyAbility(abilityIndex);
  if (!row) return;
  _Text_SkillName->SetKey(row->Name);
  _Kind->SetText(ToLocales(EnumName(row->BuffType)));
  // Rows with a lifetime of 0 or less have no duration to show, so the whole line is hidden.
  _DurationLine->SetActive(row->LifeTime > 0);
  _Duration->SetText(FLM_Extentions::ConvertRemainTime(row->LifeTime, INT32_MAX));
  _Text_Comment->SetKey(row->Des);
  SetActive(true);
}

}  // namespace farland
