#pragma once

#include <filesystem>

#include "sandbox/web/http_server.h"
#include "support/json.h"

namespace farland {

// Offers the packer's patch folder, and a zone list that leads back to itself.
class PatchServer {
 public:
  explicit PatchServer(std::filesystem::path folder, int port = 0);

  // The client's setting "SDKConfiguration.sdk_url".
  std::string Url() const { return _Http.Url(); }
  HttpServer& Http() { return _Http; }

  // Changes members of the one zone: {{"sdk_uri", ...}, {"server_maintenance", true}}.
  void UpdateZone(const Json& members);
  // Offers these bytes under a path such as "/data/1/table/FLM_Item.bytes", and brings its list up to date.
  void Publish(const std::string& path, std::string bytes);

 private:
  WebAnswer _Answer(const WebRequest& request) const;
  std::optional<std::string> _Read(const std::string& path) const;

  std::filesystem::path _Folder;
  Json _Zone;
  std::map<std::string, std::string> _Published;
  HttpServer _Http;
};

}  // namespace farland
