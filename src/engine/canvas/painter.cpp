#include "engine/canvas/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/canvas/canvas.h"
#include "engine/canvas/shape_cache.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "support/log.h"
#include "support/numeric.h"

namespace farland {
namespace {

// The tests check every kept drawing that they show. Unless set, the environment says, when it is first asked.
std::optional<bool> checkKeptDrawings;

bool ChecksKeptDrawings() {
  if (!checkKeptDrawings) checkKeptDrawings = std::getenv("FARLAND_CHECK_KEPT_DRAWINGS") != nullptr;
  return *checkKeptDrawings;
}

// Every keeping has a number of its own, so that a part never takes another's quads for its own.
uint64_t NextKeeping() {
  static uint64_t last = 0;
  return ++last;
}

// How far from whole pixels a move may be and still count as one: what float sums leave over.
constexpr float kSlack = 1.f / 256;

// Quads hold y up, as the list's shift.
DrawList::Quad Moved(DrawList::Quad quad, Vec2 shift) {
  for (Vertex& corner : quad.corners) corner.position += shift;
  return quad;
}

Rect Moved(Rect area, Vec2 shift) { return {area.x + shift.x, area.y + shift.y, area.width, area.height}; }

// Recorded letters may land a pixel apart from fresh ones where a place lies just between two pixels.
bool AlikeEnough(const DrawList::Quad& kept, const DrawList::Quad& fresh) {
  if (kept.brush.sprite != fresh.brush.sprite || kept.brush.shade != fresh.brush.shade ||
      kept.brush.blend != fresh.brush.blend) {
    return false;
  }
  for (size_t i = 0; i < kept.corners.size(); ++i) {
    const Vertex &a = kept.corners[i], &b = fresh.corners[i];
    if (glm::any(glm::greaterThan(glm::abs(a.position - b.position), Vec2(1))) || a.uv != b.uv || a.color != b.color) {
      return false;
    }
  }
  return true;
}

// A quad that shows the whole of its picture at the picture's own size on whole pixels, or a patch of plain colour.
struct Patch {
  glm::ivec2 Low{0}, High{0};  // y up
  // The picture's pixels at its own size, as its sprite keeps them; none for plain colour.
  const Bitmap* Picture = nullptr;
  Pixel Tint;
};

std::optional<Patch> PatchOf(const DrawList::Quad& quad) {
  const auto& corners = quad.corners;
  if (quad.brush.shade != Shade::Normal || quad.brush.blend != Blend::Alpha) return std::nullopt;
  const Vec2 low = corners[3].position, high = corners[1].position;
  if (corners[0].position != Vec2(low.x, high.y) || corners[2].position != Vec2(high.x, low.y)) return std::nullopt;
  if (glm::fract(low) != Vec2(0) || glm::fract(high) != Vec2(0) || !glm::all(glm::lessThan(low, high))) {
    return std::nullopt;
  }
  if (std::ranges::any_of(corners, [&](const Vertex& corner) { return corner.color != corners[0].color; })) {
    return std::nullopt;
  }
  Patch patch{.Low = glm::ivec2(low), .High = glm::ivec2(high), .Tint = corners[0].color};
  if (!quad.brush.sprite) return patch;
  if (corners[0].uv != Vec2(0, 1) || corners[1].uv != Vec2(1, 1) || corners[2].uv != Vec2(1, 0) ||
      corners[3].uv != Vec2(0, 0)) {
    return std::nullopt;
  }
  // A damaged picture is named where it is drawn; here it only means that the drawing stays as it is.
  try {
    const Bitmap& pixels = quad.brush.sprite->PixelsAtOwnSize();
    if (!pixels.pixels.empty()) patch.Picture = &pixels;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const Bitmap* picture = patch.Picture;
  if (!picture || glm::ivec2(picture->width, picture->height) != patch.High - patch.Low) return std::nullopt;
  return patch;
}

// A channel from 0 to 255 to the nearest byte, halves up, as std::lround would but without its call.
uint8_t Rounded(float channel) { return static_cast<uint8_t>(static_cast<double>(channel) + 0.5); }

// Straight colours, as the device blends them: the second over the first. Most of a plate's pixels are clear or
// solid, and give at once what the sums below would.
Pixel Over(Pixel under, Pixel over) {
  if (over.a == 255 || under.a == 0) return over.a == 0 ? Pixel{} : over;
  if (over.a == 0) return under;
  const float a = over.a / 255.f, b = under.a / 255.f * (1 - a), alpha = a + b;
  if (alpha <= 0) return {};
  const auto mix = [&](uint8_t top, uint8_t bottom) { return Rounded((top * a + bottom * b) / alpha); };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), Rounded(alpha * 255)};
}

Pixel Tinted(Pixel pixel, Pixel tint) {
  if (tint == Pixel{255, 255, 255, 255}) return pixel;
  const auto times = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {times(pixel.r, tint.r), times(pixel.g, tint.g), times(pixel.b, tint.b), times(pixel.a, tint.a)};
}

// Draws the patch over the picture whose pixels lie from `target` on, in rows `stride` pixels long. A clear pixel
// changes nothing under it (Over keeps every clear pixel of the picture at zero), and most of a letter's are clear.
void Lay(const Patch& patch, Pixel* target, int stride) {
  const Pixel tint = patch.Tint;
  if (tint.a == 0) return;
  const glm::ivec2 extent = patch.High - patch.Low;
  const bool untinted = tint == Pixel{255, 255, 255, 255};
  const Bitmap* picture = patch.Picture;
  for (int y = 0; y < extent.y; ++y, target += stride) {
    if (!picture) {
      if (tint.a == 255) {
        std::fill_n(target, extent.x, tint);
      } else {
        for (int x = 0; x < extent.x; ++x) target[x] = Over(target[x], tint);
      }
      continue;
    }
    const Pixel* source = picture->pixels.data() + static_cast<ptrdiff_t>(y) * extent.x;
    for (int x = 0; x < extent.x; ++x) {
      if (source[x].a == 0) continue;
      const Pixel over = untinted ? source[x] : Tinted(source[x], tint);
      if (over.a == 0) continue;
      // What Over gives at once for a solid pixel or one over nothing, without its call.
      Pixel& under = target[x];
      under = over.a == 255 || under.a == 0 ? over : Over(under, over);
    }
  }
}

// How far `now` lies from `before`, when it is the same drawing moved.
std::optional<Vec2> MoveBetween(std::span<const DrawList::Quad> before, std::span<const DrawList::Quad> now) {
  if (before.empty() || before.size() != now.size()) return std::nullopt;
  const Vec2 shift = now[0].corners[0].position - before[0].corners[0].position;
  const auto same = [&](const DrawList::Quad& a, const DrawList::Quad& b) {
    const DrawList::Quad moved = Moved(a, shift);
    return moved.brush.sprite == b.brush.sprite && moved.brush.shade == b.brush.shade &&
           moved.brush.blend == b.brush.blend &&
           std::ranges::equal(moved.corners, b.corners, [](const Vertex& x, const Vertex& y) {
             return x.position == y.position && x.uv == y.uv && x.color == y.color;
           });
  };
  return std::ranges::equal(before, now, same) ? std::optional(shift) : std::nullopt;
}

// The quads drawn one over the other into one picture, when each of them can be drawn so by hand and the picture fits
// the atlas, and the area that it covers: a name plate becomes a single quad.
std::optional<Rect> Flattened(std::span<const DrawList::Quad> quads, SpritePtr& picture) {
  if (quads.size() < 2) return std::nullopt;
  std::vector<Patch> patches;
  glm::ivec2 low(std::numeric_limits<int>::max()), high(std::numeric_limits<int>::min());
  for (const DrawList::Quad& quad : quads) {
    std::optional<Patch> patch = PatchOf(quad);
    if (!patch) return std::nullopt;
    low = glm::min(low, patch->Low);
    high = glm::max(high, patch->High);
    patches.push_back(std::move(*patch));
  }
  const glm::ivec2 size = high - low;
  if (glm::any(glm::greaterThan(size, glm::ivec2(Atlas::kLargestShared)))) return std::nullopt;
  Bitmap flat(size.x, size.y);
  for (const Patch& patch : patches) {
    // Rows go from the top.
    const int top = high.y - patch.High.y, left = patch.Low.x - low.x;
    Lay(patch, flat.pixels.data() + static_cast<ptrdiff_t>(top) * size.x + left, size.x);
  }
  picture = Sprite::FromBitmap(std::move(flat));
  return Rect{static_cast<float>(low.x), static_cast<float>(low.y), static_cast<float>(size.x),
              static_cast<float>(size.y)};
}

// A quad that shows the whole of a picture over the area; which picture, the place in the atlas that it is drawn from
// says.
DrawList::Quad PictureQuad(const Rect& area) {
  const Vec2 a = area.Min(), b = area.Max();
  const Pixel white{255, 255, 255, 255};
  return {{}, {{{{a.x, b.y}, {0, 1}, white}, {b, {1, 1}, white}, {{b.x, a.y}, {1, 0}, white}, {a, {0, 0}, white}}}};
}

// Larger glyphs are stored at this size and stretched.
constexpr float kLargestGlyph = 256;
// Above this size the place between two pixels no longer shows.
constexpr float kLargestPhasedGlyph = 36;

// The library's floor and lround are calls on the baseline processor, and each letter needs several. These give the
// same results for every number that a screen position or a glyph size can be.
float FloorOf(float x) {
  if (!(std::abs(x) < 8'388'608.f)) return std::floor(x);
  const auto truncated = static_cast<float>(static_cast<int32_t>(x));
  return truncated > x ? truncated - 1 : truncated;
}

long RoundOf(float x) {
  if (!(std::abs(x) < 1e9f)) return TruncateToInt<long>(std::round(x));
  const double away = x < 0 ? static_cast<double>(x) - 0.5 : static_cast<double>(x) + 0.5;
  return static_cast<long>(away);
}

template <class Corner>
std::vector<Corner> Cut(const std::vector<Corner>& polygon, const Painter::HalfPlane& plane) {
  std::vector<Corner> kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Corner& from = polygon[i];
    const Corner& to = polygon[(i + 1) % polygon.size()];
    const float fromExcess = glm::dot(plane.Normal, from.Position) - plane.Limit;
    const float toExcess = glm::dot(plane.Normal, to.Position) - plane.Limit;
    if (fromExcess <= 0) kept.push_back(from);
    if (fromExcess * toExcess < 0) {
      const float t = fromExcess / (fromExcess - toExcess);
      kept.push_back({from.Position + (to.Position - from.Position) * t, from.Uv + (to.Uv - from.Uv) * t});
    }
  }
  return kept;
}

}  // namespace

