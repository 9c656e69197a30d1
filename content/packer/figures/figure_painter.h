#pragma once

#include "content/packer/figures/figure.h"

namespace farland {

// One picture to take of a figure.
struct Shot {
  std::string pose;
  float time = 0;
  float heading = 180;  // degrees: 0 faces away, 90 to the right
  float pitch = 20;     // degrees that the viewer looks down
  float scale = 1;
  std::string focus;  // the bone that the drawing is measured from, in place of the feet
};

// Poses the figure and flattens it. Throws when it lacks the pose.
Sketch PaintFigure(const Figure& figure, const Shot& shot);

}  // namespace farland
