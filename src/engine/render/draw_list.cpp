#include "engine/render/draw_list.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/atlas.h"

namespace farland {

namespace {

// Whether the brush's picture is drawn as it comes: placed already, or free to wait. The quads ask it by the thousand,
// so it stays out of the call that weighs a new picture against the frame's allowance (DrawList::RegionOf).
bool Settled(const Brush& brush, uint32_t generation) {
  return brush.mayWait || brush.sprite->PlacedIn(generation, brush.shade);
}

// One shape's extent, from its vertices as they are written, for its batch's (DrawList::Batch::largestShape).
class Extent {
 public:
  Extent(const Vertex& first, const DrawList::Batch& batch)
      : _Left(first.position.x), _Right(_Left), _Bottom(first.position.y), _Top(_Bottom), _Farthest(batch.farthestUv) {}

  void Add(const Vertex& vertex) {
    _Left = std::min(_Left, vertex.position.x);
    _Right = std::max(_Right, vertex.position.x);
    _Bottom = std::min(_Bottom, vertex.position.y);
    _Top = std::max(_Top, vertex.position.y);
    _Farthest = {std::max(_Farthest.x, std::abs(vertex.uv.x)), std::max(_Farthest.y, std::abs(vertex.uv.y))};
  }

  // A shape that spans no number makes the batch's largest none either, so that a device looks at each triangle.
  void Into(DrawList::Batch& batch) const {
    batch.farthestUv = _Farthest;
    if (const float spanned = (_Right - _Left) * (_Top - _Bottom); !(spanned <= batch.largestShape)) {
      batch.largestShape = spanned;
    }
  }

