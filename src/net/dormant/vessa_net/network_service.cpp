#include "net/dormant/vessa_net/network_service.h"

#include "net/dormant/console.h"

namespace farland::VessaNet {

void ServerUserManager::Add(UserTokenPtr user) {
  const std::scoped_lock lock(m_lockUsers);
  m_Users.push_back(std::move(user));
}

void ServerUserManager::Remove(const UserTokenPtr& user) {
  const std::scoped_lock lock(m_lockUsers);
  std::erase(m_Users, user);
}

bool ServerUserManager::IsExist(const UserTokenPtr& user) const {
  const std::scoped_lock lock(m_lockUsers);
  return std::find(m_Users.begin(), m_Users.end(), user) != m_Users.end();
}

std::vector<UserTokenPtr> ServerUserManager::Users() const {
  const std::scoped_lock lock(m_lockUsers);
  return m_Users;
}

NetworkService::NetworkService(bool use_logicthread) {
  if (use_logicthread) logic_entry.emplace([this](Packet& packet) { Handle(packet); });
}

NetworkService::~NetworkService() {
  _Io.Stop();
  for (const UserTokenPtr& user : usermanager.Users()) user->Close();
  logic_entry.reset();
}

void NetworkService::Initialize(int max_connections, int buffer_size) {
  _Buffers = std::make_shared<BufferManager>(max_connections, buffer_size);
}

int NetworkService::Listen(const std::string& host, int port, int backlog, int udpPort,
                           SessionHandler OnSessionCreated) {
  if (!_Buffers) Initialize();
  Stop();
  m_listener = _Io.Listen(host, port, backlog, udpPort, [=, this](auto socket, std::error_code error) {
    error ? ConsoleLine("Failed to accept client. " + error.message()) : OnNewClient(socket, OnSessionCreated);
  });
  return m_listener->Port();
}

void NetworkService::Stop() {
  if (const auto listener = std::exchange(m_listener, nullptr)) listener->Close();
}

void NetworkService::Connect(const std::string& host, int port, SessionHandler OnConnectSucceed,
                             std::function<void(std::error_code)> OnConnectFailed) {
  if (!IoThread::IsAddress(host)) throw std::invalid_argument("'" + host + "' is no IP address");
  _Io.Connect(host, port, true, [=, this](auto socket, std::error_code error) {
    if (error) {
      if (OnConnectFailed) OnConnectFailed(error);
      return ConsoleLine("Failed to connect. " + error.message());
    }
    Open(socket, std::make_shared<BufferManager>(1, GlobalDefines::CLIENT_BUFFER_SIZE)->Take(), false,
         OnConnectSucceed);
  });
}

void NetworkService::OnNewClient(std::shared_ptr<TcpLink> client_socket, const SessionHandler& OnSessionCreated) {
  BufferManager::Slice buffer = _Buffers->Take();
  if (!buffer) return client_socket->Close();
  Open(client_socket, std::move(buffer), true, OnSessionCreated);
  Packet announcement = Packet::Create(GlobalDefines::SYS_START_HEARTBEAT);
  announcement.Push(uint8_t{GlobalDefines::HEARTBEAT_SEND_INTERVAL_SEC});
  announcement.PrepareToSend();
  client_socket->Send(std::make_shared<const std::string>(announcement.Written()));
}

void NetworkService::Open(std::shared_ptr<TcpLink> socket, BufferManager::Slice buffer, bool accepted,
                          const SessionHandler& attachPeer) {
  const auto token = std::make_shared<UserToken>(*this, std::move(socket));
  usermanager.Add(token);
  if (accepted) token->OnConnected();
  // Receiving begins only after this completion is over, so the peer is there for the first frame.
  token->BeginReceive(std::move(buffer));
  if (attachPeer) attachPeer(token);
}

void NetworkService::Dispatch(Packet packet) {
  logic_entry ? logic_entry->OnMessage(std::move(packet)) : Handle(packet);
}

void NetworkService::Handle(Packet& packet) {
  const UserTokenPtr owner = packet.Owner;
  if (usermanager.IsExist(owner)) owner->OnMessage(packet);
}

}  // namespace farland::VessaNet
