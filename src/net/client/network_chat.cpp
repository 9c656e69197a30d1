/*
 * Brings the chat connection up by polling and signs in on it. A repeating check leads to
 * ReqChatLogin, which connects once the game connection is up, an address is set and the offered
 * arrival test says yes, and then sends the stored token. Incoming packets must be admitted before
 * they go to the command registered for their code.
 */
#include "net/client/network_chat.h"

#include "engine/scene/layout_registry.h"
#include "foundation/network_queries.h"
#include "foundation/offered.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/service_client.h"
#include "protocol/messages/chat_server.h"

namespace farland {

FARLAND_COMPONENT(NetworkChat);

namespace {

struct Arrival : Offered<std::function<bool()>> {};

Arrival& OfferedArrival() { return EngineLocal<Arrival>(); }

}  // namespace

void NetworkChat::OfferArrival(Owner world, std::function<bool()> arrived) {
  OfferedArrival().Set(std::move(world), std::move(arrived));
}

void NetworkChat::SetAddress(const std::string& host, int port, std::string chatToken) {
  _clientConfig.ServerIP = Utility::GetHostIP(host);
  _clientConfig.ServerPort = port;
  _chatToken = std::move(chatToken);
}

void NetworkChat::OnStart() {
  Every(this, 1, [this] { CheckUpdate(); });
}

void NetworkChat::CheckUpdate() {
  if (Clock::Now() <= nextTime) return;
  // A check at time 10 moves the next try to 13, and checks up to and including 13 return at once.
  // Calling ReqChatLogin directly bypasses this spacing.
  nextTime = Clock::Now() + TimeLeft;
  ReqChatLogin();
}

void NetworkChat::ReqChatLogin() {
  const Ref<NetworkClient> game = NetworkClient::Instance();
  if (!game || !game->IsConnected() || IsConnected() || IsConnecting() || _clientConfig.ServerPort == 0) return;
  const auto* arrived = OfferedArrival().Get();
  if (!arrived || !(*arrived)()) return;
  Connect([this](bool connected) {
    if (!connected) return;
    SendPacket(Helper::BUILD(
        CTCS_USER_AUTH_REQT{.CharNick = NetworkClient::SignedIn().characterName(), .AuthToken = _chatToken}));
  });
}

void NetworkChat::SendPacket(Packet packet) {
  if (IsConnected() && !IsConnecting()) _netClient->SendPacket(std::move(packet));
}

void NetworkChat::OnReceivedPacket(const Format& packet) {
  if (!AdmitPacket(packet)) return;
  // A code with no registered command is dropped without notice.
  if (const Register::Command command = Register::GETINSTANCE().Find(packet.GetCode())) command(packet);
}

}  // namespace farland
