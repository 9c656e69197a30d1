/*
 * Chooses the page for a direction and a progress, and makes each page's picture when it is first
 * asked for.
 */
#include "engine/animation/flip_book.h"

#include <numbers>

#include "engine/resources/resources.h"
#include "support/log.h"
#include "support/portable_math.h"

namespace farland {

Facing FacingOf(Vec2 direction) {
  if (!(glm::dot(direction, direction) > 0)) return Facing::Down;
  // Counts eighths of a turn, wrapped into 0 to 7: (1, 1) gives 1, and (-1, 0) gives -2, which
  // becomes 6.
  const float eighths = Atan2(direction.x, direction.y) / (std::numbers::pi_v<float> / 4);
  return static_cast<Facing>(std::lround(eighths) & 7);
}

FlipBook::Page FlipBook::Page::Named(std::string key) {
  Page page;
  page._Key = std::move(key);
  return page;
}

const SpritePtr& FlipBook::Page::Picture() const {
  // The source is emptied as it is used, so a failed decode is not tried again.
  if (!_Svg.empty()) Guarded(_Name, [&] { _Sprite = Sprite::Decode(std::exchange(_Svg, {}), _Name); });
  // Loading logs a damaged file, once.
  if (!_Key.empty()) _Sprite = Resources::Load<Sprite>(std::exchange(_Key, {}));
  return _Sprite;
}

FlipBook::Choice FlipBook::At(Facing facing, float progress) const {
  // Tries the wanted facing, then its neighbours outwards, each with its mirror image: an empty 3
  // borrows 5, flipped.
  for (const int turn : {0, 1, -1, 2, -2, 3, -3, 4}) {
    const int wanted = (static_cast<int>(facing) + turn) & 7;
    const bool mirrored = _Pages[wanted].empty();
    const std::vector<Page>& pages = _Pages[mirrored ? -wanted & 7 : wanted];
    if (pages.empty()) continue;
    const size_t index = progress > 0 ? static_cast<size_t>(std::min(progress, 1.f) * pages.size()) : 0;
    // Progress 1 would give an index one past the end, so it takes the last page.
    return {&pages[std::min(index, pages.size() - 1)], mirrored};
  }
  return {};
}

}  // namespace farland
