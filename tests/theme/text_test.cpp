#include <gmock/gmock.h>

#include <fstream>

#include "engine/canvas/fonts.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"
#include "support/utf16.h"
#include "tests/driver/ui_driver.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

class CanvasText : public testing::Test {
 protected:
  Text& Show(std::string_view attributes) {
    return *ui.ShowXml(fmt::format(R"(<Text anchor="center" {}/>)", attributes)).Get<Text>();
  }

  UiDriver ui;
};

TEST_F(CanvasText, TagsStyleTheTextAndAnythingElseStaysAsWritten) {
  const auto styled = ParseRichText("<color=#FF0000>a<color=gold><size=150%><b>b</b></size></color>c</color>d", {});
  ASSERT_EQ(styled.size(), 4u);
  EXPECT_EQ(styled[1].Style.Tint, ThemeColor("gold"));
  EXPECT_EQ(styled[1].Style.Size, 30);
  EXPECT_TRUE(styled[1].Style.Bold);
  EXPECT_EQ(styled[2].Style.Tint, Color::Hex(0xFF0000));
  EXPECT_EQ(styled[2].Style.Size, 20);
  EXPECT_EQ(styled[3].Style.Tint, std::nullopt);

  for (const char* text : {"1 < 2 > 0", "<color=nonsense>x", "<size=nan>", "<b", "<i>x"})
    EXPECT_EQ(StripRichText(text), text);
  for (const char* typed : {"<size=200>big", "</noparse><color=red>x", "<<b>>"})
    EXPECT_EQ(StripRichText(EscapeRichText(typed)), typed);
  EXPECT_EQ(StripRichText("a\xFF"), "a\uFFFD");
}

