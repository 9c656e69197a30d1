#pragma once

#include <string_view>

#include <glm/mat2x2.hpp>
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

// What a graphic, or an element with all in it, drew: so that it can be drawn again as a plain copy while nothing that
// shaped it changes. What drawing it again needs comes first, in one cache line, as a crowd's plates are each drawn
// again every frame.
class alignas(64) PaintRecording {
 public:
  // The next paint is a new one: what it shows has changed. Where it was painted last is still known, so the next
  // paint may be kept if it lies there or whole pixels away.
  void Clear() {
    // The last picture stays, as a name plate often shows the same again a little higher or lower.
    _Quads.clear();
    _HasFlat = false;
    _Replays = 0;
    _Valid = _Refused = false;
    _Cleared = true;
  }
  // A part of what it keeps has slid by `offset` in the kept element's own units, y down: true when its quads could
  // be moved with it, on whole pixels.
  bool Slide(const KeptShare& share, Vec2 offset);

 private:
  friend class Painter;
  void FlatAsBefore();

  // All that shapes a paint but its place.
  struct Look {
    glm::mat2 Linear{1};  // the first two columns of the map to pixels
    Color Tint;
    bool Grey = false;
    float Scale = 0, ScreenHeight = 0;
    uint64_t Shapes = 0;

    bool operator==(const Look&) const = default;
  };
  // A paint's place, and its look by the number that the painters gave it (see Painter::NumberOf): no number is ever
  // given to two looks, so two paints with the same number look alike.
  struct State {
    Vec2 Origin{0};     // the pixel of the element's own (0, 0)
    uint64_t Look = 0;  // none: nothing painted yet

    std::optional<Vec2> WholePixelsTo(const State& now) const;
  };
  State _State;
  // A kept drawing that holds for a while is drawn into one picture, which is drawn over this area (pixels, y up) in
  // place of its quads. The quads stay for the checks.
  Rect _Flat;
  uint32_t _PlacedIn = 0;  // the generation of the atlas in which the picture lies at _PlacedUv on _PlacedOn
  bool _HasFlat = false;
  bool _Valid = false;    // _Quads are what that paint drew.
  bool _Refused = false;  // It drew in a way that cannot be kept: it is drawn afresh until the next Clear.
  uint8_t _Replays = 0;
  Texture* _PlacedOn = nullptr;
  Rect _PlacedUv;

  // The rest is read when it paints, slides or makes a picture.
  Look _Look;             // of the last paint, in full
  bool _Cleared = false;  // since the paint that is being kept began: what it keeps is already out of date.
  std::vector<DrawList::Quad> _Quads;
  uint64_t _Keeping = 0;  // the keeping that made _Quads, as its parts know it
  // The last picture, and the quads that it shows where it shows them.
  SpritePtr _Picture;
  Rect _PictureArea;
  std::vector<DrawList::Quad> _Pictured;
  std::vector<SpritePtr> _PicturedSprites;
  uint64_t _PicturedShapes = 0;
};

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
  // The whole of a texture that is no sprite's, such as a film's; it is never kept, and no mask cuts it.
  void DrawTexture(Texture& texture, const Rect& area, Color color);
  // `border` is in the sprite's pixels.
  void DrawSliced(const Sprite& sprite, const Rect& area, const Insets& border, Color color);
  // `pen` is on the baseline. An outline is the glyph's swollen shape, to be drawn under it.
  void DrawGlyph(Typeface face, char32_t code, float size, Vec2 pen, Color color, bool outline = false);
  // Rasterises ahead what DrawGlyph would draw of these codes at this size, with and without an outline, at every
  // place between two pixels.
  static void WarmGlyphs(ShapeCache& shapes, Typeface face, std::u32string_view codes, float size, bool outline);
  // The glyphs that WarmGlyphs rasterises.
  static std::vector<GlyphShape> GlyphShapes(Typeface face, std::u32string_view codes, float size, bool outline);

  using Recording = PaintRecording;
  // Draws what the graphic drew last time, if nothing has changed since but its place, by whole pixels. Otherwise the
  // graphic draws and then calls StopRecording. What it draws is kept only once a state has held for two paints, so a
  // graphic sliding by parts of a pixel keeps nothing; nor is anything kept if a mask is set on the way, or if the
  // graphic moves on before it stops.
  bool Repeat(Recording& recording);
  void StopRecording();

  // The same for an element that keeps its drawing, with all that is in it: true when it was drawn from what it kept,
  // and nothing in it needs to paint. Otherwise all that is drawn up to StopKeeping is kept, unless something in it
  // draws in a way that cannot be kept: a shape other than a quad, a drawing of its own, or a clip of its own.
  bool RepeatKept(Recording& kept, const DrawState& state);
  void StopKeeping(Recording& kept);
  // Whether a kept drawing that has never been painted may be painted in this frame. A crowd that comes into view
  // would otherwise shape and draw all its names in one frame: past the frame's few, the rest show in the next ones.
  bool MayPaintNew(const Recording& kept);
  // Whether what is drawn now is being kept: then nothing may be left out because it is off the screen.
  bool IsKeeping() const { return _Keeping != nullptr; }
  // Where the drawing of a part begins or ends in what is being kept.
  KeptShare KeptSoFar() const;
  // Instead of drawing kept drawings again, draws afresh and logs an error wherever that differs from what was kept,
  // moved: a change that did not reach the element. For tests; FARLAND_CHECK_KEPT_DRAWINGS in the environment turns
  // it on from the start.
  static void CheckKeptDrawings(bool check);

  // For a graphic that draws on its own.
  DrawList& List() {
    GiveUpKeeping();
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

  // Graphics after one another mostly share a clip: this is called when it changes.
  void ChangeClip(const Rect& clip);
  // How far a kept drawing lies from where it was painted, by whole pixels, when it may be drawn again in this state
  // as it was kept.
  std::optional<Vec2> ShiftAsKept(const Recording& kept, const DrawState& state) const;
  Vec2 Snap(Vec2 point) const;
  void DrawNine(const Sprite& sprite, const Rect& area, const Insets& onScreen, const Insets& inSprite, Color color);
  void Emit(const Sprite* sprite, std::span<const Corner> polygon, Color color);
  void EmitQuad(const Sprite* sprite, const std::array<Corner, 4>& quad, Color color);
  Pixel PixelOf(Color color) const;
  // Hands the quads gathered so far to the list.
  void Flush();
  std::vector<DrawList::Quad>& KeptQuads();
  void GiveUpKeeping();
  void CompareWithKept();
  static void Flatten(Recording& kept);
  Recording::Look LookIn(const DrawState& state) const;
  // The looks met lately keep their numbers; one that comes back after many others gets a new one.
  static uint64_t NumberOf(const Recording::Look& look);
  Recording::State StateNow() const;
  void Restate(Recording& recording) const;
  std::optional<Vec2> ShiftSince(Recording& recording) const;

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
  Recording* _Keeping = nullptr;
  // Kept drawings that this frame may still make into pictures.
  static constexpr int kPicturesPerFrame = 16;
  int _PicturesLeft = kPicturesPerFrame;
  static constexpr int kNewKeptPerFrame = 48;
  int _NewKeptLeft = kNewKeptPerFrame;
  Rect _KeptClip;
  // While a kept drawing is checked, what is drawn afresh, and how far it should lie from what was kept.
  std::optional<Vec2> _CheckShift;
  std::vector<DrawList::Quad> _Fresh;
};

}  // namespace farland
