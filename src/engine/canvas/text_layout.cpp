#include "engine/canvas/text_layout.h"

#include <algorithm>
#include <numeric>

#include "support/strings.h"

namespace farland {
namespace {

// A text given exactly the room it asked for must fit, whatever the rounding on the way.
constexpr float kSlack = 0.51f;

bool IsSpace(char32_t code) { return code == U' ' || code == U'\t' || code == U'\u3000'; }

// Kana and ideographs are written without spaces, so a line may end after any of them; and after a hyphen, or the
// slash of joined words ("Crafting/Boxes") but not of a count ("3/5").
bool BreaksAfter(char32_t code, char32_t next) {
  if (code == U'/') return !(next >= U'0' && next <= U'9');
  return code == U'-' || (code >= 0x3001 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF);
}

class LineBreaker {
 public:
  LineBreaker(std::span<const RichCharacter> characters, std::span<const float> advances, const TextStyle& base,
              const TextLimits& limits)
      : _Characters(characters), _Advances(advances), _Base(base), _Limits(limits) {}

  TextLayout Run() {
    TextLayout layout;
    float top = 0;
    for (size_t begin = 0; begin <= _Characters.size();) {
      const auto [end, next] = FindEnd(begin);
      TextLine line = MakeLine(begin, end, top);
      if (!layout.Lines.empty() && !Fits(line, layout.Lines.size())) {
        Cut(layout.Lines.back());
        break;
      }
      if (!_Limits.Wrap && line.Width > _Limits.Width + kSlack) Cut(line);
      top += StyleAt(next - 1).LineHeight.value_or(line.Height * _Limits.LineSpacing);
      layout.Lines.push_back(line);
      begin = next;
    }
    for (const TextLine& line : layout.Lines) {
      layout.Width = std::max(layout.Width, line.Width);
      layout.Height = std::max(layout.Height, line.Top + line.Height);
      layout.Truncated |= line.Ellipsis;
    }
    return layout;
  }

 private:
  struct Break {
    size_t End;
    size_t Next;
  };

  Break FindEnd(size_t begin) const {
    float width = 0;
    size_t wordStart = begin;
    for (size_t i = begin; i < _Characters.size(); ++i) {
      const char32_t code = _Characters[i].Code;
      if (code == U'\n') return {i, i + 1};
      width += _Advances[i];
      if (_Limits.Wrap && i > begin && !IsBlankCharacter(code) && width > _Limits.Width + kSlack) {
        const size_t next = wordStart > begin ? wordStart : i;
        size_t end = next;
        while (end > begin && IsSpace(_Characters[end - 1].Code)) --end;
        return {end, next};
      }
      const char32_t next = i + 1 < _Characters.size() ? _Characters[i + 1].Code : U'\0';
      if (IsSpace(code) || BreaksAfter(code, next)) wordStart = i + 1;
    }
    return {_Characters.size(), _Characters.size() + 1};
  }

  const TextStyle& StyleAt(size_t index) const {
    return _Characters.empty() ? _Base : _Characters[std::min(index, _Characters.size() - 1)].Style;
  }

  // Where the blanks that end a line begin: they are the line's, for a caret, but take no room in it.
  size_t InkEnd(size_t begin, size_t end) const {
    while (end > begin && IsBlankCharacter(_Characters[end - 1].Code)) --end;
    return end;
  }

  TextLine MakeLine(size_t begin, size_t end, float top) const {
    float size = StyleAt(begin).Size;
    for (size_t i = begin; i < end; ++i) size = std::max(size, _Characters[i].Style.Size);
    const float width = std::accumulate(_Advances.begin() + begin, _Advances.begin() + InkEnd(begin, end), 0.0f);
    return {begin, end, width, top, size * kLineHeight, StyleAt(begin).Align};
  }

  bool Fits(const TextLine& line, size_t linesBefore) const {
    if (_Limits.MaxLines > 0 && linesBefore >= static_cast<size_t>(_Limits.MaxLines)) return false;
    // The blank band under the letters may stick out.
    return line.Top + line.Height * 0.85f <= _Limits.Height + kSlack;
  }

  void Cut(TextLine& line) const {
    if (line.Ellipsis) return;
    line.Ellipsis = true;
    line.Width += _Limits.EllipsisWidth;
    // The dots follow the last letter kept.
    for (line.End = InkEnd(line.Begin, line.End); line.End > line.Begin && line.Width > _Limits.Width + kSlack;) {
      line.Width -= _Advances[--line.End];
      for (const size_t ink = InkEnd(line.Begin, line.End); line.End > ink;) line.Width -= _Advances[--line.End];
    }
  }

  std::span<const RichCharacter> _Characters;
  std::span<const float> _Advances;
  const TextStyle& _Base;
  const TextLimits& _Limits;
};

}  // namespace

TextLayout BreakLines(std::span<const RichCharacter> characters, std::span<const float> advances, const TextStyle& base,
                      const TextLimits& limits) {
  return LineBreaker(characters, advances, base, limits).Run();
}

}  // namespace farland
