#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace farland {

// What the equipment panel shows worn, as it offers it: the weapon (0 while unarmed), which the attack button pictures,
// and how many pieces of an item it wears, which keeps rings and earrings to their count. The offer ends with its
// panel, and a later panel's takes its place.
class WornItems {
 public:
  struct Panel {
    const Observable<int32_t>* Weapon = nullptr;
    std::function<int32_t(int32_t itemIndex)> Count;
  };

  static void Offer(Owner panel, Panel offer) {
    Offered& offered = EngineLocal<Offered>();
    offered.owner = std::move(panel);
    offered.panel = std::move(offer);
  }

  // Null while no panel offers itself.
  static const Observable<int32_t>* Weapon() {
    const Offered& offered = EngineLocal<Offered>();
    return offered.owner ? offered.panel.Weapon : nullptr;
  }

  // Nothing while no panel offers itself.
  static std::optional<int32_t> Count(int32_t itemIndex) {
    const Offered& offered = EngineLocal<Offered>();
    if (!offered.owner || !offered.panel.Count) return std::nullopt;
    return offered.panel.Count(itemIndex);
  }

 private:
  struct Offered {
    Owner owner;
    Panel panel;
  };
};

}  // namespace farland
