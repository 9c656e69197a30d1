#pragma once

#include "content/packer/package.h"
#include "content/packer/packer.h"
#include "tests/harness/paths.h"

namespace farland {

// A small game of a test's own, packed as the sample game is.
class PackedContent {
 public:
  // Replaces all sources, and returns what the packer refuses.
  std::vector<std::string> Pack(const FileSet& sources) {
    MirrorFiles(_Folder / "sources", sources);
    // Two packings within one tick of the file system's clock would look alike.
    std::filesystem::remove(Output("packed.stamp"));
    return farland::Pack(_Folder / "sources", _Folder / "output");
  }

  std::filesystem::path Output(std::string_view path) const { return _Folder / "output" / path; }

 private:
  TempFolder _Folder;
};

}  // namespace farland
