/*
 * Shows a tutorial step's guide lines one at a time, each in the box its direction picks, with the
 * title above from a set line on. Start rewinds to the first line, and each ShowLine shows the
 * current one and then moves on through Advance. ShowBox and ShowTitle leave that position alone.
 */
#include "ui/features/mission/view/guide_text_boxes.h"

#include <algorithm>

#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"
#include "ui/features/mission/view/tutorial_ui.h"

namespace farland {

GuideTextBoxes::Box::Box(Component* owner, std::string_view name)
    : box(owner, std::string(name) + "Guide"), text(owner, std::string(name) + "Desc") {}

GuideTextBoxes::GuideTextBoxes(Component* owner, std::initializer_list<std::string_view> names)
    : _TitleObj(owner, "TutorialTitleObj", kOptional), _Title(owner, "TutorialTitle", kOptional) {
  for (const std::string_view name : names) _Boxes.push_back(std::make_unique<Box>(owner, name));
}

void GuideTextBoxes::Start(const TutorialData* data) {
  _Line = 0;
  if (data) _Lines = static_cast<int32_t>(data->GuideDescs.size());
}

void GuideTextBoxes::Advance() {
  if (_Line < _Lines) ++_Line;
}

void GuideTextBoxes::ShowLine(const TutorialData* data) {
  if (!data) {
    for (const auto& box : _Boxes) box->box->SetActive(false);
    if (_TitleObj) _TitleObj->SetActive(false);
    if (_Title) _Title->SetText("");
    return;
  }
  const auto& directions = data->GuideDirections;
  if (directions.empty()) return;
  // After the last of three lines _Line is 3; it comes back to 2 here, so a further call shows the
  // last line again.
  _Line = std::min(_Line, static_cast<int32_t>(directions.size()) - 1);
  // TitleSettingStep counts from 1: with 2, the title appears from _Line 1 on.
  const bool titled = !data->TitleLocale.empty() && _Line >= data->TitleSettingStep - 1;
  if (_TitleObj) _TitleObj->SetActive(titled);
  if (_Title) _Title->SetText(titled ? TableManager::GetLocaleMessage(data->TitleLocale) : "");
  const auto& descs = data->GuideDescs;
  ShowBox(directions[_Line], _Line >= 0 && _Line < static_cast<int32_t>(descs.size()) ? descs[_Line] : std::string());
  Advance();
}

void GuideTextBoxes::ShowBox(int32_t direction, const std::string& locale) const {
  // A direction without a box changes nothing, so the box shown before stays up.
  if (direction < 0 || direction >= Count()) return;
  for (int32_t index = 0; index < Count(); ++index) _Boxes[index]->box->SetActive(index == direction);
  // Without a locale key the box keeps its earlier text.
  if (!locale.empty()) _Boxes[direction]->text->SetText(TableManager::GetLocaleMessage(locale));
}

void GuideTextBoxes::ShowTitle(const std::string& text) const {
  if (_TitleObj) _TitleObj->SetActive(!text.empty());
  if (_Title) _Title->SetText(text);
}

}  // namespace farland
