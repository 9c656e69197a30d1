#include "engine/canvas/button.h"

#include "engine/canvas/styling.h"

namespace farland {

void LabelledWidget::Configure(LayoutReader& reader) {
  Widget::Configure(reader);
  _Label = Part<Text>(".label");
  _Icon = Part<Image>(".icon");
  _Label->SetActive(!_Label->GetText().empty() || !_Label->Key().empty());
  _Icon->SetActive(_Icon->HasPicture() || !_Icon->MissingSprite().empty());
  SetTextColor(ReadThemeColor(reader, "textColor").value_or(kWhite));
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
  if (_Icon->HasPicture() && !_Icon->GetSprite()) _Icon->SetColor(color);
}

void Button::Click() {
  if (AcceptsInput()) Clicked.Emit();
}

bool Button::OnLongPress(const PointerEvent&) {
  if (!AcceptsInput() || !LongPressed.HasObservers()) return false;
  LongPressed.Emit();
  return true;
}

}  // namespace farland
