/*
 * Runs the whole packing: the steps fill a Package in memory, a Publisher lays its contents out
 * with their hashes, and only then are the output folders written. Problems gather in the shared
 * PackContext, so one run can report many. A stamp with the fingerprint of the sources lets an
 * unchanged packing end at once.
 */
#include "content/packer/packer.h"

#include "content/packer/steps.h"
#include "foundation/patch_layout.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/json.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

// The sample game is packed for the platform that the shipped settings name.
const std::string kPlatform = "Android";
constexpr int kDataVersion = 1;

using Step = void (*)(PackContext&, Package&);
constexpr Step kSteps[] = {GatherFiles, PoseFigures, MakeMovies, BuildMaps, GatherMaps, MergeTables, ResolveAliases};

// Changes whenever a source is added, removed or saved.
std::string Fingerprint(const fs::path& sources, const std::string& version) {
  std::string facts = version;
  // Sizes and times stand in for the contents, which would be slow to read. ListFiles returns a
  // sorted set, so the same files give the same text.
  for (const std::string& path : ListFiles(sources)) {
    const fs::path file = sources / path;
    facts += fmt::format("{} {} {}\n", path, fs::file_size(file), fs::last_write_time(file).time_since_epoch().count());
  }
  return ToHex(Sha256(facts));
}

// Lays files out for the server and for the device, each with its list.
class Publisher {
 public:
  Publisher(PackContext& context, FileSet server) : _Context(context), _Server(std::move(server)) {}

  void AddBundles(const FileSet& bundles) { _Add(bundles, kPlatform, kVersionFileName, "", kBundleExtension); }
  void AddData(const FileSet& files, const PatchDataKind& kind) {
    _Add(files, fmt::format("data/{}/{}", kDataVersion, kind.Folder), kind.List, kind.Extension, kind.Extension);
  }

  void Write(const fs::path& output) {
    // The server has one list for each folder, but the device has a single one for everything, so
    // this must follow the last AddBundles or AddData.
    _Installed[std::string(kVersionFileName)] = WriteJson(_LocalList);
    MirrorFiles(output / "patch", _Server);
    MirrorFiles(output / "installed", _Installed);
  }

 private:
  void _Add(const FileSet& files, const std::string& folder, std::string_view listName,
            std::string_view serverExtension, std::string_view localExtension) {
    Json list = Json::array();
    for (const auto& [name, bytes] : files) {
      // The device's list is keyed by the bare name, so two such files would be fetched again at every start.
      if (!_Names.insert(name).second) _Context.Refuse(name, "two patch files have this name");
      list.push_back({{"fileName", name}, {"hash", ToHex(Sha256(bytes))}, {"size", bytes.size()}});
      _LocalList.push_back(list.back());
      _Server[fmt::format("{}/{}{}", folder, name, serverExtension)] = bytes;
      _Installed[name + std::string(localExtension)] = bytes;
    }
    _Server[fmt::format("{}/{}", folder, listName)] = WriteJson(list);
  }

  PackContext& _Context;
  FileSet _Server;
  FileSet _Installed;
  Json _LocalList = Json::array();
  std::set<std::string> _Names;
};

}  // namespace

std::vector<std::string> Pack(const fs::path& sources, const fs::path& output, const std::string& version) {
  const fs::path stamp = output / "packed.stamp";
  const std::string fingerprint = Fingerprint(sources, version);
  if (ReadFile(stamp) == fingerprint) return {};
  // Goes before any output changes. Otherwise, if a run broke off halfway and the sources were
  // then put back, the old stamp would match again over half-written folders.
  fs::remove(stamp);

  PackContext context(sources, output / "cache", version);
  Package package;
  for (const Step step : kSteps) step(context, package);

  Publisher publisher(context, std::move(package.Server));
  publisher.AddBundles(BuildBundles(context, package.Bundled, kPlatform));
  publisher.AddData(package.Tables, kTableData);
  publisher.AddData(package.Arrange, kArrangeData);
  publisher.AddData(package.Zones, kZoneData);
  // Checked only now because BuildBundles and the publisher can refuse things too.
  if (!context.Problems().empty()) return context.Problems();

  MirrorFiles(output / "builtin", package.BuiltIn);
  publisher.Write(output);
  // A run with problems has returned by now and so leaves the older cache entries in place.
  context.DropUnusedCache();
  if (!WriteFileAtomically(stamp, fingerprint)) return {"cannot write " + stamp.string()};
  return {};
}

}  // namespace farland