TEST_F(CanvasText, WrapsShrinksOrIsCutToItsRoom) {
  const float wordPair = Show(R"(text="alpha beta")").PreferredWidth();
  const std::tuple<std::string, int, bool> cases[] = {
      {R"(text="alpha beta")", 1, false},
      {R"(text="alpha beta alpha beta alpha")", 3, false},
      {R"(text="가나다라마바사아")", 2, false},
      {R"(text="alpha beta alpha beta alpha" maxLines="2")", 2, true},
      {R"(text="alpha beta alpha beta" height="30")", 1, true},
      {R"(text="alpha beta alp" wrap="false")", 1, true},
      {R"(text="alpha beta alp" wrap="false" fit="true")", 1, false},
  };
  for (const auto& [attributes, lines, cut] : cases) {
    Text& text = Show(fmt::format(R"(width="{}" {})", wordPair, attributes));
    EXPECT_EQ(text.LineCount(), lines) << attributes;
    EXPECT_EQ(text.IsTruncated(), cut) << attributes;
  }
  // Words joined by a slash part after it rather than inside a word.
  Text& joined = Show(fmt::format(R"(width="{}" text="alpha/beta alpha")", wordPair));
  EXPECT_EQ(joined.CaretPosition(6).x, joined.CaretPosition(0).x);
  EXPECT_GT(joined.CaretPosition(6).y, joined.CaretPosition(0).y);
  EXPECT_EQ(Show(R"(text="a&#10;b")").Transform().Size().y, 52);
  EXPECT_EQ(Show(R"(text="a&lt;line-height=0>&#10;&lt;align=right>b")").Transform().Size().y, 26);
}

// What shows nothing at a line's end takes no room in it, however much of it there is: a centred line starts where
// its letters alone would, on every line, without a line of blanks of its own; a line that fits unwrapped is not cut
// for them, and one that is cut stands as the bare line cut there.
TEST_F(CanvasText, BlanksThatEndALineTakeNoRoom) {
  Text& bare = Show(R"(text="alpha beta" textAlign="center" width="200")");
  const float width = bare.PreferredWidth(), start = bare.CaretPosition(0).x;
  // A text cut after its first line ends in dots that follow its last letter.
  Text& bareCut = Show(R"(text="alpha beta&#10;gamma" textAlign="center" maxLines="1" width="200")");
  const float cutStart = bareCut.CaretPosition(0).x, cutEnd = bareCut.CaretPosition(10).x;
  // Zero-width characters take no room anywhere.
  const std::tuple<const char*, std::string, bool> blanks[] = {
      {"spaces", " ", false},
      {"tabs", "\t", false},
      {"ideographic spaces", "\u3000", false},
      {"other spaces", "\u00A0\u2003\u202F", false},
      {"zero-width", "\u200B\u200C\u200D\u2060\uFEFF\u00AD", true},
      {"fillers", "\u3164", true},
      {"controls", "\x01\x1B\x7F", true},
  };
  for (const auto& [kind, some, zeroWidth] : blanks) {
    std::string blank;
    for (int i = 0; i < 20; ++i) blank += some;
    const std::string line = "alpha beta" + blank;
    Text& text = Show(R"(textAlign="center" width="200")");
    // The last line wraps, and so the others are broken at the width too.
    text.SetText(line + "\n" + line + "\nalpha beta alpha beta alpha");
    EXPECT_EQ(text.LineCount(), 4) << kind;
    EXPECT_EQ(text.CaretPosition(0).x, start) << kind;
    EXPECT_EQ(text.CaretPosition(static_cast<int>(ToCodePoints(line).size()) + 1).x, start) << kind << ", second line";
    Text& unwrapped = Show(fmt::format(R"(wrap="false" width="{}")", width));
    unwrapped.SetText(line);
    EXPECT_EQ(unwrapped.PreferredWidth(), width) << kind;
    EXPECT_FALSE(unwrapped.IsTruncated()) << kind;
    Text& cut = Show(R"(textAlign="center" maxLines="1" width="200")");
    cut.SetText(line + "\ngamma");
    EXPECT_TRUE(cut.IsTruncated()) << kind;
    EXPECT_EQ(cut.CaretPosition(0).x, cutStart) << kind << ", cut";
    EXPECT_EQ(cut.CaretPosition(static_cast<int>(ToCodePoints(line).size())).x, cutEnd) << kind << ", cut";
    if (!zeroWidth) continue;
    Text& inside = Show(R"(wrap="false")");
    inside.SetText("alpha" + some + " beta");
    EXPECT_EQ(inside.PreferredWidth(), width) << kind << " inside a line";
  }
}

TEST_F(CanvasText, ATypewriterRevealsLettersWithoutChangingTheRoom) {
  Text& text = Show(R"(text="&lt;b>ab&lt;/b>cd")");
  const Vec2 size = text.Transform().Size();
  EXPECT_EQ(text.CharacterCount(), 4);
  text.SetVisibleCharacters(3);
  EXPECT_EQ(Screen::Compose().Vertices().size(), 3u * 4);
  EXPECT_EQ(text.Transform().Size(), size);
}

TEST_F(CanvasText, KeysFollowTheLanguageUntilATextIsSet) {
  ui.ShowXml(R"(<Row><Button name="Go" text="@Go"/><Text name="Set" text="@Go"/><Text name="At" text="@@Go"/></Row>)");
  EXPECT_EQ(ui.Blemishes().size(), 2u);
  std::string word = "Onward";
  TextKeys::Install([&](const std::string&) { return word; });
  ui.Get<Text>("Set").SetText("Mine");
  word = "전진";
  TextKeys::Refresh();
  EXPECT_EQ(ui.ScreenText(), "전진\nMine\n@Go\n");
  ui.ExpectClean();
}

// What a frame hands to the device, with colours as bytes.
std::vector<std::tuple<float, float, float, float, uint32_t>> Drawn() {
  std::vector<std::tuple<float, float, float, float, uint32_t>> drawn;
  for (const Vertex& vertex : Screen::Compose().Vertices()) {
    const Pixel& c = vertex.color;
    drawn.emplace_back(vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y,
                       c.r << 24 | c.g << 16 | c.b << 8 | c.a);
  }
  return drawn;
}

// A text that did not change is drawn from what it drew last time; anything that moves or recolours it is drawn anew.
TEST_F(CanvasText, AnUnchangedTextDrawsWhatAFreshOneWould) {
  Text& text = Show(R"(text="Hero7 ..." outline="#000000" fontSize="15")");
  const auto first = Drawn();
  ASSERT_FALSE(first.empty());
  // The second frame keeps what it draws, and the third draws that.
  EXPECT_EQ(Drawn(), first);
  EXPECT_EQ(Drawn(), first);

  const auto fresh = [&] {
    const std::string written = text.GetText();
    text.SetText("");
    text.SetText(written);
    return Drawn();
  };
  // A move by whole pixels is drawn as a moved copy, and must look as a fresh paint there would.
  const float pixel = 1 / Canvas::Scale();
  const std::function<void()> changes[] = {
      [&] {
        text.Transform().SetOffset({3 * pixel, -2 * pixel});
      },
      [&] {
        text.Transform().SetOffset({0.3f, 0});
      },
      [&] {
        text.Transform().SetOffset({-7.6f, 2.5f});
      },
      [&] { text.SetColor(Color::Hex(0x336699)); },
      [&] { text.SetOutline(kClear); },
      [&] { text.SetVisibleCharacters(3); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    const auto before = Drawn();
    changes[i]();
    const auto repainted = Drawn();
    EXPECT_NE(repainted, before) << "change " << i;
    EXPECT_EQ(Drawn(), repainted) << "change " << i;
    EXPECT_EQ(Drawn(), repainted) << "change " << i;
    EXPECT_EQ(fresh(), repainted) << "change " << i;
  }
}

// What a player types or receives from another: accents, Hangul, emoji and the backslash, which a Hangul font draws
// as the won sign.
TEST_F(CanvasText, AnyTypedCharacterIsDrawnByAFontThatHasIt) {
  Fonts& fonts = Fonts::Current();
  const auto pixels = [&](char32_t code, Typeface face) {
    return fonts.Rasterize({.Face = face, .Code = code, .Size = 60}).Image.pixels;
  };
  for (const Typeface face : {Typeface::Regular, Typeface::Bold, Typeface::Serif}) {
    const auto box = pixels(U'\u25A1', face);
    for (const char32_t code : {U'é', U'ñ', U'ë', U'ï', U'\\', U'가', U'😀', U'✓'}) {
      const auto drawn = pixels(code, face);
      EXPECT_FALSE(drawn.empty()) << static_cast<uint32_t>(code);
      EXPECT_NE(drawn, box) << static_cast<uint32_t>(code);
    }
    EXPECT_NE(pixels(U'\\', face), pixels(U'₩', face));
  }
  Show(R"(text="Café Niño Zoë naïve \ 가나다 😀" fontSize="28")");
  ui.Screenshot("text_fallback");
}

TEST_F(CanvasText, ADamagedFontIsNamedAndTheScreenGoesOn) {
  const TempFolder folder;
  std::filesystem::create_directory(folder / "ui");
  std::ofstream(folder / "bad.ttf") << "no font";
  std::ofstream(folder / "ui/theme.xml") << fmt::format(R"(<Theme><Fonts regular="{}"/></Theme>)",
                                                        (folder / "bad.ttf").string());
  Resources::SetBuiltInFolder(folder.Path());
  ExpectLoggedError("bad.ttf");
  EXPECT_GT(Show(R"(text="Hello")").PreferredWidth(), 0);
  EXPECT_TRUE(Screen::Compose().Vertices().empty());
}

}  // namespace
}  // namespace farland
