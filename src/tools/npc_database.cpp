/*
 * Finds NPC descriptions by a linear search that passes over empty entries; an unknown number
 * gives null, from GetNpcCopy as well.
 */
#include "tools/npc_database.h"

#include <algorithm>

namespace farland {

std::shared_ptr<Npc> NpcDatabase::GetNpcReference(int32_t number) const {
  const auto found =
      std::find_if(npcs.begin(), npcs.end(), [&](const auto& npc) { return npc && npc->Number() == number; });
  return found == npcs.end() ? nullptr : *found;
}

std::shared_ptr<Npc> NpcDatabase::GetNpcCopy(int32_t number) const {
  const std::shared_ptr<Npc> npc = GetNpcReference(number);
  return npc ? npc->GetCopy() : nullptr;
}

}  // namespace farland
