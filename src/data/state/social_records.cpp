/*
 * Resets a party record by assigning a whole new one, whose initializer reads the old EnterNumber
 * before the assignment overwrites it.
 */
#include "data/state/social_records.h"

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"

namespace farland {

void PartyMemberInfo::Init() {
  *this = {.Remaintime = static_cast<float>(TableManager::Vars()->Party_InviteCollTime), .EnterNumber = EnterNumber};
}

}  // namespace farland
