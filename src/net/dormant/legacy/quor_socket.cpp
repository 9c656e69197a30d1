#include "net/dormant/legacy/quor_socket.h"

#include "engine/scene/layout_reader.h"
#include "foundation/settings.h"

namespace farland::AsyncNetwork {

struct QuorSocket::Connection {
  struct Stream {
    std::array<char, Quor::Packet::nMaxBufferSize> mBuffer;
    Quor::PacketBuffer mPacketBuffer;
  };

  std::shared_ptr<TcpLink> link;  // null until it stands
  std::shared_ptr<Stream> stream = std::make_shared<Stream>();
};

QuorSocket::QuorSocket(std::string_view keySetting)
    : EncryptKey(Settings::Get<std::string>(keySetting)),
      ServerIP(Settings::Get<std::string>("legacy_socket.host")),
      ServerPort(Settings::Get<int>("legacy_socket.port")) {}

void QuorSocket::Configure(LayoutReader& reader) {
  reader.Read("encryptType", EncryptType);
  reader.Read("host", ServerIP);
  reader.Read("port", ServerPort);
}

void QuorSocket::OnCreate() { Quor::Packet::SetEncrypt(EncryptType, EncryptKey); }

void QuorSocket::OpenLink(bool noDelay) {
  CloseLink();
  _Connection = std::make_shared<Connection>();
  _Io.Connect(ServerIP, ServerPort, noDelay, [this, mine = std::weak_ptr(_Connection)](auto link, std::error_code) {
    Post(mine, [this, link](Connection& connection) { OnConnected(connection, link); });
  });
}

void QuorSocket::OnConnected(Connection& connection, std::shared_ptr<TcpLink> link) {
  if (!link) {
    CloseLink();
    return OnLinkOpened(false);
  }
  const auto end = [this, mine = std::weak_ptr(_Connection)](LinkEnd how) {
    Post(mine, [this, how](Connection&) { OnLinkEnded(how); });
  };
  const auto stream = connection.stream;
  connection.link = link;
  link->Receive(
      stream->mBuffer,
      {.received =
           [stream](auto bytes) {
             stream->mPacketBuffer.addBuffer({bytes.data(), bytes.size()});
           },
       .ended = [end](std::error_code error) { end(error ? LinkEnd::ReceiveFailed : LinkEnd::ClosedByServer); },
       .sendFailed = [end](std::error_code) { end(LinkEnd::SendFailed); }});
  OnLinkOpened(true);
}

void QuorSocket::CloseLink() {
  if (HasLink()) _Connection->link->Close();
  _Connection = nullptr;
}

bool QuorSocket::HasLink() const { return _Connection && _Connection->link; }

void QuorSocket::Transmit(const Quor::Protocol& protocol) {
  Quor::Packet packet;
  protocol.WritePacket(packet);
  if (!packet.setValidPacket(true)) throw Quor::PacketError(std::string(protocol.repository_id()) + " is too long");
  if (HasLink()) _Connection->link->Send(std::make_shared<const std::string>(packet.getPacketBuffer()));
}

Quor::ProtocolPtr QuorSocket::NextMessage() {
  Quor::Packet packet;
  try {
    if (!HasLink() || !_Connection->stream->mPacketBuffer.readPacket(packet)) return nullptr;
  } catch (const Quor::PacketError&) {
    std::exchange(_Connection->link, nullptr)->Close();
    Post(_Connection, [this](Connection&) { OnLinkEnded(LinkEnd::ReceiveFailed); });
    throw;
  }
  if (Quor::ProtocolPtr message = Quor::ProtocolBroker::createProtocol(packet)) return message;
  throw Quor::PacketError("a frame holds no known message");
}

void QuorSocket::Post(std::weak_ptr<Connection> connection, std::function<void(Connection&)> step) {
  ExecuteOnMainThread->Put([connection = std::move(connection), step = std::move(step)] {
    if (const auto current = connection.lock()) step(*current);
  });
}

}  // namespace farland::AsyncNetwork
