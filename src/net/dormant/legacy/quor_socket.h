#pragma once

#include <memory>
#include <string>

#include "foundation/do_on_main_thread.h"
#include "net/dormant/io_thread.h"
#include "net/dormant/quor/protocol.h"

namespace farland::AsyncNetwork {

enum class DisconnectReason {
  Cannnot_Connect,
  Client_Disconnect,
  Server_Disconnect,
  Network_Unusable,
  Network_Changed
};

// What the two legacy clients share: one TCP connection that carries Quor messages. All of it, the hooks too, belongs
// to the main thread, and nothing of a closed connection reaches the next.
class QuorSocket : public DoOnMainThread {
 public:
  // The cipher is the whole process's, and is set when the component is created.
  Quor::EncryptType EncryptType = Quor::EncryptType::Encrypt_None;
  std::string EncryptKey;
  std::string ServerIP;  // a name or an address
  int ServerPort = 0;

  void Configure(LayoutReader& reader) override;

 protected:
  enum class LinkEnd { ClosedByServer, ReceiveFailed, SendFailed };

  // The defaults are the settings "legacy_socket.*".
  explicit QuorSocket(std::string_view keySetting);
  void OnCreate() override;

  void OpenLink(bool noDelay);
  void CloseLink();
  bool HasLink() const;
  // Throws Quor::PacketError, sending nothing, for a message that makes no frame.
  void Transmit(const Quor::Protocol& protocol);
  // Null when none has come. Throws Quor::PacketError for a frame that makes no message; if it was the frame itself
  // that could not be read, OnLinkEnded follows.
  Quor::ProtocolPtr NextMessage();

  virtual void OnLinkOpened(bool succeeded) = 0;
  // The messages that came before the end can still be read.
  virtual void OnLinkEnded(LinkEnd end) = 0;

 private:
  struct Connection;

  void OnConnected(Connection& connection, std::shared_ptr<TcpLink> link);
  // From any thread: runs `step` on the main thread, if `connection` is still the current one.
  void Post(std::weak_ptr<Connection> connection, std::function<void(Connection&)> step);

  std::shared_ptr<Connection> _Connection;
  IoThread _Io;
};

}  // namespace farland::AsyncNetwork
