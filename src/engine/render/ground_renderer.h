#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace farland {

// Paints the ground from a plan of characters, one to a cell, fading each kind of terrain into its neighbours.
// Cell (0, 0) has its low corner at the object; the edge of the plan goes on for ever.
//   <GroundRenderer name="Ground" position="-20 0 -20" cell="1">
//     <Terrain key="." sprite="map/grass" span="4"/>    a seamless picture, spread over `span` cells each way
//     <Terrain key="#" sprite="map/cobbles" span="2"/>  later kinds lie on top of earlier ones
//     <Cells row="..##.."/>                             x runs along a row; the first row is the highest z
//   </GroundRenderer>
class GroundRenderer : public Renderer {
 public:
  GroundRenderer() { SetSortingLayer(SortingLayer::Ground); }

  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 private:
  struct Terrain {
    SpritePtr sprite;
    Color color;
    int span;
  };

  // What a patch needs of a cell's low corner. A light below 0 is not worked out yet.
  struct Corner {
    float light = -1;
    uint8_t kind = 0;
  };

  // One kind's fan over a patch, as the view that laid it showed it.
  struct Fan {
    Vec2 middle;  // the patch's middle on the screen
    uint8_t kind;
    std::array<Vertex, 5> corners;
  };

  uint8_t KindAt(glm::ivec2 cell) const;
  std::pair<glm::ivec2, glm::ivec2> VisibleCells(const View& view) const;
  // Whether the fans laid last still show the cells from low to high under this view and tint, moved as it moved.
  bool KeepsFans(const View& view, glm::ivec2 low, glm::ivec2 high, const Color& tint) const;
  void LayFans(const View& view, glm::ivec2 low, glm::ivec2 high, const Color& tint) const;
  void LayPatch(const View& view, glm::ivec2 cell, const Color& tint) const;
  void KeepCorners(glm::ivec2 low, glm::ivec2 high) const;
  const Corner& CornerAt(glm::ivec2 cell) const;

  std::vector<Terrain> _Terrains;
  std::vector<std::vector<uint8_t>> _Rows;
  float _CellSize = 1;
  // The corners around the view, worked out as patches first need them: the ground is the same from frame to
  // frame, so only a view that leaves this window costs a fresh one.
  mutable std::vector<Corner> _Corners;
  mutable glm::ivec2 _CornersLow{0}, _CornersSize{0};
  // The triangles of the cells around the view. While the camera stands still they are drawn as they are; an
  // orthographic camera that only moves shifts them, until the view leaves the cells they cover.
  mutable std::vector<Fan> _Fans;
  mutable std::optional<View> _FansView;
  mutable Vec3 _FansOrigin{0};
  mutable Color _FansTint;
  mutable glm::ivec2 _FansLow{0}, _FansHigh{0};
  mutable std::vector<std::optional<TextureRegion>> _Placed;  // this frame's, by kind
};

}  // namespace farland
