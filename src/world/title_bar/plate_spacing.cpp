#include "world/title_bar/plate_spacing.h"

#include <algorithm>
#include <numeric>

#include "engine/canvas/canvas.h"
#include "engine/scene/engine.h"
#include "world/title_bar/unit_title_ui.h"

namespace farland {
namespace {

// Between two plates, and between a plate and the body under it, in pixels.
constexpr float kPlateGap = 2;
// The blank margin at either end of a plate, in pixels.
constexpr float kPlateEnds = 8;
// The plates on the screen that are settled at most, nearest the player's own first.
constexpr size_t kMostSettled = 24;

// Side by side, plates may share the blank margins at their ends.
bool Covers(const Rect& a, const Rect& b, float gap) {
  const float ends = kPlateEnds;
  return a.x + ends < b.x + b.width - ends && b.x + ends < a.x + a.width - ends && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

class Plates : public Lifetime {
 public:
  Plates() {
    Engine::Current().On(Phase::LateFrame).Subscribe(this, [this] { Settle(); });
  }

  void Track(UnitTitleUI& bar, bool shown) {
    const auto at = std::ranges::find(_Bars, &bar, [](const Ref<UnitTitleUI>& held) { return held.Get(); });
    if (shown && at == _Bars.end()) _Bars.emplace_back(bar);
    if (!shown && at != _Bars.end()) {
      *at = std::move(_Bars.back());
      _Bars.pop_back();
    }
  }

 private:
  void Settle() {
    std::erase_if(_Bars, [](const Ref<UnitTitleUI>& bar) { return !bar; });
    _Near.clear();
    std::optional<Vec2> mine;
    for (const Ref<UnitTitleUI>& bar : _Bars) {
      const std::optional<Vec2> at = bar->Anchor();
      if (!at) {
        bar->Lift(0);
        continue;
      }
      if (bar->IsMine()) mine = *at;
      _Near.push_back({bar.Get(), *at});
    }
    // A crowd's names cover one another whatever is done; those around the player's own are settled, the rest stay.
    if (_Near.size() > kMostSettled) {
      const Vec2 centre = mine.value_or(Canvas::Size() / 2.f);
      const auto distance = [&](const NearBar& near) { return glm::dot(near.at - centre, near.at - centre); };
      std::ranges::nth_element(_Near, _Near.begin() + kMostSettled, {}, distance);
      for (auto far = _Near.begin() + kMostSettled; far != _Near.end(); ++far) far->bar->Lift(0);
      _Near.resize(kMostSettled);
    }
    _Shown.clear();
    _Footprints.clear();
    for (const NearBar& near : _Near) {
      if (const auto footprint = near.bar->Footprint()) {
        _Shown.push_back(near.bar);
        _Footprints.push_back(*footprint);
      } else {
        near.bar->Lift(0);
      }
    }
    if (_Shown.empty()) return;
    const std::vector<float> lifts = SettlePlates(_Footprints, kPlateGap);
    for (size_t each = 0; each < _Shown.size(); ++each) _Shown[each]->Lift(lifts[each]);
  }

  struct NearBar {
    UnitTitleUI* bar;
    Vec2 at;
  };

  std::vector<Ref<UnitTitleUI>> _Bars;
  // Kept from frame to frame, so that settling allocates nothing.
  std::vector<NearBar> _Near;
  std::vector<UnitTitleUI*> _Shown;
  std::vector<PlateFootprint> _Footprints;
};

}  // namespace

std::vector<float> SettlePlates(std::span<const PlateFootprint> plates, float gap) {
  std::vector<size_t> order(plates.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, [&](size_t a, size_t b) {
    if (plates[a].Mine != plates[b].Mine) return plates[a].Mine;
    return plates[a].Plate.y < plates[b].Plate.y;
  });

  std::vector<float> lifts(plates.size(), 0);
  std::vector<Rect> placed;
  placed.reserve(plates.size());
  for (const size_t index : order) {
    Rect plate = plates[index].Plate;
    plate.y = std::max(plate.y, plates[index].BodyTop + gap);
    // Each rise clears one plate and may meet another already passed, so the search starts again until none is met.
    for (bool moved = true; moved;) {
      moved = false;
      for (const Rect& other : placed) {
        if (!Covers(plate, other, gap)) continue;
        plate.y = other.y + other.height + gap;
        moved = true;
      }
    }
    lifts[index] = plate.y - plates[index].Plate.y;
    placed.push_back(plate);
  }
  return lifts;
}

void PlateSpacing::Track(UnitTitleUI& bar, bool shown) {
  if (Engine::Exists()) EngineLocal<Plates>().Track(bar, shown);
}

}  // namespace farland
