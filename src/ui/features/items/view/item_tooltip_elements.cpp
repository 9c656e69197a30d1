/*
 * Fills the text controls of the tooltip's stat row and weight row, and registers both as
 * components.
 */
#include "ui/features/items/view/item_tooltip_elements.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"
#include "support/text_format.h"

namespace farland {

void ItemTooltipStatusElement::Set(const std::string& titleText, const std::string& valueText) {
  title->SetText(titleText);
  value->SetText(valueText);
  if (title_all) {
    // The tiny line height pulls the right-aligned value up onto the title's line, across the
    // break.
    title_all->SetText(FormatText("<align=left>{0}<line-height=0.01>{1}<align=right>{2}", titleText, "\n", valueText));
  }
}

void ItemTooltipWeightElement::Set(std::string text) { value->SetText(std::move(text)); }

FARLAND_COMPONENT(ItemTooltipStatusElement);
FARLAND_COMPONENT(ItemTooltipWeightElement);

}  // namespace farland
