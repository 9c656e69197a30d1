#include "engine/render/ground_renderer.h"

#include <algorithm>
#include <limits>

#include "engine/scene/layout.h"

namespace farland {
namespace {

// Cells, around the middle of the view. It only matters to a camera that sees the horizon.
constexpr float kFarthest = 96;
constexpr glm::ivec2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Cells kept beyond the view on each side, so that a camera that drifts a little keeps its corners.
constexpr int kCornerSlack = 6;

// Light and shade that wander over several cells and hide the picture's repetition.
float Mottle(glm::ivec2 cell) {
  const Vec2 at(cell);
  return 0.94f + 0.03f * (std::sin(at.x * 0.61f + at.y * 0.23f) + std::sin(at.y * 0.83f - at.x * 0.37f));
}

Vec2 GroundUnder(const View& view, Vec2 pixel, Vec3 origin) {
  const Ray ray = view.RayThrough(pixel);
  const Vec3 point = ray.At((origin.y - ray.origin.y) / std::min(ray.direction.y, -0.01f)) - origin;
  return {point.x, point.z};
}

}  // namespace

FARLAND_COMPONENT(GroundRenderer);

float GroundRenderer::Reach() const { return _Rows.empty() ? -1 : std::numeric_limits<float>::infinity(); }

uint8_t GroundRenderer::KindAt(glm::ivec2 cell) const {
  const std::vector<uint8_t>& row = _Rows[std::clamp<int>(cell.y, 0, _Rows.size() - 1)];
  return row[std::clamp<int>(cell.x, 0, row.size() - 1)];
}

std::pair<glm::ivec2, glm::ivec2> GroundRenderer::VisibleCells(const View& view) const {
  const auto cellUnder = [&](Vec2 pixel) { return GroundUnder(view, pixel, Object().Position()) / _CellSize; };
  const Vec2 middle = cellUnder(view.area.Center());
  if (!(glm::length(middle) < 1e6f)) return {};
  Vec2 low = middle, high = middle;
  for (const glm::ivec2& corner : kCorners) {
    const Vec2 cell = cellUnder(view.area.Min() + view.area.Size() * Vec2(corner));
    low = glm::min(low, cell);
    high = glm::max(high, cell);
  }
  return {glm::floor(glm::max(low, middle - kFarthest)) - 1.f, glm::ceil(glm::min(high, middle + kFarthest))};
}

void GroundRenderer::Draw(DrawList& list, const View& view, const Color& tint) const {
  static constexpr int kFan[] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
  const auto [low, high] = VisibleCells(view);
  if (!(low.x < high.x && low.y < high.y)) return;
  const Color color = Tinted(tint);
  if (!KeepsFans(view, low, high, color)) LayFans(view, low, high, color);

  const Vec2 shift = view.Project(Object().Position()) - _FansView->Project(Object().Position());
  const float reach = _CellSize * 0.71f * view.zoom;
  const Rect& area = view.area;
  // Each kind's picture is looked up as its first fan of the frame is drawn.
  _Placed.assign(_Terrains.size(), std::nullopt);
  std::array<Vertex, 5> corners;
  for (const Fan& fan : _Fans) {
    // A perspective view's fans are those it saw; an orthographic one's, all around it, and it culls them as it goes.
    if (!view.perspective) {
      const Vec2 middle = fan.middle + shift;
      if (!(middle.x + reach >= area.x && middle.x - reach <= area.x + area.width && middle.y + reach >= area.y &&
            middle.y - reach <= area.y + area.height)) {
        continue;
      }
    }
    const Brush brush = BrushFor(_Terrains[fan.kind].sprite);
    if (!brush.sprite) {
      // Plain colour takes the white of the page drawn last, which may change from one fan to the next.
      corners = fan.corners;
      for (Vertex& corner : corners) corner.position += shift;
      list.AddTriangles(brush, corners, kFan);
      continue;
    }
    std::optional<TextureRegion>& placed = _Placed[fan.kind];
    if (!placed) placed = list.Place(*brush.sprite, brush.shade);
    list.AddPlacedTriangles(*placed, brush.blend, fan.corners, kFan, shift);
  }
}

bool GroundRenderer::KeepsFans(const View& view, glm::ivec2 low, glm::ivec2 high, const Color& tint) const {
  if (!_FansView || !(tint == _FansTint) || Object().Position() != _FansOrigin) return false;
  const View& laid = *_FansView;
  if (view.right != laid.right || view.up != laid.up || view.forward != laid.forward || !(view.area == laid.area) ||
      view.center != laid.center || view.zoom != laid.zoom || view.perspective != laid.perspective) {
    return false;
  }
  if (view.perspective) return view.position == laid.position;
  return glm::all(glm::greaterThanEqual(low, _FansLow)) && glm::all(glm::lessThanEqual(high, _FansHigh));
}

void GroundRenderer::LayFans(const View& view, glm::ivec2 low, glm::ivec2 high, const Color& tint) const {
  // Cells beyond an orthographic view on each side, so that a camera that follows a walk lays them afresh now and
  // then rather than every frame.
  constexpr int kFanSlack = 3;
  if (!view.perspective) {
    low -= kFanSlack;
    high += kFanSlack;
  }
  KeepCorners(low, high);
  _Fans.clear();
  _FansView = view;
  _FansOrigin = Object().Position();
  _FansTint = tint;
  _FansLow = low;
  _FansHigh = high;
  for (int z = low.y; z < high.y; ++z) {
    for (int x = low.x; x < high.x; ++x) LayPatch(view, {x, z}, tint);
  }
}

void GroundRenderer::KeepCorners(glm::ivec2 low, glm::ivec2 high) const {
  // The patches from low to high - 1 reach the corners from low to high.
  const glm::ivec2 end = _CornersLow + _CornersSize;
  if (glm::all(glm::greaterThanEqual(low, _CornersLow)) && glm::all(glm::lessThan(high, end))) return;
  _CornersLow = low - kCornerSlack;
  _CornersSize = high - low + 1 + 2 * kCornerSlack;
  _Corners.assign(static_cast<size_t>(_CornersSize.x) * _CornersSize.y, {});
}

const GroundRenderer::Corner& GroundRenderer::CornerAt(glm::ivec2 cell) const {
  const glm::ivec2 at = cell - _CornersLow;
  Corner& corner = _Corners[static_cast<size_t>(at.y) * _CornersSize.x + at.x];
  if (corner.light < 0) corner = {Mottle(cell), KindAt(cell)};
  return corner;
}

// A patch joins the middles of four cells: a fan around its own middle, once for each kind among them.
void GroundRenderer::LayPatch(const View& view, glm::ivec2 cell, const Color& tint) const {
  const Vec3 middle = Object().Position() + Vec3(cell.x + 1, 0, cell.y + 1) * _CellSize;
  if (view.perspective && !view.Sees(middle, _CellSize * 0.71f)) return;

  std::array<Vertex, 5> fan;
  std::array<uint8_t, 4> kinds;
  std::array<float, 4> light;
  const Vec2 onScreen = view.Project(middle);
  // Exactly in line with the corners, SDL's software renderer takes two of the triangles for an upright rectangle.
  fan[4].position = onScreen + 0.01f;
  for (size_t i = 0; i < 4; ++i) {
    fan[i].position = view.Project(middle + Vec3(kCorners[i].x - 0.5f, 0, kCorners[i].y - 0.5f) * _CellSize);
    const Corner& corner = CornerAt(cell + kCorners[i]);
    kinds[i] = corner.kind;
    light[i] = corner.light;
  }

  const auto [lowest, highest] = std::ranges::minmax(kinds);
  for (int kind = lowest; kind <= highest; ++kind) {
    if (std::ranges::find(kinds, kind) == kinds.end()) continue;
    const Terrain& terrain = _Terrains[kind];
    const Vec2 tile((cell % terrain.span + terrain.span) % terrain.span);
    const auto paint = [&](Vertex& vertex, Vec2 corner, float brightness, float alpha) {
      vertex.uv = (tile + corner) / static_cast<float>(terrain.span);
      vertex.color = Pixel::From(terrain.color * tint * Color{brightness, brightness, brightness, alpha});
    };
    float cover = 0;
    for (size_t i = 0; i < 4; ++i) {
      paint(fan[i], kCorners[i], light[i], kinds[i] >= kind ? 1 : 0);
      cover += kinds[i] >= kind ? 0.25f : 0;
    }
    // Pushing the middle toward all or nothing rounds the corners off.
    paint(fan[4], Vec2(0.5f), (light[0] + light[1] + light[2] + light[3]) / 4, 2 * cover - 0.5f);
    _Fans.push_back({onScreen, static_cast<uint8_t>(kind), fan});
  }
}

void GroundRenderer::Configure(LayoutReader& reader) {
  Renderer::Configure(reader);
  reader.Read("cell", _CellSize);
  _Corners.clear();
  _CornersSize = {0, 0};
  _FansView.reset();
  if (!(_CellSize > 0)) reader.Fail("needs a cell size above 0");

  std::string keys;
  for (LayoutReader& record : reader.Records("Terrain")) {
    const std::string key = record.Require("key");
    if (key.size() != 1) record.Fail("needs a key of one character");
    keys += key;
    _Terrains.push_back({ReadSprite(record), record.Get("color", kWhite), std::max(record.Get("span", 1), 1)});
  }
  for (LayoutReader& record : reader.Records("Cells")) {
    std::vector<uint8_t>& row = _Rows.emplace_back();
    for (const char key : record.Require("row")) {
      if (keys.find(key) == std::string::npos) record.Fail(std::string("uses the unknown terrain '") + key + "'");
      row.push_back(static_cast<uint8_t>(keys.find(key)));
    }
    if (row.empty()) record.Fail("is empty");
  }
  std::ranges::reverse(_Rows);
}

}  // namespace farland
