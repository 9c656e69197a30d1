#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "net/dormant/vessa_net/logic_message_entry.h"
#include "net/dormant/vessa_net/user_token.h"

namespace farland::VessaNet {

// The live connections. What to do with one whose LatestHeartbeatTime is old is the application's choice.
class ServerUserManager {
 public:
  void Add(UserTokenPtr user);
  void Remove(const UserTokenPtr& user);
  bool IsExist(const UserTokenPtr& user) const;
  int GetTotal() const { return static_cast<int>(Users().size()); }
  std::vector<UserTokenPtr> Users() const;

 private:
  mutable std::mutex m_lockUsers;
  std::vector<UserTokenPtr> m_Users;
};

// The library's entry, for servers and clients alike. Its callbacks run on the socket thread before the connection
// receives anything: that is where the application attaches its peer.
class NetworkService {
 public:
  using SessionHandler = std::function<void(const UserTokenPtr&)>;

  // Without a logic thread, peers are called on the socket thread.
  explicit NetworkService(bool use_logicthread = false);
  // Closes every connection, and joins the threads.
  ~NetworkService();

  // For a server, before Listen. A connection beyond `max_connections` is closed at once.
  void Initialize(int max_connections = GlobalDefines::MAX_CONNECTIONS,
                  int buffer_size = GlobalDefines::CLIENT_BUFFER_SIZE);
  // Gives the port. Throws std::system_error when it cannot listen.
  int Listen(const std::string& host, int port, int backlog, int udpPort, SessionHandler OnSessionCreated);
  // Open connections stay.
  void Stop();

  // Throws std::invalid_argument for a host that is no address literal.
  void Connect(const std::string& host, int port, SessionHandler OnConnectSucceed,
               std::function<void(std::error_code)> OnConnectFailed);

  ServerUserManager usermanager;

 private:
  friend class UserToken;

  void OnNewClient(std::shared_ptr<TcpLink> client_socket, const SessionHandler& OnSessionCreated);
  void Open(std::shared_ptr<TcpLink> socket, BufferManager::Slice buffer, bool accepted,
            const SessionHandler& attachPeer);
  void Dispatch(Packet packet);
  void Handle(Packet& packet);

  std::shared_ptr<BufferManager> _Buffers;
  std::optional<LogicMessageEntry> logic_entry;
  IoThread _Io;
  std::shared_ptr<TcpListener> m_listener;
};

}  // namespace farland::VessaNet
