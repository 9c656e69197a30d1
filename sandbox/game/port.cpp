/*
 * Carries bytes between loopback sockets and sessions without blocking. Read accepts newcomers,
 * then feeds what has arrived through each session's cutter, which passes whole frames to the
 * world; Write sends from the outboxes and drops finished links. A failure in reading or writing
 * closes the session, and the sweep in Write removes its link.
 */
#include "sandbox/game/port.h"

#include <poll.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <list>

#include "sandbox/game/world.h"

namespace farland::sandbox {

using asio::ip::tcp;

struct Port::Link {
  tcp::socket socket;
  std::shared_ptr<Session> session;
};

struct Port::Sockets {
  explicit Sockets(int port) : acceptor(io, {asio::ip::address_v4::loopback(), static_cast<uint16_t>(port)}) {}

  // Declared first so that it is destroyed last: the acceptor and the sockets need it to the end.
  asio::io_context io;
  tcp::acceptor acceptor;
  std::list<Link> links;
};

Port::Port(World& world, Server server, int number)
    : _World(world), _Server(server), _Sockets(std::make_unique<Sockets>(number)) {
  _Sockets->acceptor.non_blocking(true);
}

Port::~Port() = default;

int Port::Number() const { return _Sockets->acceptor.local_endpoint().port(); }

void Port::Accept() {
  // Asked at every poll, and mostly with nobody waiting: the system makes a whole socket for an accept before it finds
  // the queue empty, and tells that the queue is empty for much less.
  pollfd waiting{.fd = _Sockets->acceptor.native_handle(), .events = POLLIN};
  while (poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN)) {
    std::error_code error;
    tcp::endpoint peer;
    tcp::socket socket = _Sockets->acceptor.accept(peer, error);
    if (!error) socket.non_blocking(true, error);
    if (error) return;
    socket.set_option(tcp::no_delay(true), error);
    _Sockets->links.push_back({std::move(socket), _World.OpenSession(_Server, peer.port())});
  }
}

void Port::Read() {
  Accept();
  for (Link& link : _Sockets->links) Read(link);
}

void Port::Read(Link& link) {
  Session& session = *link.session;
  const auto onFrame = [&](const FrameHeader& header, auto body) { _World.Receive(link.session, header, body); };
  std::array<uint8_t, 4096> chunk;
  while (!session.IsClosing()) {
    std::error_code error;
    const size_t size = link.socket.read_some(asio::buffer(chunk), error);
    if (error == asio::error::would_block) return;
    session._BytesReceived += size;
    // The peer's end of stream arrives as an error too, and so closes the session.
    if (error || !session._Cutter.Feed(std::span(chunk).first(size), onFrame)) session.Close();
  }
}

void Port::Write() {
  for (Link& link : _Sockets->links) Write(link);
  std::erase_if(_Sockets->links, [this](const Link& link) {
    // A closing session keeps its link until the outbox is empty, so its last answers still go
    // out.
    const bool done = link.session->IsClosing() && link.session->_Outbox.empty();
    if (done) _World.EndSession(*link.session);
    return done;
  });
}

void Port::Write(Link& link) {
  std::vector<uint8_t>& outbox = link.session->_Outbox;
  if (outbox.empty()) return;
  std::error_code error;
  const size_t size = link.socket.write_some(asio::buffer(outbox), error);
  // The system may take a part: of 10000 bytes with 4096 taken, 5904 wait for the next call.
  outbox.erase(outbox.begin(), outbox.begin() + size);
  if (error && error != asio::error::would_block) {
    // Emptied because nothing more can be sent, and the sweep waits for an empty outbox.
    outbox.clear();
    link.session->Close();
  }
}

}  // namespace farland::sandbox
