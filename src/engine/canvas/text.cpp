/*
 * Shapes, wraps, fits and draws the text of a canvas element, in stages that are cached. Shaped
 * parses the string and measures its characters, Arranged breaks them into lines for one
 * rectangle, and Paint records the glyphs that it draws so that it can repeat them. Setters that
 * alter the measure go through Change, which drops these caches; setters that alter just the look
 * ask for a redraw, and the key of the recording notices the difference. Carets and line counts
 * use the same arrangement as Paint, so they agree with what is on the screen.
 */
#include "engine/canvas/text.h"

#include <numeric>

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/fonts.h"
#include "engine/canvas/painter.h"
#include "engine/canvas/styling.h"
#include "engine/canvas/text_keys.h"
#include "engine/canvas/text_layout.h"
#include "engine/canvas/theme.h"
#include "engine/scene/object_copies.h"
#include "support/strings.h"

namespace farland {
namespace {

// The fonts' own ellipsis stands in the middle of the line, so a cut text ends in full stops instead.
constexpr int kEllipsisDots = 3;
constexpr float kSmallestFit = 0.6f;
constexpr float kFitStep = 0.05f;
constexpr float kInlineIconSize = 1.1f;
// From the middle of a line down to its baseline, in font sizes: this centres capitals and figures.
constexpr float kBaselineDrop = 0.35f;

thread_local uint64_t shapeCount = 0;

Typeface FaceOf(const RichCharacter& character) {
  if (!character.SpriteName.empty()) return Typeface::Icons;
  // Serif goes before bold, so bold serif text uses the plain serif face.
  if (character.Style.Serif) return Typeface::Serif;
  return character.Style.Bold ? Typeface::Bold : Typeface::Regular;
}

// Gives an inline picture its glyph. One that is unknown becomes a blank.
void ResolveSprite(RichCharacter& character) {
  // A name that the theme does not know is tried as an icon's own name.
  const InlineSprite* sprite = Theme::Current().FindInlineSprite(character.SpriteName);
  if (sprite && sprite->Tint) character.Style.Tint = sprite->Tint;
  character.Code = Fonts::Current().FindIcon(sprite ? sprite->Icon : character.SpriteName).value_or(U' ');
}

// In canvas units before the zoom. A picture is measured by its name and not its code, so an
// unknown one still keeps its room.
float AdvanceOf(const RichCharacter& character, Fonts& fonts) {
  const float size = character.Style.Size;
  if (!character.SpriteName.empty()) return size * kInlineIconSize;
  if (character.Code == U'\t') return size * 2;
  return IsZeroWidthCharacter(character.Code) ? 0 : fonts.Advance(FaceOf(character), character.Code) * size;
}

float LineStart(const TextLine& line, float room) {
  // A line of 120 in a room of 200 starts at 0, 40 or 80 for left, center and right.
  return line.Align == TextAlign::Left ? 0 : (room - line.Width) / (line.Align == TextAlign::Center ? 2 : 1);
}

}  // namespace

struct Text::Shape {
  std::vector<RichCharacter> Characters;
  // One for each entry of Characters, at the same index; line ranges index both.
  std::vector<float> Advances;
  TextLayout Natural;  // With all the room that it wants.

  // In the rectangle that it was last given. Lengths are those before the zoom.
  std::optional<Vec2> Size;
  TextLayout Layout;
  float Zoom = 1;
  // The rectangle without its padding, divided by the zoom.
  Vec2 Room{0};

  TextLayout Break(const Text& text, Vec2 room) const {
    ++shapeCount;
    const float ellipsis = AdvanceOf({U'.', text._Settings.Style}, Fonts::Current()) * kEllipsisDots;
    return BreakLines(
        Characters, Advances, text._Settings.Style,
        {room.x, room.y, text._Settings.MaxLines, text._Settings.Wrap, text._Settings.LineSpacing, ellipsis});
  }
};

// The letters of the last paint. A name plate that stands still is painted as a copy of these.
struct Text::Painted {
  // All that Paint reads besides the shape. A new setting that alters the drawing without dropping
  // the caches must be added here, or the old letters would be repeated.
  struct Key {
    Vec2 Size{0};
    Vec2 Origin{0};
    Color Fill;
    Color Outline;
    float Alpha = 0;
    std::optional<int> VisibleCharacters;
    VerticalAlign Vertical = VerticalAlign::Middle;
    const Fonts* Letters = nullptr;

