/*
 * Runs the VessaNet server, client, frame resolver and packet pool against each other and against
 * raw sockets that write bytes by hand. A frame is a 4-byte little-endian length that counts
 * itself, a 2-byte id and then the values, so 06000000 0500 is id 5 with nothing after it.
 * Callbacks add to plain local counters, which the tests look at after running frames. Where
 * something has to be seen while no frame runs, a test waits on an atomic instead.
 */
#include "net/dormant/vessa_net/vessa_net_client.h"
#include "net/dormant/vessa_net/vessa_net_server.h"
#include "tests/harness/expected_errors.h"
#include "tests/net/dormant/loopback.h"

namespace farland::VessaNetKit {
namespace {

using namespace VessaNet;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

const std::string kAnnouncement = Bytes("08000000 FEFF 0A00");

Packet Numbered(int16_t id, int16_t value) {
  Packet packet = Packet::Create(id);
  packet.Push(value);
  return packet;
}

TEST(VessaNetFrames, ComeOutTheSameWhereverTheStreamIsCut) {
  const std::string stream = Bytes("06000000 0500  08000000 0700 3412");
  // Both ends are included: cut 0 and cut 14 each hand the resolver one empty span, which must
  // succeed and yield nothing. A cut at 3 splits the first length itself, so the resolver has to
  // keep bytes between calls.
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    MessageResolver resolver;
    std::vector<int> read;
    const auto take = [&](Packet packet) {
      while (packet.Position < packet.PacketSize) read.push_back(packet.PopInt16());
    };
    EXPECT_TRUE(resolver.OnReceive(nullptr, std::span(stream).first(cut), take));
    EXPECT_TRUE(resolver.OnReceive(nullptr, std::span(stream).subspan(cut), take));
    EXPECT_THAT(read, ElementsAre(5, 7, 0x1234)) << cut;
  }
}

TEST(VessaNetFrames, APooledPacketGetsItsNewLength) {
  auto packet = std::make_unique<Packet>(Numbered(1, 2));
  packet->PrepareToSend();
  PacketManager::Instance().Free(std::move(packet));
  packet = PacketManager::Instance().Alloc();
  // The packet freed above was 8 bytes long (4 + 2 + 2). Without a value the next one must come to
  // 6, so no old length may survive the pool.
  packet->SetProtocolID(5);
  packet->PrepareToSend();
  EXPECT_EQ(packet->Written(), Bytes("06000000 0500"));
  EXPECT_THROW(packet->Push(std::string(4091, 'x')), std::out_of_range);
}

TEST(VessaNetSockets, ManyClientsTalkWhileMisbehavingOnesAreDropped) {
  Engine engine;
  auto& server = SceneObject::Create("Server").Add<VessaNetServer>();
  int sessions = 0;
  server.OnConnectedSession = [&](auto&) { ++sessions; };
  server.OnDisonnectedSession = [&](auto&) { --sessions; };
  server.OnReceivedMessage = [&](auto& session, Packet& packet) {
    if (packet.PopProtocolID() == 9) return session->Disconnect();
    Packet relayed = Numbered(2, packet.PopInt16());
    server.BroadcastWithout(session, relayed);
  };
  ASSERT_TRUE(server.StartServer(0));
  ExpectLoggedError("cannot listen");
  EXPECT_FALSE(SceneObject::Create("Rival").Add<VessaNetServer>().StartServer(server.Port()));

  constexpr int kClients = 20;
  std::vector<VessaNetClient*> clients;
  int heard = 0;
  for (int i = 0; i < kClients; ++i) {
    clients.push_back(&SceneObject::Create("Client").Add<VessaNetClient>());
    clients.back()->OnMessage = [&](Packet& packet) {
      heard += packet.PopProtocolID() == 2 && packet.PopInt16() == 77;
    };
    clients.back()->Connect("127.0.0.1", server.Port());
  }
  ASSERT_TRUE(
      TickUntil([&] { return sessions == kClients && std::ranges::all_of(clients, &VessaNetClient::IsConnected); }));

  // Refused in turn: length 0, length 5 (below the 6 bytes of length and id), 0x1001 = 4097, all
  // bits set, then whole frames with the ids -2 and -1. The empty read means that the server has
  // closed the connection.
  for (const char* bad : {"00000000", "05000000 00", "01100000", "FFFFFFFF", "06000000 FEFF", "06000000 FFFF"}) {
    RawSocket rogue;
    rogue.Connect(server.Port());
    EXPECT_EQ(rogue.Read(8), kAnnouncement);
    rogue.Write(Bytes(bad));
    EXPECT_EQ(rogue.Read(1), "") << bad;
  }

  for (VessaNetClient* client : clients) {
    Packet packet = Numbered(1, 77);
    client->Send(packet);
  }
  // Each of the 20 messages reaches the 19 other clients, hence 380.
  EXPECT_TRUE(TickUntil([&] { return heard == kClients * (kClients - 1); }));
  Packet leave = Numbered(9, 0);
  clients[0]->Send(leave);
  EXPECT_TRUE(TickUntil([&] { return !clients[0]->IsConnected() && sessions == kClients - 1; }));
}

TEST(VessaNetSockets, AClientBeatsOnFrameTimeAndReportsAFailedConnect) {
  Engine engine;
  RawSocket listener;
  const int port = listener.Listen();
  auto& client = SceneObject::Create("Client").Add<VessaNetClient>();
  std::vector<NETWORK_EVENT> events;
  client.OnChangedConnectionStatus = [&](NETWORK_EVENT event) { events.push_back(event); };
  EXPECT_THROW(client.Connect("localhost", port), std::invalid_argument);
  client.Connect("127.0.0.1", port);

  RawSocket server = listener.Accept();
  // Announces the value 1. The client answers with id -3 (FDFF), and not before the engine's clock
  // has come to about 1.
  server.Write(Bytes("08000000 FEFF 0100"));
  EXPECT_EQ(server.Read(6), Bytes("06000000 FDFF"));
  EXPECT_GE(Clock::Now(), 0.99);

  server.Close();
  // The listener has to go as well: while it is open the system would complete the second connect
  // by itself, without an Accept, and no ConnectError would follow.
  listener.Close();
  ASSERT_TRUE(TickUntil([&] { return events.size() == 2; }));
  client.Connect("127.0.0.1", port);
  ASSERT_TRUE(TickUntil([&] { return events.size() == 3; }));
  EXPECT_THAT(events, ElementsAre(NETWORK_EVENT::Connected, NETWORK_EVENT::Disconnected, NETWORK_EVENT::ConnectError));
}

// A session that says when the library has made it and when it has removed it.
struct CountedSession : VessaNetSession {
  CountedSession(UserTokenPtr token, VessaNetServer& server, std::atomic<int>& alive)
      : VessaNetSession(std::move(token), server), _Alive(alive) {
    ++_Alive;
  }
  void OnRemoved() override {
    // The count falls after the base class has done its part, so whoever sees 0 knows that the
    // base's removal has run for each counted session.
    VessaNetSession::OnRemoved();
    --_Alive;
  }
  std::atomic<int>& _Alive;
};

// Waits without running frames, so that the server's queued actions stay queued.
bool WaitFor(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(1ms);
  return condition();
}

TEST(VessaNetSockets, ACallbackDroppedWhileItsActionsWaitIsNotCalled) {
  Engine engine;
  auto& server = SceneObject::Create("Server").Add<VessaNetServer>();
  std::atomic<int> alive = 0;
  server.SessionCreator = [&](UserTokenPtr token, VessaNetServer& owner) {
    return std::make_shared<CountedSession>(std::move(token), owner, alive);
  };
  int connected = 0, disconnected = 0;
  // Counts first and clears afterwards, since clearing can destroy the running lambda. The second
  // connect, already queued, then finds no callback and must be skipped.
  server.OnConnectedSession = [&](auto&) { ++connected, server.OnConnectedSession = nullptr; };
  server.OnDisonnectedSession = [&](auto&) { ++disconnected, server.OnDisonnectedSession = nullptr; };
  ASSERT_TRUE(server.StartServer(0));

  std::array<RawSocket, 2> clients;
  for (RawSocket& client : clients) client.Connect(server.Port());
  ASSERT_TRUE(WaitFor([&] { return alive == 2; }));
  for (RawSocket& client : clients) client.Close();
  ASSERT_TRUE(WaitFor([&] { return alive == 0; }));
  // Two connects and two disconnects are waiting, so six frames are enough even at one action a
  // frame.
  for (int frame = 0; frame < 6; ++frame) engine.Tick(0.001);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(disconnected, 1);
}

struct Journal : IPeer {
  void OnMessage(Packet& msg) override {
    if (msg.ProtocolID == 13) throw std::runtime_error("unlucky");
    ids.push_back(msg.ProtocolID);
  }
  void OnRemoved() override { ++removals; }
  void Send(Packet&) override {}
  void Disconnect() override {}