Painter::Painter(DrawList& list, ShapeCache& shapes)
    : _List(list), _Shapes(shapes), _Scale(Canvas::Scale()), _ScreenHeight(Screen::Size().y) {}

Painter::~Painter() {
  Flush();
  if (_Clip) _List.PopClip();
}

void Painter::CheckKeptDrawings(bool check) { checkKeptDrawings = check; }

void Painter::Flush() {
  // A graphic drawn again from what it kept leaves nothing here.
  if (_Pending.empty()) {
    _RecordedFrom = 0;
    return;
  }
  if (_Recording) _Recording->_Quads.insert(_Recording->_Quads.end(), _Pending.begin() + _RecordedFrom, _Pending.end());
  if (_Keeping) KeptQuads().insert(KeptQuads().end(), _Pending.begin(), _Pending.end());
  _RecordedFrom = 0;
  _List.AddQuads(_Pending);
  _Pending.clear();
}

void Painter::Begin(const DrawState& state) {
  _Recording = nullptr;
  Flush();
  _State = state;
  _Mask.reset();
  _PixelExact = state.ToPixels[0] == Vec2(_Scale, 0) && state.ToPixels[1] == Vec2(0, _Scale);
  // A kept drawing is drawn under one clip.
  if (_Keeping && state.Clip != _KeptClip) GiveUpKeeping();
  if (_Clip != state.Clip) ChangeClip(state.Clip);
}

