/*
 * Keeps the label and icon of buttons and toggles in step with their content, and turns accepted
 * pointer input into signals. Setters show a part that has something to show and hide an empty
 * one.
 */
#include "engine/canvas/button.h"

#include "engine/canvas/styling.h"
#include "engine/scene/object_copies.h"

namespace farland {

void LabelledWidget::Configure(LayoutReader& reader) {
  Widget::Configure(reader);
  _Label = Part<Text>(".label");
  _Icon = Part<Image>(".icon");
  _Label->SetActive(!_Label->GetText().empty() || !_Label->Key().empty());
  _Icon->SetActive(_Icon->HasPicture() || !_Icon->MissingSprite().empty());
  // Comes last, as it colours the label and icon found above.
  SetTextColor(ReadThemeColor(reader, "textColor").value_or(kWhite));
}

void LabelledWidget::TakeCopy(const Component& original, const ObjectCopies& copies) {
  Widget::TakeCopy(original, copies);
  const auto& from = static_cast<const LabelledWidget&>(original);
  // Looks up the copy's counterparts, so that the new widget does not change the original's label
  // and icon.
  _Label = copies.Of(from._Label);
  _Icon = copies.Of(from._Icon);
  _TextColor = from._TextColor;
}

Text& LabelledWidget::Label() {
  _Label->SetActive(true);
  return *_Label;
}

Image& LabelledWidget::Icon() {
  _Icon->SetActive(true);
  return *_Icon;
}

void LabelledWidget::SetText(std::string text) {
  _Label->SetActive(!text.empty());
  _Label->SetText(std::move(text));
}

void LabelledWidget::SetKey(std::string key) { Label().SetKey(std::move(key)); }

void LabelledWidget::SetIcon(std::string_view name) {
  _Icon->SetIcon(name);
  // A named icon is drawn in the text's colour, while SetSprite resets to white so that a picture
  // keeps its own colours.
  _Icon->SetColor(_TextColor);
  _Icon->SetActive(_Icon->HasPicture());
}

void LabelledWidget::SetSprite(SpritePtr sprite) {
  _Icon->SetSprite(std::move(sprite));
  _Icon->SetColor(kWhite);
  _Icon->SetActive(_Icon->HasPicture());
}

void LabelledWidget::SetTextColor(Color color) {
  _TextColor = color;
  _Label->SetColor(color);
  // A picture without a sprite is a font icon, the only kind that follows the text's colour.
  if (_Icon->HasPicture() && !_Icon->GetSprite()) _Icon->SetColor(color);
}

std::unique_ptr<Component> Button::MakeCopy() const { return std::make_unique<Button>(); }

void Button::Click() {
  if (AcceptsInput()) Clicked.Emit();
}

bool Button::OnLongPress(const PointerEvent&) {
  // False tells the caller that the press was not used here.
  if (!AcceptsInput() || !LongPressed.HasObservers()) return false;
  LongPressed.Emit();
  return true;
}

}  // namespace farland
