#pragma once

#include "content/packer/package.h"

namespace farland {

// The steps of a packing, in the order that packer.cpp runs them.

// resources/ and bundles/, with each file that has a converter replaced by what it makes; settings/ and patch/.
void GatherFiles(PackContext& context, Package& package);
// figures/: the flip-books and portraits of every figure, and the table of their event times.
void PoseFigures(PackContext& context, Package& package);
// movies/: each film that a file describes, drawn from figures/ and encoded.
void MakeMovies(PackContext& context, Package& package);
// maps/: from each plan NAME.xml, all the files of that map.
void BuildMaps(PackContext& context, Package& package);
// maps/: hand-written NAME_arrange.json and NAME_zone.json.
void GatherMaps(PackContext& context, Package& package);
// tables/ and texts/.
void MergeTables(PackContext& context, Package& package);
// Replaces the *.aliases files by the lists that the engine reads, and so comes after all that makes assets.
void ResolveAliases(PackContext& context, Package& package);

// The zip file of every bundle, and of the manifest under the name `manifest`.
FileSet BuildBundles(PackContext& context, const FileSet& bundled, const std::string& manifest);

// What comes before the first dot or slash: `atlas_item/sword.svg` is in the bundle `atlas_item`.
inline std::string BundleNameOf(std::string_view path) { return std::string(path.substr(0, path.find_first_of("./"))); }

inline constexpr std::string_view kAliasList = "aliases.txt";

}  // namespace farland