void Painter::ChangeClip(const Rect& clip) {
  if (std::exchange(_Clip, clip)) _List.PopClip();
  const Vec2 low = glm::round(clip.Min()), high = glm::round(clip.Max());
  _List.PushClip({low.x, _ScreenHeight - high.y, high.x - low.x, high.y - low.y});
}

void Painter::SetMask(std::vector<Region> regions) {
  _Mask = std::move(regions);
  if (_Recording) std::exchange(_Recording, nullptr)->Clear();
}

// How far a paint in state `now` lies from one in this state, when the two differ by whole pixels alone. Vertices are
// put on whole pixels and letters chosen by the place between two pixels, so such a move changes nothing but the place.
std::optional<Vec2> PaintRecording::State::WholePixelsTo(const State& now) const {
  const Vec2 shift = now.Origin - Origin, whole = glm::round(shift);
  if (!Look || now.Look != Look || glm::any(glm::greaterThan(glm::abs(shift - whole), Vec2(kSlack)))) {
    return std::nullopt;
  }
  return whole;
}

PaintRecording::Look Painter::LookIn(const DrawState& state) const {
  return {{state.ToPixels[0], state.ToPixels[1]}, state.Tint, state.Grey, _Scale, _ScreenHeight, _Shapes.Generation()};
}