    bool operator==(const Key&) const = default;
  };

  Key Last;
  Painter::Recording Recording;
};

// Defined here, where Shape and Painted are complete types, as their unique_ptr members need for
// deletion.
Text::Text() = default;
Text::~Text() = default;

uint64_t Text::ShapeCount() { return shapeCount; }

namespace {

// Every printable character of the content's alphabet.
const std::u32string& Printable() {
  static const std::u32string printable = [] {
    std::u32string codes;
    for (char32_t code = U'!'; code <= U'~'; ++code) codes.push_back(code);
    return codes;
  }();
  return printable;
}

}  // namespace

void Text::WarmLetters() const {
  CanvasRenderer::WarmGlyphs(FaceOf({.Style = _Settings.Style}), Printable(), _Settings.Style.Size,
                             _Settings.Outline.a > 0);
}

void Text::MakeLettersAhead() { CanvasRenderer::MakeLettersAhead(Printable()); }

void Text::WarmLettersOf(const SceneObject& root, std::string_view name) {
  if (const Ref<SceneObject> found = root.Find(name)) {
    if (const Ref<Text> text = found->Get<Text>()) text->WarmLetters();
  }
}

void Text::Configure(LayoutReader& reader) {
  reader.Read("fontSize", _Settings.Style.Size);
  reader.Read("bold", _Settings.Style.Bold);
  reader.Read("serif", _Settings.Style.Serif);
  reader.Choose("textAlign", _Settings.Style.Align,
                {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
  reader.Choose("verticalAlign", _Settings.Align,
                {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}});
  reader.Read("wrap", _Settings.Wrap);
  reader.Read("fit", _Settings.Fit);
  reader.Read("maxLines", _Settings.MaxLines);
  reader.Read("rich", _Settings.Rich);
  reader.Read("lineSpacing", _Settings.LineSpacing);
  _Settings.Outline = ReadThemeColor(reader, "outline").value_or(kClear);
  SetColor(ReadThemeColor(reader, "color").value_or(kWhite));
  SetTextOrKey(reader.Get("text").value_or(""));
  JoinRect();
}

std::unique_ptr<Component> Text::MakeCopy() const { return std::make_unique<Text>(); }

void Text::TakeCopy(const Component& original, const ObjectCopies& copies) {
  Graphic::TakeCopy(original, copies);
  const auto& from = static_cast<const Text&>(original);
  _Settings = from._Settings;
  // Through the setters, so that a copy with a key subscribes to the language for itself.
  from._Key.empty() ? SetText(from._Text) : SetKey(from._Key);
}

template <class T>
void Text::Change(T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  Invalidate();
}

void Text::Invalidate() {
  // The two go together: the recording's key does not hold the text, so a kept recording would
  // show the old letters.
  _Shape.reset();
  _Painted.reset();
  Transform().InvalidateLayout();
}

std::string Text::PlainText() const { return _Settings.Rich ? StripRichText(_Text) : _Text; }

void Text::SetText(std::string text) {
  // An empty key also silences the language subscription, which stays in place for the next
  // SetKey.
  _Key.clear();
  Change(_Text, std::move(text));
}

void Text::SetKey(std::string key) {
  _Key = std::move(key);
  const auto translate = [this] {
    // Change and not SetText, which would clear the key.
    if (!_Key.empty()) Change(_Text, TextKeys::Translate(_Key));
  };
  if (!_Language.Active()) _Language = TextKeys::Changed().Subscribe(this, translate);
  _Key.empty() ? SetText("") : translate();
}

void Text::SetTextOrKey(std::string_view written) {
  if (!written.starts_with('@')) return SetText(std::string(written));
  written.remove_prefix(1);
  // "@Play" is the key Play, while "@@home" shows the plain text "@home".
  written.starts_with('@') ? SetText(std::string(written)) : SetKey(std::string(written));
}

void Text::SetVerticalAlign(VerticalAlign align) {
  // The new value is already stored when the old one is compared, so an equal one costs no redraw.
  if (std::exchange(_Settings.Align, align) != align) Redraw();
}

void Text::SetOutline(Color color) {
  if (std::exchange(_Settings.Outline, color) != color) Redraw();
}

void Text::SetVisibleCharacters(std::optional<int> count) {
  if (std::exchange(_Settings.VisibleCharacters, count) != count) Redraw();
}

void Text::SetFontSize(float size) { Change(_Settings.Style.Size, size); }
void Text::SetBold(bool bold) { Change(_Settings.Style.Bold, bold); }
void Text::SetAlign(TextAlign align) { Change(_Settings.Style.Align, align); }
void Text::SetWrap(bool wrap) { Change(_Settings.Wrap, wrap); }
void Text::SetFit(bool fit) { Change(_Settings.Fit, fit); }
void Text::SetMaxLines(int lines) { Change(_Settings.MaxLines, lines); }
void Text::SetRich(bool rich) { Change(_Settings.Rich, rich); }

Text::Shape& Text::Shaped() {
  if (_Shape) return *_Shape;
  _Shape = std::make_unique<Shape>();
  _Shape->Characters = _Settings.Rich ? ParseRichText(_Text, _Settings.Style) : ParsePlainText(_Text, _Settings.Style);
  Fonts& fonts = Fonts::Current();
  _Shape->Advances.reserve(_Shape->Characters.size());
  for (RichCharacter& character : _Shape->Characters) {
    // Before the advance is measured, since this settles the character's code.
    if (!character.SpriteName.empty()) ResolveSprite(character);
    _Shape->Advances.push_back(AdvanceOf(character, fonts));
  }
  // Break reads the characters and advances, so both must be complete by now.
  _Shape->Natural = _Shape->Break(*this, Vec2(kUnbounded));
  return *_Shape;
}

Text::Shape& Text::Arranged(Vec2 size) {
  Shape& shape = Shaped();
  // One arrangement is kept, so asking for two sizes in turn breaks the lines anew each time.
  if (shape.Size == size) return shape;
  shape.Size = size;
  const Vec2 room = size - Transform().Rules().Padding.Total();
  for (shape.Zoom = 1;; shape.Zoom -= kFitStep) {
    // The letters keep their size and the room grows instead: 120 at a zoom of 0.8 becomes 150.
    // Whoever uses the result multiplies by the zoom again.
    shape.Room = room / shape.Zoom;
    const bool hasRoom = shape.Natural.Width <= shape.Room.x && shape.Natural.Height <= shape.Room.y;
    shape.Layout = hasRoom ? shape.Natural : shape.Break(*this, shape.Room);
    // With fit on, the zoom goes 1, 0.95 and so on down to 0.6, until nothing is cut. The half
    // step makes the loop end at 0.6 even when repeated subtraction has left it slightly off.
    if (!_Settings.Fit || !shape.Layout.Truncated || shape.Zoom < kSmallestFit + kFitStep / 2) return shape;
  }
}

// Rounded up, because a width even slightly below the natural one would make the text wrap.
float Text::ContentWidth() { return std::ceil(Shaped().Natural.Width); }

float Text::ContentHeight(float width) {
  const Shape& shape = Shaped();
  // Leaves out the padding and the fit zoom. Lines are broken again only when the width forces a
  // wrap.
  return std::ceil(!_Settings.Wrap || width >= shape.Natural.Width ? shape.Natural.Height
                                                                   : shape.Break(*this, {width, kUnbounded}).Height);
}

float Text::PreferredHeight() { return ContentHeight(Transform().Size().x - Transform().Rules().Padding.Total().x); }
int Text::CharacterCount() { return static_cast<int>(Shaped().Characters.size()); }
int Text::LineCount() { return static_cast<int>(Arranged(Transform().Size()).Layout.Lines.size()); }
bool Text::IsTruncated() { return Arranged(Transform().Size()).Layout.Truncated; }

float Text::TopOf(const Shape& shape) const {
  const float spare = shape.Room.y - shape.Layout.Height;
  return _Settings.Align == VerticalAlign::Top ? 0 : _Settings.Align == VerticalAlign::Middle ? spare / 2 : spare;
}

Vec2 Text::CaretPosition(int index) {
  const Shape& shape = Arranged(Transform().Size());
  const TextLine* line = &shape.Layout.Lines.front();
  for (const TextLine& candidate : shape.Layout.Lines) {
    // The last line that begins at or before the index wins, so a caret on a line's first
    // character stands there and not at the end of the line above.
    if (std::cmp_less_equal(candidate.Begin, index)) line = &candidate;
  }
  // Keeps a negative index, or one past the line's last character, within the line.
  const size_t end = std::clamp<size_t>(std::max(index, 0), line->Begin, line->End);
  const float x = std::accumulate(shape.Advances.begin() + line->Begin, shape.Advances.begin() + end,
                                  LineStart(*line, shape.Room.x));
  return Transform().Rules().Padding.Start() + Vec2(x, TopOf(shape) + line->Top) * shape.Zoom;
}

int Text::CaretIndexAt(Vec2 point) {
  const Shape& shape = Arranged(Transform().Size());
  // Undoes the padding and the zoom that CaretPosition applies. A point above the first line or
  // below the last falls to that line.
  point = (point - Transform().Rules().Padding.Start()) / shape.Zoom;
  const TextLine* line = &shape.Layout.Lines.front();
  for (const TextLine& candidate : shape.Layout.Lines) {
    if (TopOf(shape) + candidate.Top <= point.y) line = &candidate;
  }
  size_t index = line->Begin;
  // Passes a letter once the point is beyond its middle: for a first letter 10 wide, x = 4 gives
  // the gap before it and x = 6 the gap after.
  for (float x = LineStart(*line, shape.Room.x); index < line->End && x + shape.Advances[index] / 2 < point.x;
       ++index) {
    x += shape.Advances[index];
  }
  return static_cast<int>(index);
}

void Text::Paint(Painter& painter, Vec2 size) {
  if (_Text.empty() || Alpha() <= 0) return;
  const Shape& shape = Arranged(size);
  const Vec2 origin = Transform().Rules().Padding.Start();
  // The limit at 0 comes before the conversion to size_t, which would turn -1 into a huge count.
  const size_t visible =
      _Settings.VisibleCharacters ? std::max(*_Settings.VisibleCharacters, 0) : shape.Characters.size();
  const Painted::Key key{size,
                         origin,
                         GetColor(),
                         _Settings.Outline,
                         Alpha(),
                         _Settings.VisibleCharacters,
                         _Settings.Align,
                         &Fonts::Current()};
  if (!_Painted) _Painted = std::make_unique<Painted>();
  if (_Painted->Last != key) {
    _Painted->Last = key;
    _Painted->Recording.Clear();
  }
  // Otherwise the glyphs are drawn anew and recorded up to StopRecording, so no other return may
  // come between the two.
  if (painter.Repeat(_Painted->Recording)) return;

  const auto draw = [&](const RichCharacter& character, Vec2 pen, bool outline) {
    // Blanks draw nothing, but the loop below still moves the pen by their advance.
    if (character.Code <= U' ' || IsZeroWidthCharacter(character.Code)) return;
    float fontSize = character.Style.Size;
    if (!character.SpriteName.empty()) {
      // Takes back the drop to the letters' baseline and centres the enlarged icon on the line.
      pen.y += fontSize * ((kIconBaseline - 0.5f) * kInlineIconSize - kBaselineDrop);
      fontSize *= kInlineIconSize;
    }
    // The colour's own alpha is set to 1 here because Alpha() is multiplied in next.
    Color color = outline ? _Settings.Outline : character.Style.Tint.value_or(GetColor().WithAlpha(1));
    color.a *= Alpha();
    painter.DrawGlyph(FaceOf(character), character.Code, fontSize * shape.Zoom, origin + pen * shape.Zoom, color,
                      outline);
  };
  // All outlines go first, so that none covers a neighbouring letter.
  for (const bool outline : {true, false}) {
    if (outline && _Settings.Outline.a <= 0) continue;
    for (const TextLine& line : shape.Layout.Lines) {
      Vec2 pen(LineStart(line, shape.Room.x),
               TopOf(shape) + line.Top + line.Height * (0.5f + kBaselineDrop / kLineHeight));
      // The count limits what is drawn and not the layout, so letters do not shift as more of them
      // appear.
      for (size_t i = line.Begin; i < std::min(line.End, visible); ++i) {
        draw(shape.Characters[i], pen, outline);
        pen.x += shape.Advances[i];
      }
      // The dots wait until the typewriter has reached the end of their line.
      if (!line.Ellipsis || visible < line.End) continue;
      // They take the style of the last letter before them, or the text's own style on an empty
      // line.
      const RichCharacter dot{U'.', line.End > line.Begin ? shape.Characters[line.End - 1].Style : _Settings.Style};
      for (int i = 0; i < kEllipsisDots; ++i) draw(dot, pen + Vec2(i * AdvanceOf(dot, Fonts::Current()), 0), outline);
    }
  }
  painter.StopRecording();
}

}  // namespace farland
