/*
 * Holds options and the index of the chosen one, whose label and picture the control shows.
 * SetValueSilently clamps the index and refreshes what is shown, and SetValue adds the signal. A
 * click opens a list with one row per option; the rows keep indices into the options, so
 * SetOptions closes the list before replacing them.
 */
#include "engine/canvas/dropdown.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout.h"
#include "engine/scene/object_copies.h"

namespace farland {
namespace {

constexpr float kListGap = 4;

}  // namespace

void Dropdown::Configure(LayoutReader& reader) {
  Widget::Configure(reader);
  _Label = Part<Text>(".label");
  _Icon = Part<Image>(".icon");
  _Arrow = Part<Image>(".arrow");
  // Read before the options, because SetOptions clamps the value to their number and shows the
  // result in the parts found above.
  reader.Read("value", _Value);
  SetOptions(Split(reader.Get("options").value_or(""), '|', EmptyParts::Drop));
}

std::unique_ptr<Component> Dropdown::MakeCopy() const { return std::make_unique<Dropdown>(); }

void Dropdown::TakeCopy(const Component& original, const ObjectCopies& copies) {
  Widget::TakeCopy(original, copies);
  const auto& from = static_cast<const Dropdown&>(original);
  _Label = copies.Of(from._Label);
  _Icon = copies.Of(from._Icon);
  _Arrow = copies.Of(from._Arrow);
  _Options = from._Options;
  _Value = from._Value;
}

void Dropdown::SetOptions(const std::vector<std::string>& labels) {
  Close();
  _Options.clear();
  for (const std::string& label : labels) _Options.push_back({label});
  SetValueSilently(_Value);
}

void Dropdown::AddOption(std::string label, SpritePtr picture) {
  _Options.push_back({std::move(label), std::move(picture)});
  SetValueSilently(_Value);
}

void Dropdown::SetOptionPicture(size_t index, SpritePtr picture) {
  if (index >= _Options.size()) return;
  _Options[index].Picture = std::move(picture);
  if (static_cast<int>(index) == _Value) SetValueSilently(_Value);
}

void Dropdown::SetValueSilently(int index) {
  // With 3 options, 5 becomes 2 and -1 becomes 0. With none the upper bound is -1, and the outer
  // max still gives 0.
  _Value = std::max(std::min(index, static_cast<int>(_Options.size()) - 1), 0);
  const DropdownOption shown = _Options.empty() ? DropdownOption() : _Options[_Value];
  _Label->SetTextOrKey(shown.Label);
  _Icon->SetSprite(shown.Picture);
  _Icon->SetActive(_Icon->HasPicture());
}

void Dropdown::SetValue(int index) {
  const int before = _Value;
  SetValueSilently(index);
  // Compared after clamping: with 3 options and value 2, SetValue(9) emits nothing.
  if (_Value != before) Changed.Emit(int{_Value});
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (AcceptsInput()) Open();
}

void Dropdown::Open() {
  if (_List || _Options.empty()) return;
  // Climbs to the topmost ancestor reached through an unbroken chain of RectTransforms, and hangs
  // the list there.
  SceneObject* canvas = &Object();
  while (canvas->Parent() && canvas->Parent()->Peek<RectTransform>()) canvas = canvas->Parent();
  _List = Instantiate("ui/dropdown_list", canvas);
  _List->Find(".outside")->Get<Button>()->Listen(this, [this] { Close(); });

  ScrollView& rows = *_List->GetInChildren<ScrollView>();
  const Ref<SceneObject> pattern = _List->Find(".option");
  for (int index = 0; index < std::ssize(_Options); ++index) {
    Button& row = *pattern->Clone(&rows.Content()).Get<Button>();
    row.Object().SetName("Option" + std::to_string(index));
    row.Label().SetTextOrKey(_Options[index].Label);
    row.SetSprite(_Options[index].Picture);
    if (index == _Value) {
      row.SetLook("side-tab-on");
      row.Label().SetColor("gold");
    }
    // Closing first means that observers of Changed find IsOpen false.
    row.Listen(this, [this, index] {
      Close();
      SetValue(index);
    });
  }

  // Below the control where it fits, else above.
  RectTransform& panel = RectTransform::Of(*_List->Find(".panel"));
  const Rect control = Transform().ScreenRect();
  const float gap = kListGap * Canvas::Scale();
  // ScreenRect is in pixels and MinSize is not, hence the division: a control 300 pixels wide at
  // scale 2 gives 150.
  panel.EditRules([&](LayoutRules& rules) { rules.MinSize.x = control.width / Canvas::Scale(); });
  // With y up, control.y is the room beneath the control. At scale 1 a panel 200 high needs 204:
  // at y 250 it opens below with its top at 246, at y 150 above.
  const bool below = panel.ScreenRect().height + gap <= control.y;
  panel.SetPivot({0, below ? 1 : 0});
  panel.MoveTo({control.x, below ? control.y - gap : control.Max().y + gap});
  panel.KeepOnScreen(0);
  rows.Reveal(*rows.Content().Find("Option" + std::to_string(_Value)));
  if (_Arrow) _Arrow->SetIcon("menu-up");
}

void Dropdown::Close() {
  // _List is emptied before the list is touched, so a nested Close would do nothing.
  if (const Ref<SceneObject> list = std::exchange(_List, nullptr)) {
    list->SetActive(false);
    list->Destroy();
    if (_Arrow) _Arrow->SetIcon("menu-down");
  }
}

void Dropdown::OnDisable() {
  Widget::OnDisable();
  Close();
}

}  // namespace farland