// A crowd's plates share a look or two, and a fading one makes a new look each frame; so the looks met lately are
// remembered, the latest first, as many as a screen shows at once. Numbers are never given again, so a recording with
// a forgotten look's number only paints afresh.
uint64_t Painter::NumberOf(const Recording::Look& look) {
  struct Numbered {
    Recording::Look Look;
    uint64_t Number = 0;  // none
  };
  static std::array<Numbered, 64> lately;
  static uint64_t last = 0;
  // Plates drawn one after another mostly share the latest.
  if (lately.front().Number && lately.front().Look == look) return lately.front().Number;
  const auto known = std::ranges::find_if(lately, [&](const Numbered& n) { return n.Number && n.Look == look; });
  if (known != lately.end()) {
    std::rotate(lately.begin(), known, known + 1);
  } else {
    std::rotate(lately.begin(), lately.end() - 1, lately.end());
    lately.front() = {look, ++last};
  }
  return lately.front().Number;
}

PaintRecording::State Painter::StateNow() const { return {_State.ToPixels[2], NumberOf(LookIn(_State))}; }

void Painter::Restate(Recording& recording) const {
  recording._Look = LookIn(_State);
  recording._State = {_State.ToPixels[2], NumberOf(recording._Look)};
}

// How far this paint lies from the recording's, when only by whole pixels. Otherwise the recording starts again from
// this paint's state.
std::optional<Vec2> Painter::ShiftSince(Recording& recording) const {
  const std::optional<Vec2> shift = recording._State.WholePixelsTo(StateNow());
  if (shift) return shift;
  recording.Clear();
  Restate(recording);
  return std::nullopt;
}

bool Painter::Repeat(Recording& recording) {
  if (_Mask) {
    recording.Clear();
    return false;
  }
  const std::optional<Vec2> shift = ShiftSince(recording);
  if (!shift) return false;
  if (recording._Valid) {
    Flush();
    // The quads hold y up.
    const Vec2 moved(shift->x, -shift->y);
    _List.AddQuads(recording._Quads, moved);
    if (_Keeping) {
      for (const DrawList::Quad& quad : recording._Quads) KeptQuads().push_back(Moved(quad, moved));
    }
    return true;
  }
  // The state has held, up to whole pixels, for two paints: this one is kept.
  Restate(recording);
  recording._Quads.clear();
  recording._Cleared = false;
  _Recording = &recording;
  _RecordedFrom = _Pending.size();
  return false;
}

