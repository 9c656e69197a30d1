#include "engine/resources/resources.h"

#include "engine/resources/bundle.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAliasHops = 8;

class FolderSource : public FileSource {
 public:
  explicit FolderSource(fs::path root = {}) : _Root(std::move(root)) { ReadAliases(); }

  const fs::path& Root() const { return _Root; }

  bool Contains(const std::string& path) const final {
    if (_Seen.contains(path)) return true;
    std::error_code ignored;
    if (_Root.empty() || !fs::is_regular_file(_Root / path, ignored)) return false;
    _Seen.insert(path);
    return true;
  }

  std::optional<std::string> Read(const std::string& path) const final {
    return _Root.empty() ? std::nullopt : ReadFile(_Root / path);
  }

  std::vector<std::string> List(const std::string& folder) const final {
    std::vector<std::string> paths;
    if (_Root.empty()) return paths;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(_Root / folder, ignored)) {
      if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(_Root).generic_string());
    }
    return paths;
  }

 private:
  fs::path _Root;
  mutable std::unordered_set<std::string> _Seen;  // spares asking the disk on every cached load
};

struct Location {
  std::shared_ptr<FileSource> source;
  std::string path;
};

struct Library {
  std::shared_ptr<FolderSource> builtIn = std::make_shared<FolderSource>();
  std::unordered_map<std::string, std::vector<std::weak_ptr<Bundle>>> mounted;
  Subject<std::string> bundleWanted;
  Subject<std::string> bundleDamaged;

  // One bundle may be mounted twice, by two holders.
  std::shared_ptr<FileSource> BundleFor(std::string_view path) {
    const auto found = mounted.find(Bundle::NameOf(path));
    if (found == mounted.end()) return nullptr;
    std::erase_if(found->second, [](const auto& bundle) { return bundle.expired(); });
    return found->second.empty() ? nullptr : found->second.front().lock();
  }

  std::vector<std::shared_ptr<FileSource>> SourcesFor(std::string_view path) {
    if (std::shared_ptr<FileSource> bundle = BundleFor(path)) return {std::move(bundle), builtIn};
    return {builtIn};
  }

  std::optional<Location> FindFile(const std::string& key, std::span<const std::string_view> extensions) {
    for (const std::shared_ptr<FileSource>& source : SourcesFor(key)) {
      for (const std::string_view extension : extensions) {
        std::string path = key + std::string(extension);
        if (source->Contains(path)) return Location{source, std::move(path)};
      }
    }
    return std::nullopt;
  }

  std::optional<std::string> FollowAlias(const std::string& key) {
    for (const std::shared_ptr<FileSource>& source : SourcesFor(key)) {
      if (std::optional<std::string> target = source->FollowAlias(key)) return target;
    }
    return std::nullopt;
  }

  // True when the path's bundle has only now been mounted.
  bool AskForBundle(const std::string& key) {
    if (BundleFor(key)) return false;
    bundleWanted.Emit(Bundle::NameOf(key));
    return BundleFor(key) != nullptr;
  }

  std::optional<Location> Locate(std::string key, std::span<const std::string_view> extensions) {
    for (int hop = 0; hop < kMaxAliasHops && IsSafeRelativePath(key); ++hop) {
      if (std::optional<Location> location = FindFile(key, extensions)) return location;
      if (std::optional<std::string> target = FollowAlias(key)) {
        key = std::move(*target);
      } else if (!AskForBundle(key)) {
        break;
      }
    }
    return std::nullopt;
  }

  // A bundle lists only what it holds, so a file that it cannot read is damaged.
  std::optional<std::string> Read(const Location& location) {
    std::optional<std::string> bytes = location.source->Read(location.path);
    if (const auto* bundle = dynamic_cast<const Bundle*>(location.source.get()); !bytes && bundle) {
      bundleDamaged.Emit(bundle->Name());
    }
    return bytes;
  }

  std::optional<Location> Locate(std::string_view path) {
    constexpr std::string_view kAsWritten[] = {""};
    return Locate(std::string(path), kAsWritten);
  }
};

Library& TheLibrary() { return EngineLocal<Library>(); }

}  // namespace

void Resources::SetBuiltInFolder(fs::path folder) {
  TheLibrary().builtIn = std::make_shared<FolderSource>(std::move(folder));
}

const fs::path& Resources::BuiltInFolder() { return TheLibrary().builtIn->Root(); }

std::optional<std::string> Resources::Read(std::string_view path) {
  const std::optional<Location> location = TheLibrary().Locate(path);
  return location ? TheLibrary().Read(*location) : std::nullopt;
}

bool Resources::Exists(std::string_view path) { return TheLibrary().Locate(path).has_value(); }

std::vector<std::string> Resources::List(std::string_view folder) {
  const std::string name = TrimEnd(folder, "/");
  if (!IsSafeRelativePath(name)) return {};
  std::set<std::string> paths;
  for (const std::shared_ptr<FileSource>& source : TheLibrary().SourcesFor(name)) {
    for (std::string& path : source->List(name)) paths.insert(std::move(path));
  }
  return {paths.begin(), paths.end()};
}

bool Resources::_Has(std::string_view key, std::span<const std::string_view> extensions) {
  return TheLibrary().Locate(std::string(key), extensions).has_value();
}

std::shared_ptr<const void> Resources::_Load(std::type_index type, std::string_view key,
                                             std::span<const std::string_view> extensions, Decoder decode) {
  const std::optional<Location> location = TheLibrary().Locate(std::string(key), extensions);
  if (!location) return nullptr;

  // The entry is made first, so that a file that leads back to itself finds nothing instead of recursing.
  const std::pair id(type, location->path);
  const auto [entry, isNew] = location->source->Decoded.try_emplace(id);
  if (!isNew) return entry->second;

  std::shared_ptr<const void> asset;
  if (std::optional<std::string> bytes = TheLibrary().Read(*location)) {
    Guarded(location->path, [&] { asset = decode(std::move(*bytes), location->path); });
  }
  return location->source->Decoded[id] = asset;
}

void Resources::Mount(const std::shared_ptr<Bundle>& bundle) {
  auto& holders = TheLibrary().mounted[ToLower(bundle->Name())];
  std::erase_if(holders, [](const auto& held) { return held.expired(); });
  holders.push_back(bundle);
}

const Subject<std::string>& Resources::BundleWanted() { return TheLibrary().bundleWanted; }

const Subject<std::string>& Resources::BundleDamaged() { return TheLibrary().bundleDamaged; }

void Resources::ReleaseUnused() {
  const auto release = [](FileSource& source) {
    std::erase_if(source.Decoded, [](const auto& entry) { return entry.second.use_count() == 1; });
  };
  release(*TheLibrary().builtIn);
  for (const auto& [name, holders] : TheLibrary().mounted) {
    for (const std::weak_ptr<Bundle>& held : holders) {
      if (const std::shared_ptr<Bundle> bundle = held.lock()) release(*bundle);
    }
  }
}

}  // namespace farland
