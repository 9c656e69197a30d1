/*
 * Finds the fill image and the label before setting the value, which the fill holds.
 */
#include "engine/canvas/progress_bar.h"

#include "engine/scene/layout_reader.h"

namespace farland {

void ProgressBar::Configure(LayoutReader& reader) {
  _Fill = Object().Find(".fill")->Get<Image>();
  _Label = Object().Find(".label")->Get<Text>();
  SetValue(reader.Get("value", 0.0f));
}

}  // namespace farland
