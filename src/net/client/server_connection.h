#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "net/transport/client_config.h"
#include "net/transport/format.h"

namespace farland {

class ServiceClient;

// What the game and the chat client share: an address, and a socket component that each connect replaces.
class ServerConnection : public Component {
 public:
  using Continuation = std::function<void(bool succeeded)>;

  // True as soon as the socket is up, which is a moment before the continuation of Connect hears of it.
  bool IsConnected() const;
  bool IsConnecting() const { return isConnecting; }
  const ClientConfig& Config() const { return _clientConfig; }

  // Closes the present connection without a word. The continuation of an unfinished attempt is never called.
  virtual void Connect(Continuation callback = {});
  // The continuation is called at once when there is nothing to close.
  void Disconnect(Continuation callback = {});

 protected:
  void OnCreate() override;

  virtual void OnConnected();
  virtual void OnDisconnected();
  virtual void OnReceivedPacket(const Format& packet) = 0;
  virtual void OnError();
  virtual void OnPingTimeout() {}

  // Nothing more is heard of the present socket.
  void DropSocket();
  bool DisconnectWasAsked() const { return m_disconnectCallback != nullptr; }

  ClientConfig _clientConfig;
  Ref<ServiceClient> _netClient;

 private:
  Scope _SocketEvents;
  Continuation m_connectCallback;
  Continuation m_disconnectCallback;
  bool isConnecting = false;
};

}  // namespace farland
