/*
 * Serves /versions.json from a zone kept in memory, and patch files from a folder, where published
 * bytes take precedence over those on disk. Requests for the desktop platform are led to the
 * packed Android files. UpdateZone and Publish take the HTTP server's lock, which the handler
 * already holds when _Answer runs, so a request sees a file and its list change together.
 */
#include "sandbox/web/patch_server.h"

#include "foundation/patch_layout.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/strings.h"

namespace farland {
namespace {

namespace fs = std::filesystem;

// The packer makes bundles for this platform alone. They suit a developer's desktop just as well, under its name.
constexpr std::string_view kPackedPlatform = "Android";
constexpr std::string_view kDesktopPlatform = "StandaloneWindows64";

// A file whose parent folder belongs to a known kind is listed in that same folder. Any other path
// falls back to the version file under /Android.
std::string ListBeside(const fs::path& file) {
  for (const PatchDataKind* kind : kPatchDataKinds) {
    if (file.parent_path().filename() == kind->Folder) return file.parent_path() / kind->List;
  }
  return fs::path("/") / kPackedPlatform / kVersionFileName;
}

}  // namespace

PatchServer::PatchServer(fs::path folder, int port)
    : _Folder(std::move(folder)), _Http([this](const WebRequest& request) { return _Answer(request); }, port) {
  // Url() can be used here because _Http, the last member, has bound its port by now.
  UpdateZone({{"version", "1.0.0"},
              {"market", "GooglePlay"},
              {"server_maintenance", false},
              {"expired", false},
              {"bundle_uri", Url()},
              {"download_uri", Url() + "/store"},
              {"data_version", 1}});
}

void PatchServer::UpdateZone(const Json& members) {
  const auto lock = _Http.Lock();
  _Zone.update(members);
}

void PatchServer::Publish(const std::string& path, std::string bytes) {
  const auto lock = _Http.Lock();
  const std::string listPath = ListBeside(path);
  const std::string name = fs::path(path).stem();
  // The new entry comes first and an old one of the same name is dropped below, so publishing a
  // file twice leaves one entry. A missing or unreadable list counts as empty.
  Json list = Json::array({{{"fileName", name}, {"hash", ToHex(Sha256(bytes))}, {"size", bytes.size()}}});
  for (const Json& entry : ParseJson(_Read(listPath).value_or("[]")).value_or(Json::array())) {
    if (JsonGet<std::string>(entry, "fileName") != name) list.push_back(entry);
  }
  // _Read finds this list before the one on disk, so the next Publish builds on it.
  _Published[listPath] = WriteJson(list);
  _Published[path] = std::move(bytes);
}

std::optional<std::string> PatchServer::_Read(const std::string& path) const {
  if (const auto published = _Published.find(path); published != _Published.end()) return published->second;
  // The leading '/' has to go: joining an absolute path to _Folder would discard _Folder.
  const std::string relative = path.substr(1);
  return IsSafeRelativePath(relative) ? ReadFile(_Folder / relative) : std::nullopt;
}

WebAnswer PatchServer::_Answer(const WebRequest& request) const {
  if (request.Path == "/versions.json") return {.Body = WriteJson({{"versions", Json::array({_Zone})}})};
  // "/StandaloneWindows64/x" is looked up as "/Android/x", among the published files as well.
  const std::string path = Replace(request.Path, kDesktopPlatform, kPackedPlatform);
  std::optional<std::string> bytes = _Read(path);
  if (!bytes) return {404, "Not found", "text/plain"};
  // The list names the manifest, which is called after the platform.
  if (path != request.Path && path.ends_with(kVersionFileName)) {
    bytes = Replace(*bytes, kPackedPlatform, kDesktopPlatform);
  }
  return {200, std::move(*bytes), "application/octet-stream"};
}

}  // namespace farland
