/*
 * Collects source files into the sets of the package. Whole trees are copied, except that sources
 * with a converter are replaced by the files made from them, and one settings file may get a date
 * stamp. Ready-made map data is checked for its name and JSON first. Bad input is reported through
 * the context, and the loops go on with the next file.
 */
#include <fmt/chrono.h>

#include <ctime>

#include "content/packer/steps.h"
#include "content/packer/tones.h"
#include "support/json.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

// Makes files, named from the folder of their source, out of its text. It throws on bad input.
struct Converter {
  std::string_view extension;
  FileSet (*convert)(std::string_view source);
};

constexpr Converter kConverters[] = {
    {".tones", SynthesiseTones},
};

FileSet Convert(PackContext& context, const Converter& converter, const std::string& origin, const std::string& text) {
  // The key joins path and text, so a change to either gives another key. A source that throws is
  // reported and yields an empty set.
  return context.Cached(origin + text, [&] {
    try {
      return converter.convert(text);
    } catch (const std::exception& error) {
      context.Refuse(origin, "{}", error.what());
      return FileSet();
    }
  });
}

void GatherTree(PackContext& context, std::string_view tree, FileSet& into) {
  for (auto& [path, bytes] : context.Read(tree)) {
    const std::string origin = fmt::format("{}/{}", tree, path);
    const auto converter = std::find_if(std::begin(kConverters), std::end(kConverters),
                                        [&](const Converter& each) { return origin.ends_with(each.extension); });
    if (converter == std::end(kConverters)) {
      context.Add(into, path, std::move(bytes), origin);
      continue;
    }
    for (auto& [name, made] : Convert(context, *converter, origin, bytes)) {
      // Made files land beside their source: a file a.wav made from ui/click.tones is added as
      // ui/a.wav.
      context.Add(into, (fs::path(path).parent_path() / name).generic_string(), std::move(made), origin);
    }
  }
}

// A build shows when it was packed, unless its settings carry a stamp of their own.
std::string StampBuild(const std::string& path, std::string bytes) {
  if (path != "SDKConfiguration.json") return bytes;
  std::optional<Json> settings = ParseJson(bytes);
  // Text that is no JSON object passes through untouched. The date is in UTC, and stamping writes
  // the whole file anew with an indent of 2.
  if (!settings || !settings->is_object() || settings->contains("generatedDate")) return bytes;
  (*settings)["generatedDate"] = fmt::format("{:%Y.%m.%d}", fmt::gmtime(std::time(nullptr)));
  return settings->dump(2);
}

}  // namespace

void GatherFiles(PackContext& context, Package& package) {
  GatherTree(context, "resources", package.BuiltIn);
  GatherTree(context, "bundles", package.Bundled);
  GatherTree(context, "patch", package.Server);
  // Unlike the trees above, settings keep their folder's name in the package path.
  for (auto& [path, bytes] : context.Read("settings")) {
    context.Add(package.BuiltIn, "settings/" + path, StampBuild(path, std::move(bytes)), "settings/" + path);
  }
}

void GatherMaps(PackContext& context, Package& package) {
  for (const auto& [path, text] : context.Read("maps")) {
    if (!path.ends_with(".json")) continue;
    const std::string origin = "maps/" + path;
    // The stem drops the folders, so sub/town_zone.json is added as town_zone.
    const std::string name = fs::path(path).stem();
    const bool isZone = name.ends_with("_zone");
    if (!isZone && !name.ends_with("_arrange")) {
      context.Refuse(origin, "the name must end in _arrange or _zone");
    } else if (const std::optional<Json> json = ParseJson(text)) {
      context.Add(isZone ? package.Zones : package.Arrange, name, WriteJson(*json), origin);
    } else {
      context.Refuse(origin, "malformed JSON");
    }
  }
}

}  // namespace farland
