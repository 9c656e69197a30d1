#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace farland {

class Camera;

// Knows the running cameras and renderers, and draws what each camera sees.
class WorldPainter {
 public:
  void Add(Camera& camera) { _Cameras.push_back(&camera); }
  void Remove(Camera& camera) { std::erase(_Cameras, &camera); }
  const std::vector<Camera*>& Cameras() const { return _Cameras; }
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  // What a renderer keeps of its reach changed.
  void ForgetReach(const Renderer& renderer) { _Seen[renderer._Slot].current = false; }

  void Paint(DrawList& list);
  // Culls, sorts and draws.
  void PaintRenderers(DrawList& list, const View& view, std::span<Renderer* const> renderers, uint32_t layers,
                      const Color& tint);

 private:
  // The order of drawing: by sorting layer, order within it and blend, then the farther first, then the serial. The
  // first three are packed into one number and the nearness into ordered bits, so that a sort of a few hundred
  // figures a frame settles most pairs with one comparison.
  struct Rank {
    Rank(SortingLayer layer, int order, Blend blend, float nearness, uint64_t serial);

    uint64_t group;
    uint32_t nearness;
    uint64_t serial;

    bool operator<(const Rank& other) const {
      if (group != other.group) return group < other.group;
      if (nearness != other.nearness) return nearness < other.nearness;
      return serial < other.serial;
    }
  };

  // What the cameras last read of a renderer that keeps its reach and listens to its object's world pose, so that one
  // that was out of view and has not moved since is passed over without reading it or its object. Most of a map
  // stands still out of view.
  struct Seen {
    Vec3 position{0};
    float reach = -1;
    bool current = false;
  };

  void PaintCamera(DrawList& list, const Camera& camera);
  void Consider(const Renderer& renderer, const View& view, uint32_t layers, Seen* seen);
  void DrawVisible(DrawList& list, const View& view, const Color& tint);

  std::vector<Camera*> _Cameras;
  std::vector<Renderer*> _Renderers;
  std::vector<Seen> _Seen;  // beside _Renderers
  std::vector<std::pair<Rank, const Renderer*>> _Visible;
  uint64_t _LastSerial = 0;
};

}  // namespace farland
