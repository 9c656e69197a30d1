/*
 * Assembles the loopback servers around one shared world. The constructor opens the ports, loads
 * the tables, then tells the patch zone and the platform where everything ended up. The game and
 * chat sockets move only when the caller runs Poll, while the web servers answer on threads of
 * their own.
 */
#include "sandbox/sandbox.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/tables/groups/shop_table.h"

namespace farland {
namespace {

// A missing file, bad JSON or an absent cipherKey throws here, before any port is opened, because
// _World is the first member to be built.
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
      _Patch(options.content / "patch", options.patchPort),
      _Platform(options.platformPort) {
  _World.installed = options.content / "installed";
  _World.tables.LoadFolder(_World.installed);
  _World.host = kHost;
  _World.gamePort = GamePort();
  _World.chatPort = ChatPort();
  _World.startLevel = options.startLevel;

  // A port given as 0 is known only once its member is built, so the addresses are passed on in
  // the body.
  _Patch.UpdateZone(
      {{"sdk_uri", _Platform.Url()}, {"billing_uri", _Platform.Url()}, {"sdk_secretKey", PlatformServer::kApiKey}});
  _Platform.AddGameServer("Dawnreach", kHost, GamePort());
  for (const auto& row : _World.Table<TBL::FLM_Shop::RootObject>().Shop) {
    if (row.BuyType == TBL::BuyType_Cash) _Platform.AddProduct(row.CashCode, row.CashCode, row.MoneyPrice);
  }
}

Json Sandbox::ClientSettings() const {
  return {{"SDKConfiguration", {{"sdk_url", _Patch.Url()}}},
          {"options", {{"contentHost", _Platform.Host()}}},
          {"platform", {{"web_api_url", _Platform.Url()}}},
          {"log", {{"address", _Platform.Url() + "api/client/log"}}},
          {"lookups", {{"geolocation", _Platform.Host()}}}};
}

// Both ports are read before either is written, so what a read on one queues for the other can
// leave in the same call.
void Sandbox::Poll() {
  _GamePort.Read();
  _ChatPort.Read();
  _GamePort.Write();
  _ChatPort.Write();
}

}  // namespace farland
