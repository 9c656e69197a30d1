#pragma once

#include "engine/canvas/text.h"
#include "engine/canvas/widget.h"

namespace farland {

enum class Key;

enum class InputContent : uint8_t { Text, Integer, Password };

class TextInput : public Widget {
 public:
  // Only on a change, whether the player or the code made it.
  Subject<std::string> Changed;
  // The player pressed Enter; EditEnded follows.
  Subject<std::string> Submitted;
  // It lost the focus, for whatever reason.
  Subject<std::string> EditEnded;
  Subject<> Focused;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Changed.Subscribe(std::move(owner), std::move(observer));
  }

  const std::string& GetText() const { return _Text; }
  // The limit and the content rule hold for these too.
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);
  // In UTF-16 units; 0 is no limit.
  int Limit() const { return _Limit; }
  void SetLimit(int limit);
  void SetContent(InputContent content);
  Text& Placeholder() const { return *_Placeholder; }
  Text& Label() const { return *_Label; }

  // Takes the keyboard, with the caret at the end.
  void Focus();
  void Unfocus();
  bool IsFocused() const { return FocusedInput() == this; }
  // While there is one, keys are meant for it and not for the game.
  static Ref<TextInput> FocusedInput();

  void Configure(LayoutReader& reader) override;
  void OnPointerClick(const PointerEvent& event) override;

 private:
  void OnDisable() override;
  // Only the committed text when `textOnly`.
  void ReadKeyboard(bool textOnly);
  void Press(Key key);
  void MoveCaret(int index);
  // Key::SelectAll: what is typed, pasted or erased next takes the place of the whole text.
  void SelectAll();
  void Deselect();
  void EraseSelected();
  void Insert(std::string_view typed);
  void Erase(int index);
  std::u32string Admit(std::u32string_view before, std::string_view typed, std::u32string_view after) const;
  void Commit(std::string text, int caret);
  void ShowText();
  void PlaceCaret();
  void PlaceSelection(Vec2 scroll);

  std::string _Text;
  std::string _Composition;  // What the input method is still assembling.
  int _Caret = 0;            // In code points.
  bool _AllSelected = false;
  double _CaretMovedAt = 0;
  int _Limit = 0;
  InputContent _Content = InputContent::Text;
  bool _Multiline = false;
  std::string _Look, _FocusLook;
  Ref<Text> _Label, _Placeholder;
  Ref<RectTransform> _Viewport, _CaretMark, _Selection;
  Scope _Editing;
};

}  // namespace farland
