#pragma once

#include <array>
#include <string_view>

// The names that the patch server, the packer and the client must agree on.
namespace farland {

// Added on the device; the server offers bundles without it.
inline constexpr std::string_view kBundleExtension = ".bundle";
// The server's list of a platform's bundles, and the device's list of all that it holds.
inline constexpr std::string_view kVersionFileName = "version.json";

struct PatchDataKind {
  std::string_view Folder;
  std::string_view List;
  std::string_view Extension;
};

inline constexpr PatchDataKind kTableData{"table", "TableHashData.txt", ".bytes"};
inline constexpr PatchDataKind kArrangeData{"arrange", "ArrangeHashData.txt", ".json"};
inline constexpr PatchDataKind kZoneData{"zone", "ZoneHashData.txt", ".json"};
inline constexpr std::array kPatchDataKinds{&kTableData, &kArrangeData, &kZoneData};

}  // namespace farland
