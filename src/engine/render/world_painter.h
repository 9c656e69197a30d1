#pragma once

#include <compare>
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

  void Paint(DrawList& list);
  // Culls, sorts and draws.
  void PaintRenderers(DrawList& list, const View& view, std::span<Renderer* const> renderers, uint32_t layers,
                      const Color& tint);

 private:
  struct Rank {
    SortingLayer layer;
    int order;
    Blend blend;
    float nearness;
    uint64_t serial;

    auto operator<=>(const Rank&) const = default;
  };

  void PaintCamera(DrawList& list, const Camera& camera);

  std::vector<Camera*> _Cameras;
  std::vector<Renderer*> _Renderers;
  std::vector<std::pair<Rank, const Renderer*>> _Visible;
  uint64_t _LastSerial = 0;
};

}  // namespace farland
