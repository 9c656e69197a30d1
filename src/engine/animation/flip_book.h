#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "support/enum_names.h"

namespace farland {

// On the screen, clockwise.
FARLAND_ENUM(Facing, int8_t, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft);

// The nearest of the eight; Down for no direction at all.
Facing FacingOf(Vec2 direction);

// The pictures of one motion, for up to eight facings.
class FlipBook {
 public:
  // A picture that is decoded when it is first shown: a figure has hundreds and most are never seen.
  class Page {
   public:
    explicit Page(SpritePtr sprite) : _Sprite(std::move(sprite)) {}
    Page(std::string svg, std::string name) : _Svg(std::move(svg)), _Name(std::move(name)) {}
    // A picture of the game's files, read when it is first shown: even its size is known only once its file has been
    // inflated, and a crowd of new kinds would read every picture of every figure in the frame that it comes.
    static Page Named(std::string key);

    // Null, and logged once, when it is damaged.
    const SpritePtr& Picture() const;

   private:
    Page() = default;

    mutable std::string _Svg;
    std::string _Name;
    mutable std::string _Key;  // of the picture still to be read
    mutable SpritePtr _Sprite;
  };

  struct Choice {
    const Page* page = nullptr;
    bool mirrored = false;
  };

  void Add(Facing facing, Page page) { _Pages[static_cast<size_t>(facing)].push_back(std::move(page)); }
  // `progress` runs from 0 to 1. A facing without pages takes those of its mirror image, or else the nearest ones.
  Choice At(Facing facing, float progress) const;
  // A facing's own pages; none for one that takes another's.
  const std::vector<Page>& Pages(Facing facing) const { return _Pages[static_cast<size_t>(facing)]; }

 private:
  std::array<std::vector<Page>, 8> _Pages;
};

}  // namespace farland
