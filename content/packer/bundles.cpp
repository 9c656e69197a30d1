/*
 * Sorts the packed files into bundles by name, zips each bundle and adds one more zip with a
 * manifest of the bundles that each one needs. BuildBundles first fills the map of bundles.
 * Manifest and Zip then read that same map, so files must be under their final paths by then. The
 * needs are found by searching the texts for keys, and then followed from bundle to bundle until
 * nothing new turns up.
 */
#include <zip.h>

#include "content/packer/steps.h"
#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

using Bundles = std::map<std::string, FileSet>;
using Needs = std::map<std::string, std::set<std::string>>;

// 1 January 1980. With one date for all files, equal contents give an equal hash.
constexpr zip_uint16_t kZipDate = (1 << 5) | 1;
// The default, 9, takes several times as long over the figures and saves little.
constexpr zip_uint32_t kDeflateLevel = 4;

std::string Zip(const FileSet& files) {
  const auto require = [](bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot make a zip file");
  };
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(zip_source_buffer_create(nullptr, 0, 0, nullptr),
                                                                      zip_source_free);
  zip_t* archive = zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr);
  require(archive);
  // zip_close gives up the archive's reference to the buffer. This second reference keeps it
  // alive, so that the finished zip can be read below.
  zip_source_keep(memory.get());
  for (const auto& [path, bytes] : files) {
    // The bytes are not copied and are read only in zip_close, so `files` must stay unchanged
    // until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    require(index >= 0 && zip_file_set_dostime(archive, index, 0, kZipDate, 0) == 0);
    const bool isDense = path.ends_with(".wav") || path.ends_with(".png");
    zip_set_file_compression(archive, index, isDense ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kDeflateLevel);
  }
  require(zip_close(archive) == 0);

  zip_stat_t stat;
  require(zip_source_stat(memory.get(), &stat) == 0 && zip_source_open(memory.get()) == 0);
  std::string bytes(stat.size, '\0');
  require(zip_source_read(memory.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
  zip_source_close(memory.get());
  return bytes;
}

// The texts in a file that may be asset keys: alias targets, and whatever a layout or JSON file has in quotes.
std::vector<std::string> MentionedKeys(const std::string& path, const std::string& bytes) {
  std::vector<std::string> keys;
  if (path == kAliasList) {
    // "a=b" gives "b", and a line without "=" gives itself.
    for (const std::string& line : Split(bytes, '\n', EmptyParts::Drop)) keys.push_back(Trim(Split(line, '=').back()));
  } else if (path.ends_with(".xml") || path.ends_with(".json")) {
    // Quoted texts land at the odd places: `<a k="x" m="y">` splits into `<a k=`, `x`, ` m=`, `y`
    // and `>`.
    const std::vector<std::string> parts = Split(bytes, '"');
    for (size_t i = 1; i < parts.size(); i += 2) keys.push_back(parts[i]);
  }
  return keys;
}

Needs DirectNeeds(const Bundles& bundles) {
  Needs needs;
  for (const auto& [name, files] : bundles) {
    // This makes an entry even for a bundle that needs nothing. Without it, `at` in Collect would
    // throw.
    std::set<std::string>& needed = needs[name];
    for (const auto& [path, bytes] : files) {
      for (const std::string& key : MentionedKeys(path, bytes)) {
        if (const std::string other = BundleNameOf(key); bundles.contains(other)) needed.insert(other);
      }
    }
  }
  return needs;
}

void Collect(const Needs& needs, const std::string& name, std::set<std::string>& all) {
  for (const std::string& needed : needs.at(name)) {
    // Going on only from new names ends a circle: from a, with a and b needing each other, it adds
    // b, then a, then finds b present.
    if (all.insert(needed).second) Collect(needs, needed, all);
  }
}

std::string Manifest(const Bundles& bundles) {
  const Needs needs = DirectNeeds(bundles);
  nlohmann::json manifest = nlohmann::json::object();
  for (const auto& [name, files] : bundles) {
    std::set<std::string> all;
    Collect(needs, name, all);
    // In such a circle a bundle reaches itself.
    all.erase(name);
    manifest[name] = all;
  }
  return manifest.dump();
}

}  // namespace

FileSet BuildBundles(PackContext& context, const FileSet& bundled, const std::string& manifest) {
  Bundles bundles;
  for (const auto& [path, bytes] : bundled) {
    const std::string name = BundleNameOf(path);
    // The list moves from its bundle's folder to the root of the zip, under the bare name that
    // MentionedKeys compares with.
    const bool isAliasList = path == fmt::format("{}/{}", name, kAliasList);
    bundles[name][isAliasList ? std::string(kAliasList) : path] = bytes;
  }

  FileSet zips{{manifest, Zip({{"manifest.json", Manifest(bundles)}})}};
  for (const auto& [name, files] : bundles) {
    if (name != ToLower(name) && !files.contains(name + "/scene.xml")) {
      context.Refuse("bundles/" + name, "keys are lowered, so only a scene's bundle may have capitals in its name");
    }
    context.Add(zips, name, Zip(files), "bundles/" + name);
  }
  return zips;
}

}  // namespace farland
