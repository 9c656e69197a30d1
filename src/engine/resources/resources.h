#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/rx/subject.h"

namespace farland {

class Bundle;

// The game's files, by paths such as "ui/theme.xml". A path is looked for in the mounted bundle that its first part
// names, then in the built-in folder. Aliases are followed, and a path that leads outside is absent.
class Resources {
 public:
  static void SetBuiltInFolder(std::filesystem::path folder);
  static const std::filesystem::path& BuiltInFolder();

  static std::optional<std::string> Read(std::string_view path);
  static bool Exists(std::string_view path);
  // The full paths of the files anywhere below `folder`, sorted. Aliases are not listed.
  static std::vector<std::string> List(std::string_view folder);

  // `key` is a path without its extension. Null when the file is absent or malformed; the latter is logged, once.
  // The asset is decoded once for all its aliases, and kept for as long as its bundle is. T offers
  //   static constexpr std::array kExtensions{".xml"};
  //   static std::shared_ptr<T> Decode(std::string bytes, const std::string& path);  // throws on bad input
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view key) {
    const std::vector<std::string_view> extensions(T::kExtensions.begin(), T::kExtensions.end());
    const Decoder decode = [](std::string bytes, const std::string& path) -> std::shared_ptr<const void> {
      return T::Decode(std::move(bytes), path);
    };
    return std::static_pointer_cast<const T>(_Load(typeid(T), key, extensions, decode));
  }

  // Whether Load would find a file for the key, without reading it: it may still turn out to be malformed.
  template <class T>
  static bool Has(std::string_view key) {
    const std::vector<std::string_view> extensions(T::kExtensions.begin(), T::kExtensions.end());
    return _Has(key, extensions);
  }

  // The bundle's files can be read for as long as the caller keeps it.
  static void Mount(const std::shared_ptr<Bundle>& bundle);
  // Announces the first part of a path that was not found and names no mounted bundle. An observer may mount that
  // bundle on the spot, and the search is repeated.
  static const Subject<std::string>& BundleWanted();
  // Announces, by name, a mounted bundle that failed to read a file it holds: its file on the disk is damaged.
  static const Subject<std::string>& BundleDamaged();
  // Forgets the decoded assets that nobody else holds.
  static void ReleaseUnused();

 private:
  using Decoder = std::shared_ptr<const void> (*)(std::string bytes, const std::string& path);

  static std::shared_ptr<const void> _Load(std::type_index type, std::string_view key,
                                           std::span<const std::string_view> extensions, Decoder decode);
  static bool _Has(std::string_view key, std::span<const std::string_view> extensions);
};

}  // namespace farland
