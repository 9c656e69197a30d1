#pragma once

#include "assets/atlas_manager.h"
#include "engine/resources/resources.h"
#include "foundation/patch_folder.h"
#include "tests/harness/paths.h"

namespace farland {

// Leaves the running engine's device as a complete patch would: the sample bundles, tables and map data are there, a
// patch run fetches nothing, and layouts find their atlases. The files are hard links where the folders allow it, which
// a patch replaces safely (a link of the other kind it would fetch again), and copies elsewhere.
inline void InstallSampleContent() {
  namespace fs = std::filesystem;
  const fs::path content = BuildFolder() / "content";
  if (Resources::BuiltInFolder().empty()) Resources::SetBuiltInFolder(content / "builtin");
  const fs::path folder = PatchFolder();
  fs::create_directories(folder);
  for (const fs::directory_entry& file : fs::directory_iterator(content / "installed")) {
    const fs::path installed = folder / file.path().filename();
    if (fs::exists(installed)) continue;
    std::error_code otherDisk;
    fs::create_hard_link(file.path(), installed, otherDisk);
    if (otherDisk) fs::copy_file(file.path(), installed);
  }
  AtlasManager::MakeInstance();
}

}  // namespace farland