void Painter::StopRecording() {
  if (!_Recording) return;
  Flush();
  Recording& recording = *std::exchange(_Recording, nullptr);
  recording._Valid = !recording._Cleared;
}

// A crowd's plates are each drawn again every frame, mostly as they were kept: that is found from the head of the
// recording alone, without the painter taking on the whole state that a graphic paints in.
std::optional<Vec2> Painter::ShiftAsKept(const Recording& kept, const DrawState& state) const {
  if (_Keeping || kept._Refused || !kept._Valid || ChecksKeptDrawings()) return std::nullopt;
  return kept._State.WholePixelsTo({state.ToPixels[2], NumberOf(LookIn(state))});
}

bool Painter::RepeatKept(Recording& kept, const DrawState& state) {
  std::optional<Vec2> shift = ShiftAsKept(kept, state);
  if (shift) {
    _Recording = nullptr;
    Flush();
    if (_Clip != state.Clip) ChangeClip(state.Clip);
  } else {
    Begin(state);
    // What is inside a kept drawing is kept with it.
    if (_Keeping || kept._Refused) return false;
    shift = ShiftSince(kept);
    if (!shift) return false;
  }
  if (kept._Valid && !ChecksKeptDrawings()) {
    // One that changes every few frames is not worth a picture each time. A crowd's name plates, made together, would
    // all be pictured in one frame: past the frame's few pictures the rest wait for the next.
    constexpr int kReplaysBeforeAPicture = 8;
    if (!kept._HasFlat && kept._Replays < kReplaysBeforeAPicture && ++kept._Replays == kReplaysBeforeAPicture) {
      if (_PicturesLeft > 0) {
        --_PicturesLeft;
        Flatten(kept);
      } else {
        --kept._Replays;
      }
    }
    const Vec2 moved(shift->x, -shift->y);
    if (!kept._HasFlat) {
      _List.AddQuads(kept._Quads, moved);
      return true;
    }
    // A crowd's pictures need not be visited to find where they lie.
    if (kept._PlacedIn != _List.AtlasGeneration()) {
      const TextureRegion& placed = _List.Place(*kept._Picture);
      kept._PlacedOn = placed.texture;
      kept._PlacedUv = placed.uv;
      kept._PlacedIn = _List.AtlasGeneration();
    }
    _List.AddPlacedQuad(kept._PlacedOn, kept._PlacedUv, PictureQuad(kept._Flat), moved);
    return true;
  }
  if (kept._Valid) {
    _CheckShift = Vec2(shift->x, -shift->y);
    _Fresh.clear();
  } else {
    Restate(kept);
    kept._Quads.clear();
    kept._Cleared = false;
    kept._Keeping = NextKeeping();
  }
  _Keeping = &kept;
  _KeptClip = state.Clip;
  return false;
}

bool Painter::MayPaintNew(const Recording& kept) {
  // What is inside a kept drawing is drawn with it.
  if (kept._State.Look || _Keeping) return true;
  if (_NewKeptLeft <= 0) return false;
  --_NewKeptLeft;
  return true;
}

void Painter::Flatten(Recording& kept) {
  const std::optional<Rect> flat = Flattened(kept._Quads, kept._Picture);
  if (!flat) return;
  kept._Flat = *flat;
  kept._HasFlat = true;
  kept._PlacedIn = 0;
  kept._PictureArea = *flat;
  kept._Pictured = kept._Quads;
  // What it shows must outlive the picture, or another sprite at the same address could pass for it.
  kept._PicturedSprites.clear();
  for (const DrawList::Quad& quad : kept._Quads) {
    if (!quad.brush.sprite) continue;
    SpritePtr sprite = quad.brush.sprite->weak_from_this().lock();
    if (!sprite) return kept._Pictured.clear();
    kept._PicturedSprites.push_back(std::move(sprite));
  }
  // The letters that it shows are only known to be the same in the same generation of shapes.
  kept._PicturedShapes = kept._Look.Shapes;
}

