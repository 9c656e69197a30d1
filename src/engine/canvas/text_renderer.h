#pragma once

#include <string>
#include <vector>

#include "engine/canvas/fonts.h"
#include "engine/render/renderer.h"

namespace farland {

// One line of plain bold text in the world, square to the camera and centred on its object. It needs no layout, and
// its letters come from the shared atlas, so numbers by the hundred draw in one batch.
// Attributes: `text` ("@Key" for a text key), `height` (world units), `outline`, `serif`, and those of Renderer.
class TextRenderer : public Renderer {
 public:
  const std::string& GetText() const { return _Text; }
  void SetText(std::string text);

  float Reach() const override;
  // The line's width and height in world units, before its object's scale.
  Vec2 Size() const { return {_Width * _Height, _Height}; }
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 private:
  struct Letter {
    char32_t Code;
    float Pen;  // In font sizes from the left.
  };

  void DrawLetters(DrawList& list, Vec2 start, float pixels, float scale, int outline, Color color) const;

  std::string _Text;
  std::vector<Letter> _Letters;
  float _Width = 0;  // In font sizes.
  float _Height = 0.3f;
  Typeface _Face = Typeface::Bold;
  Color _Outline = kClear;
};

}  // namespace farland