  std::vector<int> ids;
  std::atomic<int> removals = 0;
};

TEST(VessaNetSockets, TheLogicThreadKeepsOrderAndAFullServerGoesOnAccepting) {
  Engine engine;
  const auto journal = std::make_shared<Journal>();
  NetworkService service(true);
  service.Initialize(1, 16);
  const int port = service.Listen("127.0.0.1", 0, 8, 0, [&](auto& token) { token->SetPeer(journal); });

  RawSocket first, surplus;
  first.Connect(port);
  EXPECT_EQ(first.Read(8), kAnnouncement);
  // There is room for one connection, so this one is closed without the announcement.
  surplus.Connect(port);
  EXPECT_EQ(surplus.Read(1), "");

  // Ids 1, -3, -4, 2 and 13. The peer is not told of -3 but is told of -4, and the exception it
  // throws for 13 ends the connection before that id is noted.
  first.Write(Bytes("06000000 0100  06000000 FDFF  06000000 FCFF  06000000 0200  06000000 0D00"));
  EXPECT_EQ(first.Read(1), "");
  ASSERT_TRUE(TickUntil([&] { return journal->removals == 1; }));
  EXPECT_THAT(journal->ids, ElementsAre(1, -4, 2));

  RawSocket next;
  next.Connect(port);
  EXPECT_EQ(next.Read(8), kAnnouncement);
}

}  // namespace
}  // namespace farland::VessaNetKit