void Painter::StopKeeping(Recording& kept) {
  if (_Keeping != &kept) return;
  Flush();
  // A change announced on the way leaves it out of date: it is drawn afresh next time.
  if (!kept._Cleared && _CheckShift) CompareWithKept();
  if (!kept._Cleared && !_CheckShift) {
    kept._Valid = true;
    kept.FlatAsBefore();
  }
  _CheckShift.reset();
  _Keeping = nullptr;
}

std::vector<DrawList::Quad>& Painter::KeptQuads() { return _CheckShift ? _Fresh : _Keeping->_Quads; }

KeptShare Painter::KeptSoFar() const {
  if (!_Keeping) return {};
  const size_t count = (_CheckShift ? _Fresh : _Keeping->_Quads).size() + _Pending.size();
  return {_Keeping->_Keeping, static_cast<uint32_t>(count), static_cast<uint32_t>(count)};
}

bool PaintRecording::Slide(const KeptShare& share, Vec2 offset) {
  if (!_Valid || share.Keeping != _Keeping || share.End > _Quads.size()) return false;
  const Vec2 pixels = _Look.Linear[0] * offset.x + _Look.Linear[1] * offset.y, whole = glm::round(pixels);
  if (glm::any(glm::greaterThan(glm::abs(pixels - whole), Vec2(kSlack)))) return false;
  if (share.Begin == share.End) return true;
  // When all of it slides, it is as if it had been painted that much further the other way: its quads, which are
  // drawn moved by how far it lies from there, need not be touched.
  if (share.Begin == 0 && share.End == _Quads.size()) {
    _State.Origin -= whole;
    return true;
  }
  // The quads hold y up.
  for (uint32_t i = share.Begin; i < share.End; ++i) _Quads[i] = Moved(_Quads[i], {whole.x, -whole.y});
  _HasFlat = false;
  _Replays = 0;
  // Parts often slide together, and then show the picture again.
  FlatAsBefore();
  return true;
}

// The same as last time a little higher or lower is drawn as the same picture at once.
void PaintRecording::FlatAsBefore() {
  const std::optional<Vec2> shift = _PicturedShapes == _Look.Shapes ? MoveBetween(_Pictured, _Quads) : std::nullopt;
  if (!shift) return;
  _Flat = Moved(_PictureArea, *shift);
  _HasFlat = true;
}

void Painter::GiveUpKeeping() {
  if (!_Keeping) return;
  Flush();
  if (_CheckShift && !_Keeping->_Cleared) {
    LogError("A kept drawing is now drawn in a way that cannot be kept: a change inside it was not announced");
  }
  _Keeping->Clear();
  _Keeping->_Refused = true;
  _Keeping = nullptr;
  _CheckShift.reset();
}

void Painter::CompareWithKept() {
  const std::vector<DrawList::Quad>& kept = _Keeping->_Quads;
  const auto alike = [&](const DrawList::Quad& old, const DrawList::Quad& now) {
    return AlikeEnough(Moved(old, *_CheckShift), now);
  };
  if (kept.size() == _Fresh.size() && std::ranges::equal(kept, _Fresh, alike)) return;
  LogError("A kept drawing of {} quads no longer matches the {} drawn afresh: a change inside it was not announced",
           kept.size(), _Fresh.size());
  _Keeping->Clear();
}

Vec2 Painter::Snap(Vec2 point) const {
  if (!_PixelExact) return point;
  const Vec2 at = _State.ToPixels[2] + point * _Scale + 0.5f;
  return (Vec2(FloorOf(at.x), FloorOf(at.y)) - _State.ToPixels[2]) / _Scale;
}

Vertex Painter::Corner::ToVertex(const Painter& painter, Pixel pixel) const {
  const Affine& toPixels = painter._State.ToPixels;
  Vec2 at = toPixels[2] + toPixels[0] * Position.x + toPixels[1] * Position.y;
  if (painter._PixelExact) at = {FloorOf(at.x + 0.5f), FloorOf(at.y + 0.5f)};
  return Vertex{{at.x, painter._ScreenHeight - at.y}, {Uv.x, 1 - Uv.y}, pixel};
}

