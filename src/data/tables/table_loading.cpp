#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"

namespace farland {

Checked<const TBL::FLM_Vars> TableManager::Vars() { return TableSet::Current().Vars(); }

}  // namespace farland
