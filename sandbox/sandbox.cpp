#include "sandbox/sandbox.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace farland {
namespace {

Cipher CipherOf(const std::filesystem::path& content) {
  const std::filesystem::path path = content / "builtin/settings/network.json";
  std::ifstream file(path);
  if (!file) throw std::runtime_error("Cannot read " + path.string());
  return {EncryptType::Encrypt_XOR, nlohmann::json::parse(file).at("cipherKey").get<std::string>()};
}

}  // namespace

Sandbox::Sandbox(const SandboxOptions& options)
    : _World(CipherOf(options.content)),
      _GamePort(_World, sandbox::Server::Game, options.gamePort),
      _ChatPort(_World, sandbox::Server::Chat, options.chatPort),
      _Patch(options.content / "patch", options.patchPort) {
  _World.tables.LoadFolder(options.content / "installed");
  _World.host = kHost;
  _World.gamePort = GamePort();
  _World.chatPort = ChatPort();
}

Json Sandbox::ClientSettings() const {
  return {{"SDKConfiguration", {{"sdk_url", _Patch.Url()}}}, {"options", {{"contentHost", _Patch.Url()}}}};
}

void Sandbox::Poll() {
  _GamePort.Read();
  _ChatPort.Read();
  _GamePort.Write();
  _ChatPort.Write();
}

}  // namespace farland