Pixel Painter::PixelOf(Color color) const {
  if (_State.Grey) color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  return Pixel::From(color * _State.Tint);
}

void Painter::EmitQuad(const Sprite* sprite, const std::array<Corner, 4>& quad, Color color) {
  const Pixel pixel = PixelOf(color);
  _Pending.push_back({{sprite, _State.Grey ? Shade::Grey : Shade::Normal},
                      {quad[0].ToVertex(*this, pixel), quad[1].ToVertex(*this, pixel), quad[2].ToVertex(*this, pixel),
                       quad[3].ToVertex(*this, pixel)}});
}

void Painter::Emit(const Sprite* sprite, std::span<const Corner> polygon, Color color) {
  if (polygon.size() < 3) return;
  if (polygon.size() == 4) return EmitQuad(sprite, {polygon[0], polygon[1], polygon[2], polygon[3]}, color);
  // Only a mask cuts other shapes, and a mask ends the recording.
  GiveUpKeeping();
  Flush();
  const Pixel pixel = PixelOf(color);
  const Brush brush{sprite, _State.Grey ? Shade::Grey : Shade::Normal};
  for (size_t i = 2; i < polygon.size(); ++i) {
    _List.AddTriangles(brush,
                       std::array{polygon[0].ToVertex(*this, pixel), polygon[i - 1].ToVertex(*this, pixel),
                                  polygon[i].ToVertex(*this, pixel)},
                       std::array{0, 1, 2});
  }
}

void Painter::DrawSprite(const Sprite* sprite, const Rect& area, Color color, const Rect& uv) {
  if (area.Empty()) return;
  const Vec2 low = area.Min(), high = area.Max(), uvLow = uv.Min(), uvHigh = uv.Max();
  const std::array<Corner, 4> quad{
      {{low, uvLow}, {{high.x, low.y}, {uvHigh.x, uvLow.y}}, {high, uvHigh}, {{low.x, high.y}, {uvLow.x, uvHigh.y}}}};
  if (!_Mask) return EmitQuad(sprite, quad, color);
  for (const Region& region : *_Mask) {
    std::vector<Corner> polygon(quad.begin(), quad.end());
    for (const HalfPlane& plane : region) polygon = Cut(polygon, plane);
    Emit(sprite, polygon, color);
  }
}

void Painter::DrawTexture(Texture& texture, const Rect& area, Color color) {
  if (area.Empty()) return;
  GiveUpKeeping();
  Flush();
  const Vec2 low = area.Min(), high = area.Max();
  const Pixel pixel = PixelOf(color);
  const std::array<Corner, 4> corners{
      {{low, {0, 0}}, {{high.x, low.y}, {1, 0}}, {high, {1, 1}}, {{low.x, high.y}, {0, 1}}}};
  DrawList::Quad quad{.brush = {}, .corners = {}};
  for (size_t i = 0; i < corners.size(); ++i) quad.corners[i] = corners[i].ToVertex(*this, pixel);
  _List.AddPlacedQuad(&texture, {0, 0, 1, 1}, quad, Vec2(0));
}