 private:
  float _Left, _Right, _Bottom, _Top;
  Vec2 _Farthest;
};

// Whether a quad's corners, in order, make an upright rectangle, whose two triangles are each half of it.
bool Upright(const Vertex* corners) {
  return corners[0].position.y == corners[1].position.y && corners[1].position.x == corners[2].position.x &&
         corners[2].position.y == corners[3].position.y && corners[3].position.x == corners[0].position.x;
}

}  // namespace

void DrawList::Reset(Vec2 screenSize) {
  _ScreenSize = screenSize;
  _Rasterised = 0;
  _Clips.clear();
  _DeviceClip.reset();
  _Batches.clear();
  _LastClipHolds = false;
  _VertexCount = 0;
  _IndexCount = 0;
}

void DrawList::MakeRoom(size_t vertices, size_t indices) {
  if (_VertexCount + vertices > _Vertices.size()) {
    _Vertices.resize(std::max(2 * _Vertices.size(), _VertexCount + vertices));
  }
  if (_IndexCount + indices > _Indices.size()) _Indices.resize(std::max(2 * _Indices.size(), _IndexCount + indices));
}

void DrawList::PushClip(const Rect& clip) {
  _Clips.push_back(_Clips.empty() ? clip : clip.Intersection(_Clips.back()));
  KeepDeviceClip();
}

void DrawList::PopClip() {
  _Clips.pop_back();
  KeepDeviceClip();
}

void DrawList::KeepDeviceClip() {
  _LastClipHolds = false;
  _DeviceClip.reset();
  if (_Clips.empty()) return;
  _DeviceClip = _Clips.back();
  _DeviceClip->y = _ScreenSize.y - _DeviceClip->y - _DeviceClip->height;
}

void DrawList::AddRect(const Brush& brush, const Rect& rect, const Color& color, const Rect& uv) {
  const Pixel pixel = Pixel::From(color);
  const Vec2 low = rect.Min(), high = rect.Max(), uvLow = uv.Min(), uvHigh = uv.Max();
  if (uv == Rect{0, 0, 1, 1}) return AddPicture(brush, {low, {high.x, low.y}, high, {low.x, high.y}}, pixel);
  AddQuad(brush, {{{low, uvLow, pixel},
                   {{high.x, low.y}, {uvHigh.x, uvLow.y}, pixel},
                   {high, uvHigh, pixel},
                   {{low.x, high.y}, {uvLow.x, uvHigh.y}, pixel}}});
}

void DrawList::AddQuad(const Brush& brush, const std::array<Vertex, 4>& corners) {
  if (!_Clips.empty() && _Clips.back().Empty()) return;
  const TextureRegion& region = RegionFor(brush);
  if (region.texture) PutQuad(region.texture, brush.blend, region.uv, corners, Vec2(0));
}

// The corners' texture coordinates are the picture's own corners, as Write would work them out.
void DrawList::AddPicture(const Brush& brush, const std::array<Vec2, 4>& corners, Pixel color) {
  if (!_Clips.empty() && _Clips.back().Empty()) return;
  const TextureRegion& region = RegionFor(brush);
  if (!region.texture) return;
  MakeRoom(4, 6);
  Batch& batch = BatchFor(region.texture, brush.blend, 4);
  const Rect& area = region.uv;
  const float right = area.x + area.width, bottom = area.y + area.height;
  const Vec2 uvs[] = {{area.x, bottom}, {right, bottom}, {right, area.y}, {area.x, area.y}};
  Vertex* const first = _Vertices.data() + _VertexCount;
  for (size_t i = 0; i < 4; ++i) first[i] = {{corners[i].x, _ScreenSize.y - corners[i].y}, uvs[i], color};
  EndQuad(batch);
}

void DrawList::AddTriangles(const Brush& brush, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (indices.empty() || (!_Clips.empty() && _Clips.back().Empty())) return;
  AddPlacedTriangles(RegionFor(brush), brush.blend, vertices, indices);
}

const TextureRegion& DrawList::RegionFor(const Brush& brush) {
  return !brush.sprite ? _Atlas.White(_Batches.empty() ? nullptr : _Batches.back().texture.get())
         : Settled(brush, _Atlas.Generation()) ? brush.sprite->Region(_Atlas, brush.shade, brush.mayWait)
                                               : RegionOf(brush);
}

void DrawList::AddPlacedTriangles(const TextureRegion& region, Blend blend, std::span<const Vertex> vertices,
                                  std::span<const int> indices, Vec2 shift) {
  if (!region.texture || indices.empty() || (!_Clips.empty() && _Clips.back().Empty())) return;
  if (vertices.size() > kBatchVertices) throw std::length_error("a shape has more vertices than a batch can hold");
  Append(BatchFor(region.texture, blend, vertices.size()), region.uv, vertices, indices, shift);
}

// Letters come here by the thousand, so the room for them all is made at once and they are written in place.
void DrawList::AddQuads(std::span<const Quad> quads, Vec2 shift) {
  if (quads.empty() || (!_Clips.empty() && _Clips.back().Empty())) return;
  MakeRoom(4 * quads.size(), 6 * quads.size());
  Batch* batch = nullptr;
  const uint32_t generation = _Atlas.Generation();
  for (const Quad& quad : quads) {
    const Brush& brush = quad.brush;
    const TextureRegion& region =
        !brush.sprite                ? _Atlas.White(_Batches.empty() ? nullptr : _Batches.back().texture.get())
        : Settled(brush, generation) ? brush.sprite->Region(_Atlas, brush.shade, brush.mayWait)
                                     : RegionOf(brush);
    if (!region.texture) continue;
    // The clip is the same for all of them, so only a change of texture or blend can begin a batch.
    if (!batch || batch->texture.get() != region.texture || batch->blend != brush.blend ||
        static_cast<size_t>(batch->vertexCount) + 4 > kBatchVertices) {
      batch = &BatchFor(region.texture, brush.blend, 4);
    }
    Write(*batch, region.uv, quad.corners, shift);
  }
}

void DrawList::Write(Batch& batch, const Rect& area, const std::array<Vertex, 4>& corners, Vec2 shift) {
  // Read once: the writes below might otherwise be taken to change them.
  const Rect uv = area;
  const float height = _ScreenSize.y;
  Vertex* vertex = _Vertices.data() + _VertexCount;
  for (const Vertex& corner : corners) {
    *vertex++ = {{corner.position.x + shift.x, height - corner.position.y - shift.y},
                 {uv.x + corner.uv.x * uv.width, uv.y + (1 - corner.uv.y) * uv.height},
                 corner.color};
  }
  EndQuad(batch);
}

void DrawList::EndQuad(Batch& batch) {
  static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
  if (const Vertex* corners = _Vertices.data() + _VertexCount; !Upright(corners)) {
    Extent extent(corners[0], batch);
    for (int i = 0; i < 4; ++i) extent.Add(corners[i]);
    extent.Into(batch);
  }
  const int base = batch.vertexCount;
  Index* index = _Indices.data() + _IndexCount;
  for (const int offset : kIndices) *index++ = static_cast<Index>(base + offset);
  batch.vertexCount += 4;
  batch.indexCount += 6;
  _VertexCount += 4;
  _IndexCount += 6;
}

const TextureRegion& DrawList::RegionOf(const Brush& brush) {
  const Sprite& sprite = *brush.sprite;
  // A picture made at run time is only copied in.
  if (Settled(brush, _Atlas.Generation()) || sprite.Pixels()) return sprite.Region(_Atlas, brush.shade, brush.mayWait);
  // A picture larger than the whole allowance always waits; one that the atlas's thread is making is not made twice.
  const Vec2 size = sprite.Size() * _Atlas.Density();
  const float pixels = size.x * size.y;
  const bool allowed = _Rasterised + pixels <= kRasterisedPerFrame && !sprite.Asked(_Atlas, brush.shade);
  if (allowed) _Rasterised += pixels;
  return sprite.Region(_Atlas, brush.shade, !allowed);
}

const TextureRegion& DrawList::Place(const Sprite& sprite, Shade shade) { return sprite.Region(_Atlas, shade); }

uint32_t DrawList::AtlasGeneration() const { return _Atlas.Generation(); }

bool DrawList::Ready(const Brush& brush) {
  if (!brush.sprite) return true;
  brush.sprite->Region(_Atlas, brush.shade, brush.mayWait);
  return brush.sprite->Placed(_Atlas, brush.shade);
}

bool DrawList::Placed(const Sprite& sprite, Shade shade) const { return sprite.Placed(_Atlas, shade); }

void DrawList::AddPlacedQuad(Texture* texture, const Rect& uv, const Quad& quad, Vec2 shift) {
  if (!texture || (!_Clips.empty() && _Clips.back().Empty())) return;
  PutQuad(texture, quad.brush.blend, uv, quad.corners, shift);
}

void DrawList::PutQuad(Texture* texture, Blend blend, const Rect& uv, const std::array<Vertex, 4>& corners,
                       Vec2 shift) {
  MakeRoom(4, 6);
  Write(BatchFor(texture, blend, 4), uv, corners, shift);
}

void DrawList::Append(Batch& batch, const Rect& area, std::span<const Vertex> vertices, std::span<const int> indices,
                      Vec2 shift) {
  MakeRoom(vertices.size(), indices.size());
  // Read once: the writes below might otherwise be taken to change them.
  const Rect uv = area;
  const float height = _ScreenSize.y;
  Vertex* out = _Vertices.data() + _VertexCount;
  std::optional<Extent> extent;
  for (const Vertex& vertex : vertices) {
    *out = {{vertex.position.x + shift.x, height - (vertex.position.y + shift.y)},
            {uv.x + vertex.uv.x * uv.width, uv.y + (1 - vertex.uv.y) * uv.height},
            vertex.color};
    if (!extent) extent.emplace(*out, batch);
    extent->Add(*out++);
  }
  if (extent) extent->Into(batch);
  const int base = batch.vertexCount;
  Index* index = _Indices.data() + _IndexCount;
  for (const int offset : indices) *index++ = static_cast<Index>(base + offset);
  _VertexCount += vertices.size();
  _IndexCount += indices.size();
  batch.vertexCount += static_cast<int>(vertices.size());
  batch.indexCount += static_cast<int>(indices.size());
}

DrawList::Batch& DrawList::BatchFor(Texture* texture, Blend blend, size_t vertexCount) {
  const std::optional<Rect>& clip = _DeviceClip;
  if (!_Batches.empty()) {
    Batch& last = _Batches.back();
    if (last.texture.get() == texture && last.blend == blend && (_LastClipHolds || last.clip == clip) &&
        static_cast<size_t>(last.vertexCount) + vertexCount <= kBatchVertices) {
      _LastClipHolds = true;
      return last;
    }
  }
  _LastClipHolds = true;
  return _Batches.emplace_back(
      Batch{texture->shared_from_this(), blend, clip, static_cast<int>(_VertexCount), static_cast<int>(_IndexCount)});
}

}  // namespace farland
