/*
 * Shows one line of a tutorial's guide in the corner box that its direction names, hiding the
 * other boxes, and sets the title; without data, the boxes and the title are cleared.
 */
#include "ui/features/mission/guide_text_boxes.h"

#include <algorithm>

#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene_object.h"
#include "ui/features/mission/tutorial_ui.h"

namespace farland {

bool GuideTextBoxes::ShowLine(const TutorialData* data, int32_t& line) const {
  if (!data) {
    for (const auto& [box, text] : corners) box->SetActive(false);
    titleObj.SetActive(false);
    title.SetText("");
    return false;
  }
  const auto& directions = data->GuideDirections;
  if (directions.empty()) return false;
  line = std::min(line, static_cast<int32_t>(directions.size()) - 1);
  const bool titled = !data->TitleLocale.empty() && line >= data->TitleSettingStep - 1;
  titleObj.SetActive(titled);
  title.SetText(titled ? TableManager::GetLocaleMessage(data->TitleLocale) : "");
  const int32_t direction = directions[line];
  if (direction >= 0 && direction < static_cast<int32_t>(corners.size())) {
    const auto& descs = data->GuideDescs;
    // A line without a description passes an empty key, and its box keeps the text it had.
    ShowBox(direction, line >= 0 && line < static_cast<int32_t>(descs.size()) ? descs[line] : std::string());
  }
  return true;
}

void GuideTextBoxes::ShowBox(int32_t direction, const std::string& locale) const {
  if (direction < 0 || direction >= static_cast<int32_t>(corners.size())) return;
  for (int32_t corner = 0; corner < static_cast<int32_t>(corners.size()); ++corner) {
    corners[corner].first->SetActive(corner == direction);
  }
  if (!locale.empty()) corners[direction].second->SetText(TableManager::GetLocaleMessage(locale));
}

}  // namespace farland
