/*
 * Runs one socket at a time and reports how each connect or disconnect ended through a stored
 * continuation. Connect replaces the socket component and ties its events to _SocketEvents; these
 * arrive at OnConnected, OnDisconnected or OnError, which clear isConnecting and hand the matching
 * continuation to Finish. An override that does not call the base version leaves both undone.
 */
#include "net/client/server_connection.h"

#include "foundation/settings.h"
#include "net/transport/service_client.h"
#include "support/log.h"

namespace farland {
namespace {

// Takes the continuation out first, because it may start the next connect or disconnect.
void Finish(ServerConnection::Continuation& continuation, bool succeeded) {
  const auto call = std::exchange(continuation, nullptr);
  if (call) Guarded("A connection's continuation", [&] { call(succeeded); });
}

}  // namespace

void ServerConnection::OnCreate() {
  const auto key = Settings::Get<std::string>("network.cipherKey");
  if (!key.empty()) _clientConfig.BodyCipher = Cipher(EncryptType::Encrypt_XOR, key);
}

bool ServerConnection::IsConnected() const { return _netClient && _netClient->IsConnected(); }

void ServerConnection::Connect(Continuation callback) {
  // This must come before the new subscriptions, because they share the scope that it resets.
  DropSocket();
  isConnecting = true;
  m_connectCallback = std::move(callback);

  _netClient = Object().Add<ServiceClient>();
  _netClient->OpenHandler.Subscribe(_SocketEvents, [this] { OnConnected(); });
  _netClient->CloseHandler.Subscribe(_SocketEvents, [this] { OnDisconnected(); });
  _netClient->ReceivedHandler.Subscribe(_SocketEvents, [this](const Format& packet) { OnReceivedPacket(packet); });
  _netClient->ErrorHandler.Subscribe(_SocketEvents, [this] { OnError(); });
  _netClient->PingTimeoutHandler.Subscribe(_SocketEvents, [this] { OnPingTimeout(); });
  try {
    _netClient->Connect(_clientConfig);
  } catch (const std::system_error&) {
    // A host that did not resolve fails like any other attempt: a little later.
    After(
        _SocketEvents, 0, [this] { OnError(); }, TimeKind::Unscaled);
  }
}

void ServerConnection::DropSocket() {
  // The subscriptions end before the socket is closed, so a deliberate replacement is not reported
  // as a lost connection.
  _SocketEvents.Reset();
  if (const Ref<ServiceClient> socket = std::exchange(_netClient, nullptr)) {
    socket->PostClose();
    socket->DestroyComponent();
  }
}

void ServerConnection::Disconnect(Continuation callback) {
  // The continuation is stored only when PostClose accepts the close, and then waits for
  // OnDisconnected. Otherwise no event would come to release it, so it runs here.
  if (IsConnected() && _netClient->PostClose()) {
    m_disconnectCallback = std::move(callback);
  } else if (callback) {
    callback(true);
  }
}

void ServerConnection::OnConnected() {
  isConnecting = false;
  Finish(m_connectCallback, true);
}

void ServerConnection::OnDisconnected() {
  isConnecting = false;
  Finish(m_disconnectCallback, true);
}

void ServerConnection::OnError() {
  isConnecting = false;
  Finish(m_connectCallback, false);
}

}  // namespace farland
