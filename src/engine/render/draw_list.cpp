#include "engine/render/draw_list.h"

#include <stdexcept>

#include "engine/render/atlas.h"

namespace farland {

namespace {

// Whether the brush's picture is drawn as it comes: placed already, or free to wait. The quads ask it by the thousand,
// so it stays out of the call that weighs a new picture against the frame's allowance (DrawList::RegionOf).
bool Settled(const Brush& brush, uint32_t generation) {
  return brush.mayWait || brush.sprite->PlacedIn(generation, brush.shade);
}

}  // namespace

void DrawList::Reset(Vec2 screenSize) {
  _ScreenSize = screenSize;
  _Rasterised = 0;
  _Clips.clear();
  _DeviceClip.reset();
  _Batches.clear();
  _Vertices.clear();
  _Indices.clear();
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
  _DeviceClip.reset();
  if (_Clips.empty()) return;
  _DeviceClip = _Clips.back();
  _DeviceClip->y = _ScreenSize.y - _DeviceClip->y - _DeviceClip->height;
}

void DrawList::AddRect(const Brush& brush, const Rect& rect, const Color& color, const Rect& uv) {
  const Pixel pixel = Pixel::From(color);
  const Vec2 low = rect.Min(), high = rect.Max(), uvLow = uv.Min(), uvHigh = uv.Max();
  AddQuad(brush, {{{low, uvLow, pixel},
                   {{high.x, low.y}, {uvHigh.x, uvLow.y}, pixel},
                   {high, uvHigh, pixel},
                   {{low.x, high.y}, {uvLow.x, uvHigh.y}, pixel}}});
}

// Figures, shadows and sparks come here by the hundred: a quad is written in place, as AddQuads writes each.
void DrawList::AddQuad(const Brush& brush, const std::array<Vertex, 4>& corners) {
  if (!_Clips.empty() && _Clips.back().Empty()) return;
  const TextureRegion& region = RegionFor(brush);
  if (region.texture) PutQuad(region.texture, brush.blend, region.uv, corners, Vec2(0));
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
  Append(BatchFor(region.texture, blend, vertices.size(), _Vertices.size(), _Indices.size()), region.uv, vertices,
         indices, shift);
}

// Letters come here by the thousand, so the room for them all is made at once and they are written in place.
void DrawList::AddQuads(std::span<const Quad> quads, Vec2 shift) {
  if (quads.empty() || (!_Clips.empty() && _Clips.back().Empty())) return;
  size_t vertexCount = _Vertices.size(), indexCount = _Indices.size();
  _Vertices.resize(vertexCount + 4 * quads.size());
  _Indices.resize(indexCount + 6 * quads.size());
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
      batch = &BatchFor(region.texture, brush.blend, 4, vertexCount, indexCount);
    }
    Write(*batch, region.uv, quad.corners, shift, vertexCount, indexCount);
  }
  _Vertices.resize(vertexCount);
  _Indices.resize(indexCount);
}

void DrawList::Write(Batch& batch, const Rect& area, const std::array<Vertex, 4>& corners, Vec2 shift,
                     size_t& vertexCount, size_t& indexCount) {
  static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
  Vertex* vertex = _Vertices.data() + vertexCount;
  for (const Vertex& corner : corners) {
    *vertex++ = {{corner.position.x + shift.x, _ScreenSize.y - corner.position.y - shift.y},
                 {area.x + corner.uv.x * area.width, area.y + (1 - corner.uv.y) * area.height},
                 corner.color};
  }
  Index* index = _Indices.data() + indexCount;
  for (const int offset : kIndices) *index++ = static_cast<Index>(batch.vertexCount + offset);
  batch.vertexCount += 4;
  batch.indexCount += 6;
  vertexCount += 4;
  indexCount += 6;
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
  size_t vertexCount = _Vertices.size(), indexCount = _Indices.size();
  _Vertices.resize(vertexCount + 4);
  _Indices.resize(indexCount + 6);
  Write(BatchFor(texture, blend, 4, vertexCount, indexCount), uv, corners, shift, vertexCount, indexCount);
}

void DrawList::Append(Batch& batch, const Rect& area, std::span<const Vertex> vertices, std::span<const int> indices,
                      Vec2 shift) {
  for (const Vertex& vertex : vertices) {
    _Vertices.push_back({{vertex.position.x + shift.x, _ScreenSize.y - (vertex.position.y + shift.y)},
                         {area.x + vertex.uv.x * area.width, area.y + (1 - vertex.uv.y) * area.height},
                         vertex.color});
  }
  for (const int index : indices) _Indices.push_back(static_cast<Index>(batch.vertexCount + index));
  batch.vertexCount += static_cast<int>(vertices.size());
  batch.indexCount += static_cast<int>(indices.size());
}

DrawList::Batch& DrawList::BatchFor(Texture* texture, Blend blend, size_t vertexCount, size_t firstVertex,
                                    size_t firstIndex) {
  const std::optional<Rect>& clip = _DeviceClip;
  if (!_Batches.empty()) {
    Batch& last = _Batches.back();
    if (last.texture.get() == texture && last.blend == blend && last.clip == clip &&
        static_cast<size_t>(last.vertexCount) + vertexCount <= kBatchVertices) {
      return last;
    }
  }
  return _Batches.emplace_back(
      Batch{texture->shared_from_this(), blend, clip, static_cast<int>(firstVertex), static_cast<int>(firstIndex)});
}

}  // namespace farland
