#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/scene/layout.h"
#include "ui/features/dungeon/special_dungeon_ui.h"

namespace farland {

// Shows a cell for each of a tab's dungeon groups and hides the others. The cells are kept by group and built from
// the cell's layout under the tab's content the first time their group is shown.
template <class Cell>
void ShowGroupCells(std::map<uint32_t, Ref<Cell>>& cells, const DungeonGroupMap& groups, std::string_view layout,
                    SceneObject& content) {
  for (const auto& [index, cell] : cells) {
    if (cell) cell->SetActive(false);
  }
  for (const auto& [index, group] : groups) {
    Ref<Cell>& cell = cells[index];
    if (!cell) cell = Instantiate(layout, &content).template Get<Cell>();
    if (!cell) break;
    cell->SetActive(true);
    cell->Init(*group);
  }
}

}  // namespace farland
