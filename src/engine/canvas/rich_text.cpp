/*
 * Turns text into a flat list of characters that each carry their whole style. The parser eats
 * tagged text from the front: a fenced literal if there is one, else a tag, else plain text up to
 * the next bracket. An opening tag for a colour, size, alignment or line height saves the value it
 * replaces, and the closing tag restores it, so tags of different kinds may overlap. A refused tag
 * falls through to the plain case.
 */
#include "engine/canvas/rich_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/canvas/theme.h"

namespace farland {
namespace {

constexpr std::string_view kLiteralStart = "<noparse>";
constexpr std::string_view kLiteralEnd = "</noparse>";
// Counts the opening bracket. A '<' without a '>' within this many bytes is plain text, which also
// bounds the search.
constexpr size_t kLongestTag = 96;
constexpr float kLargestSize = 200;

// Takes one character off the front; a damaged byte becomes the replacement character.
char32_t TakeCharacter(std::string_view& text) {
  utf8proc_int32_t code = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &code);
  // An error comes back as a negative length; dropping one byte then keeps the callers' loops
  // moving. The text must not be empty.
  text.remove_prefix(length > 0 ? length : 1);
  return length > 0 ? static_cast<char32_t>(code) : U'\uFFFD';
}

void AppendPlain(std::vector<RichCharacter>& out, std::string_view text, const TextStyle& style) {
  while (!text.empty()) {
    if (const char32_t code = TakeCharacter(text); code != U'\r') out.push_back({code, style});
  }
}

// "20", "120%", "+4" or "-2", the last three against `base`.
std::optional<float> ParseLength(std::string_view value, float base) {
  const bool relative = value.starts_with('+') || value.starts_with('-');
  // from_chars reads a leading minus but refuses a plus. Against a base of 20, "+4" gives 24, "-2"
  // gives 18 and "120%" gives 24.
  if (value.starts_with('+')) value.remove_prefix(1);
  const bool percent = value.ends_with('%');
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The number must fill the whole value, so "20px" is refused. from_chars also accepts "inf" and
  // "nan", hence the last test.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return std::nullopt;
  return std::clamp(percent ? base * number / 100 : relative ? base + number : number, 0.0f, kLargestSize);
}

std::optional<TextAlign> ParseAlign(std::string_view value) {
  if (value == "left") return TextAlign::Left;
  if (value == "center") return TextAlign::Center;
  if (value == "right") return TextAlign::Right;
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(const TextStyle& base) : _Base(base), _Style(base) {}

  std::vector<RichCharacter> Parse(std::string_view text) {
    // No character takes less than one byte of the text, so this is always room enough.
    _Out.reserve(text.size());
    while (!text.empty()) {
      if (TakeLiteral(text) || TakeTag(text)) continue;
      // The search skips the first byte: a '<' there has just been refused as a tag, and finding
      // it again would give length 0 and an endless loop.
      const size_t length = std::min(text.find('<', 1), text.size());
      AppendPlain(_Out, text.substr(0, length), _Style);
      text.remove_prefix(length);
    }
    return std::move(_Out);
  }

 private:
  bool TakeLiteral(std::string_view& text) {
    if (!text.starts_with(kLiteralStart)) return false;
    text.remove_prefix(kLiteralStart.size());
    // Without a closing fence, all the rest is literal.
    const size_t length = std::min(text.find(kLiteralEnd), text.size());
    AppendPlain(_Out, text.substr(0, length), _Style);
    text.remove_prefix(std::min(length + kLiteralEnd.size(), text.size()));
    return true;
  }

  bool TakeTag(std::string_view& text) {
    const size_t end = text.substr(0, kLongestTag).find('>');
    if (!text.starts_with('<') || end == std::string_view::npos) return false;
    const std::string_view tag = text.substr(1, end - 1);
    const size_t equals = std::min(tag.find('='), tag.size());
    std::string name(tag.substr(0, equals));
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    // Without an '=' the value is empty: "b" is all name, while "size=30" splits into "size" and
    // "30".
    std::string_view value = tag.substr(std::min(equals + 1, tag.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!(name.starts_with('/') ? Close(name.substr(1)) : Open(name, value))) return false;
    text.remove_prefix(end + 1);
    return true;
  }

  bool Open(std::string_view name, std::string_view value) {
    if (name == "color") return Push(_Tints, _Style.Tint, Theme::Current().FindColor(value));
    // Sizes refer to the base, so nesting does not compound: with a base of 20, 120% inside a size
    // of 30 is 24. A line height refers to the size in force at its tag: at size 20, 100% is 26.
    if (name == "size") return Push(_Sizes, _Style.Size, ParseLength(value, _Base.Size));
    if (name == "align") return Push(_Aligns, _Style.Align, ParseAlign(value));
    if (name == "line-height")
      return Push(_LineHeights, _Style.LineHeight, ParseLength(value, _Style.Size * kLineHeight));
    if (name == "b" && value.empty()) {
      _Style.Bold = true;
    } else if (name == "br") {
      _Out.push_back({U'\n', _Style});
    } else if ((name == "sprite" || name == "sprite name") && !value.empty()) {
      _Out.push_back({U'\uFFFC', _Style, std::string(value)});
    } else {
      return false;
    }
    return true;
  }

  // A known closing tag with nothing to close is swallowed, not shown. Bold has no stack: one
  // closing tag ends all nested ones and returns to the base, which may itself be bold.
  bool Close(std::string_view name) {
    if (name == "color") return Pop(_Tints, _Style.Tint);
    if (name == "size") return Pop(_Sizes, _Style.Size);
    if (name == "align") return Pop(_Aligns, _Style.Align);
    if (name == "line-height") return Pop(_LineHeights, _Style.LineHeight);
    if (name == "b") _Style.Bold = _Base.Bold;
    return name == "b";
  }

  template <class T, class U>
  static bool Push(std::vector<T>& saved, T& current, const std::optional<U>& value) {
    if (!value) return false;
    saved.push_back(current);
    current = *value;
    return true;
  }

  template <class T>
  static bool Pop(std::vector<T>& saved, T& current) {
    if (!saved.empty()) {
      current = saved.back();
      saved.pop_back();
    }
    return true;
  }

  const TextStyle& _Base;
  TextStyle _Style;
  // The tint in force outside the first tag may be none, and must come back as none.
  std::vector<std::optional<Color>> _Tints;
  std::vector<float> _Sizes;
  std::vector<TextAlign> _Aligns;
  std::vector<std::optional<float>> _LineHeights;
  std::vector<RichCharacter> _Out;
};

}  // namespace

std::vector<RichCharacter> ParseRichText(std::string_view text, const TextStyle& base) {
  return Parser(base).Parse(text);
}

std::vector<RichCharacter> ParsePlainText(std::string_view text, const TextStyle& base) {
  std::vector<RichCharacter> out;
  // A character is a byte that does not continue the one before.
  const auto starts = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
  // Damaged text can yield more characters than this; the vector then grows.
  out.reserve(static_cast<size_t>(std::ranges::count_if(text, starts)));
  AppendPlain(out, text, base);
  return out;
}

std::string EscapeRichText(std::string_view text) {
  // Each bracket is fenced on its own, so the text cannot close the fence itself.
  std::string escaped;
  for (const char letter : text) {
    // Tags and fences alike start with '<', so no other character needs a fence.
    if (letter == '<') {
      escaped += "<noparse><</noparse>";
    } else {
      escaped += letter;
    }
  }
  return escaped;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  // Only the codes are used, so a default style will do. A br tag comes out as a line break.
  for (const RichCharacter& character : ParseRichText(text, {})) {
    if (!character.SpriteName.empty()) continue;
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character.Code), bytes);
    plain.append(bytes, bytes + length);
  }
  return plain;
}

}  // namespace farland
