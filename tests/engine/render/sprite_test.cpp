#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "tests/harness/paths.h"

namespace farland {
namespace {

// The root's attributes as a reading of the whole text finds them, on a root with nothing else; none where that
// reading refuses the text.
std::optional<std::string> RootReadWhole(const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_node root =
      document.load_buffer(text.data(), text.size(), pugi::parse_minimal) ? document.child("svg") : pugi::xml_node();
  if (!root) return std::nullopt;
  pugi::xml_document bare;
  pugi::xml_node copy = bare.append_child("svg");
  for (const pugi::xml_attribute attribute : root.attributes()) copy.append_copy(attribute);
  std::ostringstream out;
  bare.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

struct Header {
  Vec2 size;
  Sprite::Border border;
  Rect bounds;
};

std::optional<Header> HeaderOf(const std::string& text) {
  try {
    const std::shared_ptr<Sprite> sprite = Sprite::Decode(text, "test.svg");
    return Header{sprite->Size(), sprite->Borders(), sprite->Bounds()};
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// What the picture's header holds equals what its root, read with the whole text, holds; and both refuse alike.
void ExpectHeaderAsReadWhole(const std::string& text, const std::string& name) {
  const std::optional<std::string> root = RootReadWhole(text);
  const std::optional<Header> header = HeaderOf(text);
  const std::optional<Header> expected = root ? HeaderOf(*root) : std::nullopt;
  ASSERT_EQ(header.has_value(), expected.has_value()) << name;
  if (!header) return;
  EXPECT_EQ(header->size, expected->size) << name;
  EXPECT_EQ(header->bounds.x, expected->bounds.x) << name;
  EXPECT_EQ(header->bounds.y, expected->bounds.y) << name;
  EXPECT_EQ(header->bounds.width, expected->bounds.width) << name;
  EXPECT_EQ(header->bounds.height, expected->bounds.height) << name;
  EXPECT_EQ(header->border.left, expected->border.left) << name;
  EXPECT_EQ(header->border.top, expected->border.top) << name;
  EXPECT_EQ(header->border.right, expected->border.right) << name;
  EXPECT_EQ(header->border.bottom, expected->border.bottom) << name;
}

TEST(SpriteHeader, EveryPictureOfTheGameReadsAsItsWholeTextSays) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFolder() / "content")) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ExpectHeaderAsReadWhole(text, entry.path().filename().string());
    pictures += HeaderOf(text).has_value();  // the figures' shared shapes are no picture
  }
  EXPECT_GT(pictures, 100);
}

TEST(SpriteHeader, ReadsTheRootTagHoweverItIsWrittenAndRefusesABrokenOne) {
  const std::string body = R"(<rect width="4" height="4"/></svg>)";
  const struct {
    std::string text;
    bool read;
  } cases[] = {
      {R"(<svg width="48" height="32">)" + body, true},
      {"\xEF\xBB\xBF<svg height='20' data-unit=\"32\" width='10'/>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- drawn > by hand -->\n"
       R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)"
       "\r\n<?shape ok?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48px\" height=\"32pt\" data-pivot=\"10 "
       "4\">" +
           body,
       true},
      {"\n\t <svg\n\twidth = \"12.5\"\r\n height=\"7\" data-border=\"3\">" + body, true},
      {R"(<svg data-note="a>b/" width="5" height="6" data-border="1 2 3 4" data-pivot='0 6'>)" + body, true},
      {R"(<!DOCTYPE svg [ <!ENTITY e "x"> ]><svg width="9" height="9">)" + body, true},
      {R"(<svg viewBox="0 0 30 20">)" + body, false},
      {R"(<svg width="30">)" + body, false},
      {R"(<svg width="0" height="9"/>)", false},
      {R"(<svg width="9" height="9e9"/>)", false},
      {"<svg", false},
      {R"(<svg width="3" height="3")", false},
      {R"(<svg width="3 height="3">)" + body, false},
      {R"(<svg width=3 height=3>)" + body, false},
      // Odd, and read whole as they always were.
      {R"(<html/><svg width="3" height="3"/>)", true},
      {R"(so <svg width="3" height="3"/>)", true},
      {R"(<svgx width="3" height="3"/>)", false},
      {R"(<!-- never closed <svg width="3" height="3"/>)", false},
      {"", false},
  };
  for (const auto& [text, read] : cases) {
    EXPECT_EQ(HeaderOf(text).has_value(), read) << text;
    ExpectHeaderAsReadWhole(text, text);
  }
  const std::optional<Header> header = HeaderOf(cases[4].text);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->size, Vec2(5, 6));
  EXPECT_EQ(header->border.bottom, 4);
  EXPECT_EQ(header->bounds.y, 0);
}

// The rasteriser reads a picture's size otherwise than the header does where a value of the root holds a '>', an
// attribute is repeated, the size is relative or an <svg> in the body gives another; it would then refuse the picture
// and leak what it made of it. Each is drawn at the size that its header read.
TEST(SpriteHeader, EveryPictureWhoseHeaderReadsIsDrawnAtThatSize) {
  const std::string body = R"(<rect width="4" height="4"/></svg>)";
  // The rasteriser reads a length with white space about it as none, and stops at a NUL byte, before the size added
  // at the end.
  std::string spacedAndCut = "<svg width=\"\r5\" height=\" 6\"><g a=\"";
  spacedAndCut.push_back('\0');
  for (const std::string& text :
       {R"(<svg data-note="a>b/" width="5" height="6" data-pivot='0 6'>)" + body,
        R"(<svg data-note='say "a>b"' width="5" height="6">)" + body, R"(<svg width="5em" height="6">)" + body,
        R"(<svg width="5" height="6%">)" + body, R"(<svg width="5" height="6" viewBox="0 0 5 6" height="<0">)" + body,
        std::string(R"(<svg width="5" height="6"><svg width=">)"),
        std::string(R"(<svg width="5" height="6"><svg width=">)") + '\0' + "x",
        std::string(R"(<svg width="5" height="6"><defs><svg width=""/>)"),
        std::string(R"(<svg x=">" width="5ex" height="6"/>)"), spacedAndCut,
        // Read whole, and cut by a NUL byte before the size added at the end.
        R"(so <svg x=">" width="5" height="6">)" + body + '\0',
        R"(<!DOCTYPE svg [<!ENTITY e "a>b">]><svg data-note="a>b" width="5" height="6">)" + body + '\0'}) {
    const std::shared_ptr<Sprite> sprite = Sprite::Decode(text, "test.svg");
    ASSERT_EQ(sprite->Size(), Vec2(5, 6)) << text;
    const Bitmap bitmap = sprite->Rasterize(1);
    EXPECT_EQ(bitmap.width, 5) << text;
    EXPECT_EQ(bitmap.height, 6) << text;
    if (text.ends_with(body)) EXPECT_EQ(bitmap.At(1, 1).a, 255) << text;
  }
}

}  // namespace
}  // namespace farland
