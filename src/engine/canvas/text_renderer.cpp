/*
 * Draws one line of text at a point in the world. SetText measures the letters once, in font
 * sizes, and keeps a pen position for each, so Draw only has to multiply by the pixel height found
 * for the object's depth. Draw sends the letters through DrawLetters twice when there is an
 * outline, and once when there is none.
 */
#include "engine/canvas/text_renderer.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/shape_cache.h"
#include "engine/canvas/text_keys.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "support/numeric.h"
#include "support/utf16.h"

namespace farland {
namespace {

constexpr float kBaseline = 0.36f;  // Font sizes below the middle of the line.
constexpr float kLargestLetter = 160;

struct WorldGlyphs : ShapeCache {};

}  // namespace

FARLAND_COMPONENT(TextRenderer);

void TextRenderer::SetText(std::string text) {
  _Text = std::move(text);
  _Letters.clear();
  _Width = 0;
  for (const char32_t code : ToCodePoints(_Text)) {
    _Letters.push_back({code, _Width});
    _Width += Fonts::Current().Advance(_Face, code);
  }
}

// -1 for a text without letters; otherwise half the width and one font size to spare: width 4,
// height 0.3 and scale 1 give 0.9.
float TextRenderer::Reach() const { return _Letters.empty() ? -1 : (_Width / 2 + 1) * _Height * LargestScale(); }

// Letters are rasterised at their unscaled size, so that a number can swell and shrink without filling the atlas.
void TextRenderer::Draw(DrawList& list, const View& view, const Color& tint) const {
  const Vec3 origin = Object().Position();
  const float wanted = _Height * view.PixelsPerUnit(view.Depth(origin));
  const float pixels = std::clamp(std::round(wanted), 1.f, kLargestLetter);
  // Makes up for the rounding and the clamp: 200 pixels wanted gives 160 and, for an unscaled
  // object, a scale of 1.25.
  const float scale = LargestScale() * wanted / pixels;
  const Vec2 start = view.Project(origin) - Vec2(_Width / 2, kBaseline) * pixels * scale;
  const Color color = Tinted(tint);
  EngineLocal<WorldGlyphs>().Maintain(Canvas::Scale());
  // Drawn first, so that the fill lies over it; letters of 30 pixels get a width of 2.
  if (_Outline.a > 0) {
    const int width = std::max(TruncateToInt(pixels / 12), 1);
    DrawLetters(list, start, pixels, scale, width, _Outline.WithAlpha(_Outline.a * color.a));
  }
  DrawLetters(list, start, pixels, scale, 0, color);
}

void TextRenderer::DrawLetters(DrawList& list, Vec2 start, float pixels, float scale, int outline, Color color) const {
  ShapeCache& glyphs = EngineLocal<WorldGlyphs>();
  for (const Letter& letter : _Letters) {
    const ShapeCache::Glyph& glyph =
        glyphs.Get(GlyphShape{_Face, letter.Code, TruncateToInt(pixels) * kGlyphPhases, 0, outline});
    if (!glyph.Picture) continue;
    const Vec2 size = glyph.Picture->Size() * scale;
    const Vec2 topLeft = start + Vec2(letter.Pen * pixels + glyph.Corner.x, -glyph.Corner.y) * scale;
    // Here y grows upward, so the rectangle starts at the letter's bottom edge.
    list.AddRect(BrushFor(glyph.Picture), {topLeft.x, topLeft.y - size.y, size.x, size.y}, color);
  }
}

void TextRenderer::Configure(LayoutReader& reader) {
  Renderer::Configure(reader);
  reader.Read("height", _Height);
  reader.Read("outline", _Outline);
  // The face must be known before SetText, which measures with it.
  if (reader.Get("serif", false)) _Face = Typeface::Serif;
  const std::string text = reader.Get("text", std::string());
  SetText(text.starts_with('@') ? TextKeys::Translate(text.substr(1)) : text);
}

}  // namespace farland
