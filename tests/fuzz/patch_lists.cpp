// The server's file lists decide what a patch writes where. Any text gives a list or nothing, and a name that passes
// the check stays inside the patch folder.

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "assets/patch_lists.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  namespace fs = std::filesystem;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<BundleFileInfo>> files = ParseFileList(text);
  if (!files) return 0;

  const fs::path folder = "/patch";
  for (const BundleFileInfo& file : *files) {
    if (!IsSafeRelativePath(file.fileName)) continue;
    const fs::path target = (folder / file.fileName).lexically_normal();
    const auto [end, inside] = std::ranges::mismatch(folder, target);
    if (end != folder.end() || inside == target.end()) std::abort();
  }
  return 0;
}
