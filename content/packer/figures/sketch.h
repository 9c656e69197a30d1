#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace farland {

using Outline = std::vector<glm::vec2>;

// A flat piece of a drawing, in pixels from the figure's feet, y down.
struct Patch {
  std::vector<Outline> outlines;  // a second one cuts a hole in the first
  uint32_t rgba = 0;
  bool inked = true;  // outlined and shaded from above; otherwise plain colour
};

// Patches from back to front.
struct Sketch {
  struct Frame {
    glm::vec2 corner, size;
  };

  std::vector<Patch> patches;
  float inkWidth = 1;
  float pixelsPerUnit = 100;

  // The feet are the pivot. Without a frame the picture is cut close around the drawing.
  std::string ToSvg(const std::optional<Frame>& frame) const;
};

Outline ConvexHull(Outline points);

// Reads path data of absolute M, L and Q commands as one closed outline. Throws on anything else.
Outline ParsePath(const std::string& data);

}  // namespace farland
