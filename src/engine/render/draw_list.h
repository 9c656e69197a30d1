#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/sprite.h"

namespace farland {

enum class Blend : uint8_t { Alpha, Additive };

// `position` is in screen pixels, from the bottom left. `uv` runs from 0 to 1 over the sprite, from its bottom left.
struct Vertex {
  Vec2 position{0};
  Vec2 uv{0};
  Pixel color{255, 255, 255, 255};
};

// What to draw with. No sprite means plain colour.
struct Brush {
  const Sprite* sprite = nullptr;
  Shade shade = Shade::Normal;
  Blend blend = Blend::Alpha;
  // A picture not yet rasterised may be left out of this frame (a figure in the world; Sprite::Region). Any other
  // picture is made at once while the frame's allowance lasts (DrawList::kRasterisedPerFrame), and waits beyond it.
  bool mayWait = false;
};

// One frame's triangles in drawing order. Neighbours that share a texture, a blend and a clip form one batch, which is
// one call to the graphics device. A batch's indices are 16 bits, so a batch holds at most `kBatchVertices` vertices
// and a longer run of alike neighbours is cut into several.
class DrawList {
 public:
  using Index = uint16_t;
  static constexpr size_t kBatchVertices = size_t{UINT16_MAX} + 1;
  // The pixels of new pictures that one frame rasterises itself. A window that opens on many pictures never seen
  // before (a collection's portraits, a board of rewards) would otherwise hold up its frame for each; those beyond
  // this go to the atlas's thread and show a frame or two later, as its first pictures stand meanwhile.
  static constexpr float kRasterisedPerFrame = 160 * 160;

  struct Batch {
    std::shared_ptr<Texture> texture;
    Blend blend;
    std::optional<Rect> clip;
    int firstVertex = 0;
    int firstIndex = 0;
    int vertexCount = 0;
    int indexCount = 0;  // its indices count from `firstVertex`
    // For a device that must know how large its triangles may be (the software renderer's, Display): the largest
    // width times height that one shape's vertices span, and the farthest of their texture coordinates each way, of
    // the shapes that are not upright rectangles (whose triangles are each half of one).
    float largestShape = 0;
    Vec2 farthestUv{0};
  };

  explicit DrawList(Atlas& atlas) : _Atlas(atlas) {}

  // Empties the list but keeps its memory.
  void Reset(Vec2 screenSize);

  // Clips nest: each is cut to the one before.
  void PushClip(const Rect& clip);
  void PopClip();

  void AddRect(const Brush& brush, const Rect& rect, const Color& color = kWhite, const Rect& uv = {0, 0, 1, 1});
  // The corners in order around the quad.
  void AddQuad(const Brush& brush, const std::array<Vertex, 4>& corners);
  // As AddQuad for the whole of the brush's picture in one colour, its corners from the picture's bottom left around
  // to its top left. Figures, their shadows and sparks come here by the hundred, and are written straight in.
  void AddPicture(const Brush& brush, const std::array<Vec2, 4>& corners, Pixel color);
  // One shape's vertices must fit in one batch.
  void AddTriangles(const Brush& brush, std::span<const Vertex> vertices, std::span<const int> indices);
  // As AddTriangles for a shape whose picture lies there (see Place), moved by `shift`: for a caller that keeps its
  // shapes and looks its pictures up once a frame.
  void AddPlacedTriangles(const TextureRegion& region, Blend blend, std::span<const Vertex> vertices,
                          std::span<const int> indices, Vec2 shift = Vec2(0));
  struct Quad {
    Brush brush;
    std::array<Vertex, 4> corners;
  };
  // As AddQuad for each, in order, each moved by `shift` (in the quads' own y-up pixels).
  void AddQuads(std::span<const Quad> quads, Vec2 shift = Vec2(0));
  // Where a sprite lies in the atlas, for as long as the atlas's generation stays; and AddQuads for one quad whose
  // picture lies there, which a caller that keeps the place need not look up again.
  const TextureRegion& Place(const Sprite& sprite, Shade shade = Shade::Normal);
  uint32_t AtlasGeneration() const;
  // Asks for the brush's picture as drawing it would, and says whether it is placed; without asking, whether another
  // picture is.
  bool Ready(const Brush& brush);
  bool Placed(const Sprite& sprite, Shade shade) const;
  void AddPlacedQuad(Texture* texture, const Rect& uv, const Quad& quad, Vec2 shift);

  // For the window. These vertices are the device's: from the top left, with uv over the whole texture.
  const std::vector<Batch>& Batches() const { return _Batches; }
  std::span<const Vertex> Vertices() const { return {_Vertices.data(), _VertexCount}; }
  std::span<const Index> Indices() const { return {_Indices.data(), _IndexCount}; }

 private:
  // The batch that `vertexCount` more vertices go into; a new one begins at the counts, and holds its texture until
  // the list is reset.
  Batch& BatchFor(Texture* texture, Blend blend, size_t vertexCount);
  // Makes room for this many more beyond the counts. The room stays from frame to frame, so a steady frame makes none
  // and sets none before it is written; room that grows now is set to its default by `resize` first.
  void MakeRoom(size_t vertices, size_t indices);
  void Append(Batch& batch, const Rect& area, std::span<const Vertex> vertices, std::span<const int> indices,
              Vec2 shift);
  // The brush's picture, rasterised now or, beyond the frame's allowance, handed to the atlas's thread.
  const TextureRegion& RegionOf(const Brush& brush);
  // The brush's picture, or the white of the page drawn last for plain colour.
  const TextureRegion& RegionFor(const Brush& brush);
  // Makes room for one quad at the end and writes it there.
  void PutQuad(Texture* texture, Blend blend, const Rect& uv, const std::array<Vertex, 4>& corners, Vec2 shift);
  // Writes a quad into room already made at the counts, which it advances.
  void Write(Batch& batch, const Rect& area, const std::array<Vertex, 4>& corners, Vec2 shift);
  // Ends a quad whose four vertices have been written at the counts: its indices, and the counts.
  void EndQuad(Batch& batch);
  // The innermost clip in the device's pixels, from the top left, as batches hold it.
  void KeepDeviceClip();

  Atlas& _Atlas;
  Vec2 _ScreenSize{0};
  float _Rasterised = 0;  // pixels of pictures made in this frame
  std::vector<Rect> _Clips;
  std::optional<Rect> _DeviceClip;
  bool _LastClipHolds = false;  // the last batch's clip is the innermost, as no clip has been pushed or popped since
  std::vector<Batch> _Batches;
  // This frame's are the first of each, up to the counts.
  std::vector<Vertex> _Vertices;
  std::vector<Index> _Indices;
  size_t _VertexCount = 0, _IndexCount = 0;
};

}  // namespace farland
