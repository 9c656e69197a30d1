#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/fonts.h"
#include "engine/render/draw_list.h"

namespace farland {

class DrawList;
class ShapeCache;
class Sprite;
struct Look;

// Draws for a graphic, in its element's own units: from the top left corner, y down.
class Painter {
 public:
  // The points p with dot(Normal, p) <= Limit.
  struct HalfPlane {
    Vec2 Normal;
    float Limit;
  };
  // What lies within all of the half-planes.
  using Region = std::vector<HalfPlane>;

  Painter(DrawList& list, ShapeCache& shapes);
  ~Painter();

  // Moves on to another graphic, and drops the mask.
  void Begin(const DrawState& state);
  // From here on, draws only within these regions, which must not overlap.
  void SetMask(std::vector<Region> regions);
  void SetGrey() { _State.Grey = true; }

  void DrawLook(const Look& look, Vec2 size, Color color);
  // `uv` counts from the sprite's top left corner. No sprite is plain colour.
  void DrawSprite(const Sprite* sprite, const Rect& area, Color color, const Rect& uv = {0, 0, 1, 1});
  // `border` is in the sprite's pixels.
  void DrawSliced(const Sprite& sprite, const Rect& area, const Insets& border, Color color);
  // `pen` is on the baseline. An outline is the glyph's swollen shape, to be drawn under it.
  void DrawGlyph(Typeface face, char32_t code, float size, Vec2 pen, Color color, bool outline = false);

  // What a graphic drew, so that it can draw it again as a plain copy while nothing that shaped it changes.
  class Recording {
   public:
    // The next paint is a new one: what the graphic shows has changed.
    void Clear() {
      _Quads.clear();
      _Known = _Valid = false;
    }

   private:
    friend class Painter;
    struct State {
      Affine ToPixels{1};
      Color Tint;
      bool Grey = false;
      float Scale = 0, ScreenHeight = 0;
      uint64_t Shapes = 0;

      bool operator==(const State&) const = default;
      std::optional<Vec2> WholePixelsTo(const State& now) const;
    };
    std::vector<DrawList::Quad> _Quads;
    State _State;
    bool _Known = false;  // _State is that of the last paint.
    bool _Valid = false;  // _Quads are what that paint drew.
  };
  // Draws what the graphic drew last time, if nothing has changed since but its place, by whole pixels. Otherwise the
  // graphic draws and then calls StopRecording. What it draws is kept only once a state has held for two paints, so a
  // graphic sliding by parts of a pixel keeps nothing; nor is anything kept if a mask is set on the way, or if the
  // graphic moves on before it stops.
  bool Repeat(Recording& recording);
  void StopRecording();

  // For a graphic that draws on its own.
  DrawList& List() {
    Flush();
    return _List;
  }
  const DrawState& State() const { return _State; }

 private:
  struct Corner {
    Vec2 Position;
    Vec2 Uv;

    Vertex ToVertex(const Painter& painter, Pixel pixel) const;
  };

  Vec2 Snap(Vec2 point) const;
  void DrawNine(const Sprite& sprite, const Rect& area, const Insets& onScreen, const Insets& inSprite, Color color);
  void Emit(const Sprite* sprite, std::span<const Corner> polygon, Color color);
  void EmitQuad(const Sprite* sprite, const std::array<Corner, 4>& quad, Color color);
  Pixel PixelOf(Color color) const;
  // Hands the quads gathered so far to the list.
  void Flush();

  DrawList& _List;
  ShapeCache& _Shapes;
  const float _Scale;
  const float _ScreenHeight;
  DrawState _State;
  bool _PixelExact = false;  // Neither turned nor scaled, so edges can be put on whole pixels.
  std::optional<Rect> _Clip;
  std::optional<std::vector<Region>> _Mask;
  Recording* _Recording = nullptr;
  // Quads go to the list a graphic at a time, which is far cheaper for text than a letter at a time.
  std::vector<DrawList::Quad> _Pending;
  size_t _RecordedFrom = 0;  // Where the recording begins in _Pending.
};

}  // namespace farland
