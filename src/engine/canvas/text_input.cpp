#include "engine/canvas/text_input.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"
#include "support/utf16.h"

namespace farland {
namespace {

constexpr char32_t kPasswordMark = U'\u2022';
constexpr double kBlinkSeconds = 1.06;

struct KeyboardFocus {
  Ref<TextInput> Holder;
};

int UnitsOf(std::u32string_view text) {
  return static_cast<int>(text.size() + std::ranges::count_if(text, [](char32_t code) { return code > 0xFFFF; }));
}

}  // namespace

void TextInput::Configure(LayoutReader& reader) {
  Widget::Configure(reader);
  _Label = Part<Text>(".label");
  _Placeholder = Part<Text>(".placeholder");
  _Viewport = Part<RectTransform>(".viewport");
  _CaretMark = Part<RectTransform>(".caret");
  _Selection = Part<RectTransform>(".selection");
  _Look = reader.Get("look").value_or("none");
  _FocusLook = _Look == "none" ? _Look : reader.Get("focusLook", _Look);
  reader.Read("limit", _Limit);
  reader.Read("multiline", _Multiline);
  reader.Choose(
      "content", _Content,
      {{"text", InputContent::Text}, {"integer", InputContent::Integer}, {"password", InputContent::Password}});

  _Viewport->EditRules([this](LayoutRules& rules) { (_Multiline ? rules.OverflowY : rules.OverflowX) = true; });
  for (const Ref<Text>& text : {_Label, _Placeholder}) {
    text->SetWrap(_Multiline);
    if (!_Multiline) continue;
    text->SetVerticalAlign(VerticalAlign::Top);
    text->Transform().EditRules([](LayoutRules& rules) { rules.Padding = {6, 0, 6, 0}; });
  }
  _CaretMark->SetHeight(_Label->FontSize() * kLineHeight);
  SetTextSilently(reader.Get("text").value_or(""));
}

// What of `typed` may go between the two parts of the text.
std::u32string TextInput::Admit(std::u32string_view before, std::string_view typed, std::u32string_view after) const {
  std::u32string admitted;
  int units = UnitsOf(before) + UnitsOf(after);
  for (const char32_t code : ToCodePoints(typed)) {
    if ((code < U' ' || code == 0x7F) && !(code == U'\n' && _Multiline)) continue;
    if (_Content == InputContent::Integer) {
      const bool fits = (code >= U'0' && code <= U'9') || (code == U'-' && before.empty() && admitted.empty());
      if (!fits || after.starts_with(U'-')) continue;
    }
    units += UnitsOf({&code, 1});
    if (_Limit > 0 && units > _Limit) break;
    admitted += code;
  }
  return admitted;
}

void TextInput::SetTextSilently(std::string_view text) {
  Deselect();
  const std::u32string admitted = Admit({}, text, {});
  if (std::string next = FromCodePoints(admitted); next != _Text) {
    _Text = std::move(next);
    _Caret = static_cast<int>(admitted.size());
  }
  ShowText();
}

void TextInput::SetText(std::string_view text) {
  const std::string before = _Text;
  SetTextSilently(text);
  if (_Text != before) Changed.Emit(std::string(_Text));
}

void TextInput::SetLimit(int limit) {
  _Limit = limit;
  SetText(_Text);
}

void TextInput::SetContent(InputContent content) {
  _Content = content;
  SetText(_Text);
}

Ref<TextInput> TextInput::FocusedInput() { return EngineLocal<KeyboardFocus>().Holder; }

void TextInput::Focus() {
  if (IsFocused() || !AcceptsInput()) return;
  if (const Ref<TextInput> other = FocusedInput()) other->Unfocus();
  EngineLocal<KeyboardFocus>().Holder = this;
  Object().Get<Image>()->SetLook(_FocusLook);
  MoveCaret(INT32_MAX);
  Input::BeginTextEntry(Transform().ScreenRect());
  // Late, so that the game's own frame still finds the focus here and leaves these keys alone. The named keys of this
  // very frame are not meant for the field: one of them may have opened it. Its text is: on a slow frame the letters
  // typed right after the tap that opened the field arrive together with that tap.
  const int64_t opened = Clock::Frame();
  Engine::Current().On(Phase::LateFrame).Subscribe(&_Editing, [this, opened] {
    ReadKeyboard(Clock::Frame() == opened);
    if (IsFocused()) PlaceCaret();
  });
  // The keys of the frame of a tap elsewhere were typed here: at machine speed the last letter comes with the tap on
  // OK, whose button reads the text a frame later. They are taken before the field lets go.
  AnyPointerDown().Subscribe(&_Editing, [this, opened](const PointerEvent& event) {
    if (event.Hit && event.Hit->IsWithin(Object())) return;
    ReadKeyboard(Clock::Frame() == opened);
    Unfocus();
  });
  Focused.Emit();
}

void TextInput::Unfocus() {
  if (!IsFocused()) return;
  EngineLocal<KeyboardFocus>().Holder = nullptr;
  _Editing.Reset();
  Input::EndTextEntry();

  // The parts go first when the object is being destroyed.
  if (!_Label || !_Placeholder || !_CaretMark) return;
  if (const Ref<Image> background = Object().Get<Image>()) background->SetLook(_Look);
  _CaretMark->SetActive(false);
  Deselect();
  _Label->Transform().SetOffset({0, 0});
  // The syllable that was being composed is on the screen, so the player counts on it.
  Insert(std::exchange(_Composition, {}));
  EditEnded.Emit(std::string(_Text));
}

void TextInput::OnDisable() {
  Widget::OnDisable();
  Unfocus();
}

void TextInput::OnPointerClick(const PointerEvent& event) {
  if (!IsFocused()) return Focus();
  Deselect();
  RectTransform& label = _Label->Transform();
  MoveCaret(_Label->CaretIndexAt(label.ScreenToLocal(event.Position) * Vec2(1, -1) + label.Size() / 2.0f));
}

void TextInput::ReadKeyboard(bool textOnly) {
  if (!AcceptsInput()) return Unfocus();
  if (std::exchange(_Composition, Input::Composition()) != _Composition) {
    // The input method's first syllable takes the place of a selection, as a typed letter does.
    if (!_Composition.empty()) EraseSelected();
    ShowText();
  }
  for (const Keystroke& keystroke : std::vector(Input::Keystrokes())) {
    if (!IsAlive() || !IsFocused()) return;
    if (const auto* typed = std::get_if<std::string>(&keystroke)) {
      Insert(*typed);
    } else if (_Composition.empty() && !textOnly) {
      Press(std::get<Key>(keystroke));
    }
  }
}

void TextInput::Press(Key key) {
  if (key == Key::SelectAll) return SelectAll();
  if (_AllSelected) {
    if (key == Key::Backspace || key == Key::Delete) return EraseSelected();
    // An arrow puts the caret at that end of the text. Other keys leave the selection to the text that they type.
    if (key == Key::Left || key == Key::Home || key == Key::Right || key == Key::End) {
      Deselect();
      return MoveCaret(key == Key::Left || key == Key::Home ? 0 : INT32_MAX);
    }
  }
  switch (key) {
    case Key::Backspace: return Erase(_Caret - 1);
    case Key::Delete: return Erase(_Caret);
    case Key::Left: return MoveCaret(_Caret - 1);
    case Key::Right: return MoveCaret(_Caret + 1);
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(INT32_MAX);
    case Key::Back: return Unfocus();
    case Key::Enter:
      if (_Multiline) return Insert("\n");
      Submitted.Emit(std::string(_Text));
      return Unfocus();
    default: return;
  }
}

void TextInput::Insert(std::string_view typed) {
  if (_AllSelected && !Admit({}, typed, {}).empty()) EraseSelected();
  std::u32string text = ToCodePoints(_Text);
  const std::u32string admitted = Admit(text.substr(0, _Caret), typed, text.substr(_Caret));
  text.insert(_Caret, admitted);
  Commit(FromCodePoints(text), _Caret + static_cast<int>(admitted.size()));
}

void TextInput::Erase(int index) {
  if (index >= 0) Commit(FromCodePoints(ToCodePoints(_Text).erase(index, 1)), index);
}

void TextInput::Commit(std::string text, int caret) {
  const bool changed = std::exchange(_Text, text) != text;
  MoveCaret(caret);
  ShowText();
  if (changed) Changed.Emit(text);
}

void TextInput::SelectAll() {
  _AllSelected = !_Text.empty();
  MoveCaret(INT32_MAX);
}

void TextInput::Deselect() {
  _AllSelected = false;
  if (_Selection) _Selection->SetActive(false);
}

void TextInput::EraseSelected() {
  if (!std::exchange(_AllSelected, false)) return;
  _Selection->SetActive(false);
  Commit({}, 0);
}

void TextInput::MoveCaret(int index) {
  _Caret = std::clamp(index, 0, static_cast<int>(ToCodePoints(_Text).size()));
  _CaretMovedAt = Clock::UnscaledNow();
}

void TextInput::ShowText() {
  std::u32string shown = ToCodePoints(_Text).insert(_Caret, ToCodePoints(_Composition));
  if (_Content == InputContent::Password) std::ranges::fill(shown, kPasswordMark);
  _Label->SetText(FromCodePoints(shown));
  _Placeholder->SetActive(shown.empty());
}

// Also scrolls the text so that the caret stays in view.
void TextInput::PlaceCaret() {
  RectTransform& label = _Label->Transform();
  const Vec2 caret = _Label->CaretPosition(_Caret + static_cast<int>(ToCodePoints(_Composition).size()));
  const Vec2 room = glm::max(_Viewport->Size() - _CaretMark->PreferredSize(), 0.0f);
  Vec2 scroll = glm::min(label.Offset() * Vec2(-1, 1), label.Size() - _Viewport->Size());
  scroll = glm::max(glm::clamp(scroll, caret - room, caret), 0.0f);
  label.SetOffset(scroll * Vec2(-1, 1));
  PlaceSelection(scroll);
  _CaretMark->SetOffset((caret - scroll) * Vec2(1, -1));
  _CaretMark->SetActive(std::fmod(Clock::UnscaledNow() - _CaretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2);
}

// The whole text is the only selection there is: from the first letter to the last, or, over lines, the band from
// the first line to the last.
void TextInput::PlaceSelection(Vec2 scroll) {
  _Selection->SetActive(_AllSelected);
  if (!_AllSelected) return;
  const Vec2 start = _Label->CaretPosition(0);
  const Vec2 end = _Label->CaretPosition(static_cast<int>(ToCodePoints(_Text).size()));
  const float width = _Multiline ? _Label->Transform().Size().x - start.x : end.x - start.x;
  _Selection->SetSize({width, end.y - start.y + _CaretMark->Size().y});
  _Selection->SetOffset((start - scroll) * Vec2(1, -1));
}

}  // namespace farland
