#pragma once

#include "data/tables/table_manager.h"
#include "engine/resources/resources.h"
#include "tests/harness/paths.h"

namespace farland {

// Loads the sample game's tables and English texts into the running engine. For a fixture of a few rows, use
//   TableSet::Current().Load("FLM_Item", R"({"Item": [{"Index": 1}]})");
inline void LoadSampleTables() {
  Resources::SetBuiltInFolder(BuildFolder() / "content" / "builtin");
  TableManager::LoadTable();
}

}  // namespace farland
