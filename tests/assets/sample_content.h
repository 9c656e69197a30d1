#pragma once

#include "assets/atlas_manager.h"
#include "engine/resources/resources.h"
#include "foundation/patch_folder.h"
#include "tests/harness/paths.h"

namespace farland {

// Leaves the running engine's device as a complete patch would: the sample bundles, tables and map data are there, a
// patch run fetches nothing, and layouts find their atlases. The files are links, which a patch replaces safely.
inline void InstallSampleContent() {
  namespace fs = std::filesystem;
  const fs::path content = BuildFolder() / "content";
  if (Resources::BuiltInFolder().empty()) Resources::SetBuiltInFolder(content / "builtin");
  const fs::path folder = PatchFolder();
  fs::create_directories(folder);
  for (const fs::directory_entry& file : fs::directory_iterator(content / "installed")) {
    std::error_code alreadyThere;
    fs::create_symlink(file.path(), folder / file.path().filename(), alreadyThere);
  }
  AtlasManager::MakeInstance();
}

}  // namespace farland
