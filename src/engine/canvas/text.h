#pragma once

#include <memory>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/rich_text.h"

namespace farland {

enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  // With its tags.
  const std::string& GetText() const { return _Text; }
  // What a reader sees: no tags.
  std::string PlainText() const;
  // Setting the same text again costs nothing.
  void SetText(std::string text);
  // Shows the key's text and follows the language, until the next SetText.
  void SetKey(std::string key);
  // As a layout writes it: "@Key" or a plain text.
  void SetTextOrKey(std::string_view written);
  const std::string& Key() const { return _Key; }

  float FontSize() const { return _Settings.Style.Size; }
  void SetFontSize(float size);
  void SetBold(bool bold);
  void SetAlign(TextAlign align);
  void SetVerticalAlign(VerticalAlign align);
  void SetWrap(bool wrap);
  // Shrinks the letters before it cuts the text.
  void SetFit(bool fit);
  void SetMaxLines(int lines);
  // Off: tags show as they are written.
  void SetRich(bool rich);
  // A clear colour: none.
  void SetOutline(Color color);
  Color Outline() const { return _Settings.Outline; }

  // Tags do not count.
  int CharacterCount();
  // For a typewriter: the rest keeps its room but is not drawn. No value: all.
  void SetVisibleCharacters(std::optional<int> count);
  std::optional<int> VisibleCharacters() const { return _Settings.VisibleCharacters; }

  // Unwrapped, in canvas units.
  float PreferredWidth() { return ContentWidth(); }
  // At the width that it has now.
  float PreferredHeight();
  int LineCount();
  // Whether its rectangle cuts the text short.
  bool IsTruncated();

  // The top of the gap before a character, in the element's own units; and the gap nearest to such a point.
  Vec2 CaretPosition(int index);
  int CaretIndexAt(Vec2 point);

  // Texts shaped or broken into lines on this thread so far.
  static uint64_t ShapeCount();

  // Rasterises ahead the glyphs that this text, unzoomed, would draw for every printable character of the
  // content's alphabet, so that names of its style coming into view by the hundred find their letters made.
  void WarmLetters() const;
  // The same for the text of this name within the object, if it holds one.
  static void WarmLettersOf(const SceneObject& root, std::string_view name);
  // Has every printable character of the content's alphabet rasterised ahead, on a thread of its own, at each size,
  // face and outline of the theme's text styles, for the windows to come.
  static void MakeLettersAhead();

  void Configure(LayoutReader& reader) override;
  void Paint(Painter& painter, Vec2 size) override;
  float ContentWidth() override;
  float ContentHeight(float width) override;

 protected:
  std::unique_ptr<Component> MakeCopy() const override;
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  struct Shape;
  struct Painted;

  template <class T>
  void Change(T& field, T value);
  void Invalidate();
  Shape& Shaped();
  Shape& Arranged(Vec2 size);
  float TopOf(const Shape& shape) const;

  std::string _Text;
  std::string _Key;
  Subscription _Language;
  // What the layout and the setters give besides the text; a copy takes it whole.
  struct Settings {
    TextStyle Style;
    Color Outline = kClear;
    VerticalAlign Align = VerticalAlign::Middle;
    std::optional<int> VisibleCharacters;
    float LineSpacing = 1;
    int MaxLines = 0;
    bool Wrap = true;
    bool Fit = false;
    bool Rich = true;
  };
  Settings _Settings;
  std::unique_ptr<Shape> _Shape;
  std::unique_ptr<Painted> _Painted;
};

}  // namespace farland
