/*
 * Checks the text helpers: number patterns and placeholders, enum names, UTF-16 units and strict
 * splitting, parsing and escaping. Mistakes in a format stay visible in its output, malformed text
 * turns into the replacement character, and numbers that do not parse give an empty optional.
 */
#include "support/enum_names.h"
#include "support/strings.h"
#include "support/text_format.h"
#include "support/utf16.h"

namespace farland {
namespace {

using testing::ElementsAre;

// Mixes the forms a declaration may take: Tin follows -1 as 0, Steel repeats Iron's 16, Gold is
// 256 | 2 = 258 and Mithril follows as 259.
FARLAND_ENUM(Metal, int32_t, None = -1, Tin, Iron = 0x10, Steel = Iron, Gold = 1 << 8 | 2, Mithril);

TEST(TextFormat, NumberPatterns) {
  const struct {
    TextArgument value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {0.1f, "", "0.1"},
      {1234567, "N0", "1,234,567"},
      {-1234.5, "N", "-1,234.50"},
      {2.5, "F0", "3"},
      {999.996, "N2", "1,000.00"},
      {7, "D3", "007"},
      {-7, "D3", "-007"},
      {int16_t{-1}, "X", "FFFF"},
      {0, "#,###", ""},
      {0, "#,##0", "0"},
      {INT64_MIN, "#,###", "-9,223,372,036,854,775,808"},
      {UINT64_MAX, "N0", "18,446,744,073,709,551,615"},
      {1.5, "0.##", "1.5"},
      {2.0, "0.##", "2"},
      {-0.001, "0.##", "0"},
      {5, "00", "05"},
      {1250, "0,.#K", "1.3K"},
      {0.256, "0.0%", "25.6%"},
      {-3, "+0;(0);none", "(3)"},
      {0, "+0;(0);none", "none"},
  };
  // Ties round away from zero, so 2.5 gives 3. A comma before the point divides by a thousand:
  // 1250 becomes 1.25, then 1.3. Sections split by semicolons serve positive, negative and zero
  // values. Hex takes the width of the argument's type, hence FFFF for an int16_t.
  for (const auto& [value, pattern, text] : cases) EXPECT_EQ(FormatNumber(value, pattern), text) << pattern;
}

TEST(TextFormat, FillsPlaceholdersAndLeavesSlipsOnShow) {
  EXPECT_EQ(FormatText("{1} {0:N0} {1}", 1000, "x"), "x 1,000 x");
  EXPECT_EQ(FormatText("[{0,4}][{0,-4}]", "ab"), "[  ab][ab  ]");
  EXPECT_EQ(FormatText("{{{0}}} {1}", true, Metal::Gold), "{True} Gold");
  // Inserted text is not scanned again, so an argument that looks like a placeholder stays as it
  // is.
  EXPECT_EQ(FormatText("{0}", "{1}", "never"), "{1}");
  for (const char* slip : {"{1}", "{x}", "{0", "{}", "{-1}", "{99999999999999999999}"}) {
    EXPECT_EQ(FormatText(slip, 5), slip);
  }
}

TEST(EnumNames, ValuesFollowTheDeclaration) {
  EXPECT_EQ(EnumName(Metal::Tin), "Tin");
  // Of two names with one value, the first declared is given; a value without a name prints as its
  // number.
  EXPECT_EQ(EnumName(Metal::Steel), "Iron");
  EXPECT_EQ(EnumName(Metal::Mithril), "Mithril");
  EXPECT_EQ(EnumName(Metal{7}), "7");
  EXPECT_EQ(ParseEnum<Metal>("gold", true), Metal::Gold);
  EXPECT_EQ(ParseEnum<Metal>("gold"), std::nullopt);
}

TEST(Utf16, CountsUnitsAndNeverCutsACharacter) {
  const std::string text = "a한😀b";
  // The emoji takes two units and the others one each: 1 + 1 + 2 + 1.
  EXPECT_EQ(Utf16Length(text), 5);
  EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
  // Units 0 to 2 end on the emoji's first half and unit 3 is its second, so both cuts drop it
  // whole.
  EXPECT_EQ(Utf16Substring(text, 0, 3), "a한");
  EXPECT_EQ(Utf16Substring(text, 3), "b");
  EXPECT_EQ(Utf16Substring(text, 9, 2), "");
}

TEST(Utf16, MalformedInputBecomesTheReplacementCharacter) {
  EXPECT_EQ(ToCodePoints("a\xFFz"), U"a\uFFFDz");
  EXPECT_EQ(ToCodePoints("a\xED\x95").back(), U'\uFFFD');
  // A high surrogate with no low one after it is replaced, and the x that follows is kept.
  EXPECT_EQ(FromUtf16(std::u16string{0xD83D, u'x'}), "\uFFFDx");
}

TEST(Utf16, CaseMappingsKeepEveryUnitInItsPlace) {
  EXPECT_EQ(UpperUnits(u"Darn, é!"), u"DARN, É!");
  EXPECT_EQ(LowerUnits(u"ÀBC 가"), u"àbc 가");
  // A pair of surrogates stays as it is.
  EXPECT_EQ(UpperUnits(u"ß\xD83D\xDE00"), u"ẞ\xD83D\xDE00");
}

TEST(Strings, SplitsAndParsesStrictly) {
  EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(Split("a,,b,", ',', EmptyParts::Drop), ElementsAre("a", "b"));
  for (const char* text : {"", " ", "a", " a  bc ", "a b c"}) {
    std::vector<std::string> parts;
    // The callback returns true to go on. Below, false at "b" stops the walk after two parts and
    // becomes the result.
    EXPECT_TRUE(ForEachPart(text, ' ', [&](std::string_view part) { return parts.emplace_back(part), true; }));
    EXPECT_EQ(parts, Split(text, ' ', EmptyParts::Drop)) << text;
  }
  int seen = 0;
  EXPECT_FALSE(ForEachPart("a b c", ' ', [&](std::string_view part) { return ++seen, part != "b"; }));
  EXPECT_EQ(seen, 2);
  // Replacements are not searched again, or this would never end.
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ParseNumber<int>(" +12 "), 12);
  // The last one is 2^32, which does not fit an int.
  for (const char* bad : {"", "+-1", "1 2", "1.0", "4294967296"}) EXPECT_EQ(ParseNumber<int>(bad), std::nullopt) << bad;
  EXPECT_EQ(PercentEncode("a b&é~"), "a%20b%26%C3%A9~");
  EXPECT_EQ(PercentEncodePath("Android/effect_sleep mode_pvp"), "Android/effect_sleep%20mode_pvp");
  // An escape cut short is kept as written.
  EXPECT_EQ(PercentDecode("%41%4"), "A%4");
}

}  // namespace
}  // namespace farland
