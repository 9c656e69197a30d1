#pragma once

#include <cstdint>

namespace farland {

class Unit2D;

// The comings and goings of the world's units, as the entity manager takes them. The windows that follow the field's
// units each hear those they follow, in their own folders, so that the manager names none of them.

// A unit was created in the world and initialised from its record: the tower mode's display follows a tower's HP and
// team while the tower mode runs, and the map window marks a time boss on the area map and the minimap.
struct UnitAppeared {
  Unit2D& Unit;
};

// A unit leaves the world, while its id still finds it: the search list drops it (and the target number on its title
// bar), and the map window its marks. Told for a unit removed on its own, and for each unit when the world is cleared.
struct UnitLeft {
  int32_t EntityId;
};

}  // namespace farland