void Painter::DrawNine(const Sprite& sprite, const Rect& area, const Insets& onScreen, const Insets& inSprite,
                       Color color) {
  const Vec2 size = sprite.Size();
  const std::array xs{area.x, area.x + onScreen.Left, area.Max().x - onScreen.Right, area.Max().x};
  const std::array ys{area.y, area.y + onScreen.Top, area.Max().y - onScreen.Bottom, area.Max().y};
  const std::array us{0.0f, inSprite.Left / size.x, 1 - inSprite.Right / size.x, 1.0f};
  const std::array vs{0.0f, inSprite.Top / size.y, 1 - inSprite.Bottom / size.y, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      DrawSprite(&sprite, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, color,
                 {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
    }
  }
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& area, const Insets& border, Color color) {
  // Borders that would overlap shrink together.
  const Vec2 room = area.Size() / glm::max(border.Total(), 1.0f);
  const float zoom = std::min({room.x, room.y, 1.0f});
  DrawNine(sprite, area, {border.Top * zoom, border.Right * zoom, border.Bottom * zoom, border.Left * zoom}, border,
           color);
}

void Painter::DrawLook(const Look& look, Vec2 size, Color color) {
  const Vec2 low = Snap({0, 0}), high = Snap(size);
  if (!(high.x > low.x && high.y > low.y)) return;
  if (look.IsPlain()) return DrawSprite(nullptr, {low.x, low.y, high.x - low.x, high.y - low.y}, look.From * color);

  const LookPlan plan(look, glm::round((high - low) * _Scale), _Scale);
  const auto fixed = [&](int axis) {
    return plan.Cap[axis] > 0 ? static_cast<float>(plan.Cap[axis] + plan.Margin) : 0;
  };
  const Vec2 stored(fixed(0), fixed(1));
  const Vec2 shown = stored / plan.Scale;
  const float margin = plan.Margin / plan.Scale;
  DrawNine(_Shapes.Get(look, plan),
           {low.x - margin, low.y - margin, high.x - low.x + 2 * margin, high.y - low.y + 2 * margin},
           {shown.y, shown.x, shown.y, shown.x}, {stored.y, stored.x, stored.y, stored.x}, color);
}

namespace {

// The glyph's shape at so many pixels, at the pen's first place between two pixels.
GlyphShape GlyphShapeOf(Typeface face, char32_t code, float pixels, bool outline) {
  GlyphShape shape{face, code, static_cast<int>(RoundOf(pixels * kGlyphPhases))};
  if (outline) shape.Outline = std::max(static_cast<int>(RoundOf(pixels / 16)), 1);
  return shape;
}

bool IsPhased(Typeface face, float pixels) { return face != Typeface::Icons && pixels <= kLargestPhasedGlyph; }

}  // namespace

void Painter::WarmGlyphs(ShapeCache& shapes, Typeface face, std::u32string_view codes, float size, bool outline) {
  for (const GlyphShape& shape : GlyphShapes(face, codes, size, outline)) shapes.Get(shape);
}

std::vector<GlyphShape> Painter::GlyphShapes(Typeface face, std::u32string_view codes, float size, bool outline) {
  std::vector<GlyphShape> shapes;
  if (!(size > 0)) return shapes;
  const float pixels = std::min(size * Canvas::Scale(), kLargestGlyph);
  const int phases = IsPhased(face, pixels) ? kGlyphPhases : 1;
  for (const bool swollen : {false, true}) {
    if (swollen && !outline) break;
    for (const char32_t code : codes) {
      GlyphShape shape = GlyphShapeOf(face, code, pixels, swollen);
      for (shape.Phase = 0; shape.Phase < phases; ++shape.Phase) shapes.push_back(shape);
    }
  }
  return shapes;
}

void Painter::DrawGlyph(Typeface face, char32_t code, float size, Vec2 pen, Color color, bool outline) {
  if (!(size > 0)) return;
  const float pixels = std::min(size * _Scale, kLargestGlyph);
  GlyphShape shape = GlyphShapeOf(face, code, pixels, outline);
  if (_PixelExact && IsPhased(face, pixels)) {
    const float x = _State.ToPixels[2].x + pen.x * _Scale;
    const float past = x - FloorOf(x);
    shape.Phase = std::min(TruncateToInt(past * kGlyphPhases), kGlyphPhases - 1);
    pen.x -= past / _Scale;
  }
  const ShapeCache::Glyph& glyph = _Shapes.Get(shape);
  if (!glyph.Picture) return;
  const float unitsPerPixel = size / pixels;
  const Vec2 corner = Snap(pen) + glyph.Corner * unitsPerPixel;
  const Vec2 extent = glyph.Picture->Size() * unitsPerPixel;
  DrawSprite(glyph.Picture.get(), {corner.x, corner.y, extent.x, extent.y}, color);
}

}  // namespace farland
