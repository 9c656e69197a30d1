/*
 * Drives a ServiceClient from the server's end of a real loopback connection. The test thread
 * writes and reads raw frames through peer and runs the engine's frames, while the client's own
 * thread moves the bytes, pings and watches for silence by a clock that the test sets. What the
 * client reports is queued and turns up in events when a frame runs, as open, close, error,
 * timeout or the text of a packet. Because two threads are at work, a test waits for bytes to be
 * taken in before it moves the clock or relies on a single frame.
 */
#include "net/transport/service_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <mutex>
#include <thread>

#include "protocol/messages/account.h"
#include "tests/net/transport/half_open_proxy.h"

namespace farland {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

// The client's clock, which the test sets. While nothing arrives, only the client's ticks read it, once each and one
// after another on the client's thread: a second read of a time shows that a whole tick ran at that time.
class SetClock {
 public:
  std::chrono::milliseconds Read() {
    const std::scoped_lock lock(_Lock);
    ++_Reads;
    return _Now;
  }
  void Set(std::chrono::milliseconds now) {
    const std::scoped_lock lock(_Lock);
    _Now = now;
    // Time and count change under one lock, so a read of the old time cannot be counted for the
    // new one.
    _Reads = 0;
  }
  int ReadsSinceSet() const {
    const std::scoped_lock lock(_Lock);
    return _Reads;
  }

 private:
  mutable std::mutex _Lock;
  std::chrono::milliseconds _Now{};
  int _Reads = 0;
};

// A client, and a bare socket that plays its server.
class ServiceClientTest : public testing::Test {
 protected:
  ServiceClientTest() {
    client->OpenHandler.Subscribe(engine, [this] { events.push_back("open"); });
    client->CloseHandler.Subscribe(engine, [this] { events.push_back("close"); });
    client->ErrorHandler.Subscribe(engine, [this] { events.push_back("error"); });
    client->PingTimeoutHandler.Subscribe(engine, [this] { events.push_back("timeout"); });
    client->ReceivedHandler.Subscribe(engine, [this](const Format& packet) {
      events.push_back(packet.IsReadable() ? packet.Read<STC_USER_ACCOUNT_ACK>().TempToken() : "unreadable");
    });
  }

  void TearDown() override {
    // Shutting down first makes the client let go of the packets it still holds. After that each
    // packet must be back in the pool, including those that were dropped or not delivered.
    engine.Shutdown();
    EXPECT_EQ(Factory::FACTORY().InUse(), 0);
  }

  void Open() {
    // The system completes the connection from the acceptor's backlog, so one thread can connect
    // first and accept afterwards. The open event is taken out again, and the caller starts with
    // an empty list.
    client->Connect(config);
    acceptor.accept(peer);
    // Keeps small writes from being held back and joined, so that a split made by a test goes out
    // as it is.
    peer.set_option(tcp::no_delay(true));
    RunUntilEvents(1);
    ASSERT_THAT(std::exchange(events, {}), ElementsAre("open"));
  }

  // Without running a frame.
  static void Await(const std::function<bool()>& condition) {
    // Running out of time throws, so callers need no check and a test that hangs ends as a
    // failure.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Waited in vain");
      std::this_thread::sleep_for(100us);
    }
  }
  void RunUntilEvents(size_t count) {
    Await([&] { return engine.Tick(0.02), events.size() >= count; });
  }
  // Until the client has taken in this many bytes in all. Only then has its keep-alive heard every whole frame among
  // them, at the time that the clock showed meanwhile: the event of a frame may be delivered before.
  void AwaitTaken(size_t bytes) {
    Await([&] { return client->GetTraffic().BytesReceived == bytes; });
  }
  // Sets the clock, and returns once a whole tick of the client's thread has run at the time set.
  void AwaitTickAt(std::chrono::milliseconds time) {
    clock.Set(time);
    Await([&] { return clock.ReadsSinceSet() >= 2; });
  }

  Bytes FrameOf(const std::string& text) const {
    const Packet packet = Helper::BUILD(STC_USER_ACCOUNT_ACKT{.TempToken = text});
    // Uses the client's own cipher, so the bytes serve both as input for the client and as what it
    // should have sent.
    packet->EndPacket(config.BodyCipher);
    return {packet->GetBuffer().begin(), packet->GetBuffer().end()};
  }
  static Bytes HeaderOf(int32_t code, int32_t bodySize) {
    Bytes bytes(FrameHeader::kSize);
    FrameHeader{.Code = code, .BodySize = bodySize}.Write(bytes);
    return bytes;
  }
  static Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
  void Write(std::span<const uint8_t> bytes) { asio::write(peer, asio::buffer(bytes.data(), bytes.size())); }
  Bytes Read(size_t size) {
    Bytes bytes(size);
    asio::read(peer, asio::buffer(bytes));
    return bytes;
  }

  // The order of the members matters. config needs the acceptor's port, client needs engine, and
  // as destruction runs backwards, clock and events outlive the client whose clock function and
  // handlers use them.
  SetClock clock;
  std::vector<std::string> events;
  asio::io_context io;
  tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
  tcp::socket peer{io};
  ClientConfig config{.ServerIP = "127.0.0.1",
                      .ServerPort = acceptor.local_endpoint().port(),
                      .PingInterval = 3000,
                      .PingTimeout = 9000,
                      .BodyCipher = {EncryptType::Encrypt_XOR, "key"},
                      .Now = [this] { return clock.Read(); }};
  Engine engine;
  Ref<ServiceClient> client = SceneObject::Create("Client").Add<ServiceClient>();
};

TEST_F(ServiceClientTest, FramesSurviveASplitAtEveryByte) {
  Open();
  // The empty frame with code 254 is an echo and brings no event; the empty 0x10002 is delivered
  // but cannot be read.
  const Bytes stream = Join({FrameOf("one"), HeaderOf(254, 0), HeaderOf(0x10002, 0), FrameOf("two")});
  for (size_t split = 0; split < stream.size(); ++split) {
    const uint64_t before = client->GetTraffic().BytesReceived;
    Write(std::span(stream).first(split));
    Await([&] { return client->GetTraffic().BytesReceived == before + split; });
    Write(std::span(stream).subspan(split));
    Await([&] { return client->GetTraffic().BytesReceived == before + stream.size(); });
    engine.Tick(0.02);
    ASSERT_THAT(std::exchange(events, {}), ElementsAre("one", "unreadable", "two")) << split;
  }
}

TEST_F(ServiceClientTest, ABurstBeyondAnyBufferLosesNothing) {
  Open();
  std::vector<std::string> texts;
  for (int index = 0; index < 300; ++index) texts.push_back(std::to_string(index) + std::string(9000, 'x'));
  for (const std::string& text : texts) Write(FrameOf(text));
  RunUntilEvents(texts.size());
  EXPECT_TRUE(events == texts);
}

TEST_F(ServiceClientTest, SendsLeaveWholeAndInOrderPastAStalledPeer) {
  Open();
  const auto textOf = [](int index) { return std::to_string(index) + std::string(10000, 'x'); };
  // About 10 MB are handed over before this same thread reads a byte. A SendPacket that waited for
  // the peer would hang the test here once the socket buffers were full.
  for (int index = 0; index < 1000; ++index)
    client->SendPacket(Helper::BUILD(STC_USER_ACCOUNT_ACKT{.TempToken = textOf(index)}));
  for (int index = 0; index < 1000; ++index) {
    const Bytes expected = FrameOf(textOf(index));
    ASSERT_TRUE(Read(expected.size()) == expected) << index;
  }
}

TEST_F(ServiceClientTest, AnImpossibleLengthBreaksTheConnection) {
  // 102400 - 15 and the 16 header bytes come to 102401, one byte too many.
  for (const int32_t length : {-1, 102400 - 15, INT32_MAX}) {
    Open();
    Write(Join({FrameOf("before"), HeaderOf(0x10002, length)}));
    RunUntilEvents(3);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("before", "error", "close")) << length;
    // accept needs a closed socket, so peer has to be closed before the next Open.
    peer.close();
  }
}

TEST_F(ServiceClientTest, ACloseInMidFrameDeliversOnlyWholeFrames) {
  Open();
  Write(Join({FrameOf("whole"), HeaderOf(0x10002, 40), {1, 2, 3}}));
  peer.close();
  RunUntilEvents(2);
  EXPECT_THAT(events, ElementsAre("whole", "close"));
  EXPECT_FALSE(client->PostClose());
  client->SendPacket(Helper::BUILD(STC_USER_ACCOUNT_ACKT{}));
}

TEST_F(ServiceClientTest, TheOpenEventComesAfterItsDelayAndHoldsBackWhatFollows) {
  client->Connect(config);
  acceptor.accept(peer);
  Write(FrameOf("early"));
  // Two, though one frame was written: the open event takes a place in the same queue, ahead of
  // the frame.
  Await([&] { return client->RecvTotal() == 2; });
  // 15 frames of 0.02 s make 0.3 s and bring nothing; the 16th brings both events.
  for (int frame = 0; frame < 15; ++frame) engine.Tick(0.02);
  EXPECT_TRUE(client->IsConnected() && events.empty());
  engine.Tick(0.02);
  EXPECT_THAT(events, ElementsAre("open", "early"));
}

TEST_F(ServiceClientTest, PingsGoOutWithoutFramesAndMeasureHalfTheRoundTrip) {
  Open();
  clock.Set(3s);
  // A ping is a bare header: code 254 (0xfe) and otherwise zeros. No frame runs after Open, so the
  // client's thread sends it by itself. The echo comes 150 ms later on the clock, which gives a
  // latency of 150 / 2 = 75.
  EXPECT_EQ(Read(16), Join({{0xfe}, Bytes(15)}));
  clock.Set(3150ms);
  Write(HeaderOf(254, 0));
  Await([&] { return client->PingLatency() != 0; });
  EXPECT_EQ(client->PingLatency(), 75);
}

// What the socket alone never reports: a server that went quiet, a link that carries nothing any more, a frame whose
// promised body never comes. Each ends within the echo window, like a cut connection.
TEST_F(ServiceClientTest, ALinkThatBringsNothingWholeEndsWithinTheEchoWindow) {
  const struct {
    const char* name;
    Bytes stream;
  } cases[] = {{"silent", {}}, {"partial frame", Join({HeaderOf(0x10002, 50'000), Bytes(100, 7)})}};
  for (const auto& [name, stream] : cases) {
    SCOPED_TRACE(name);
    // Set back before Open, as the round before left the clock at 30 s and the window starts with
    // the connection.
    clock.Set(0s);
    Open();
    Write(stream);
    AwaitTaken(stream.size());
    AwaitTickAt(29'900ms);
    engine.Tick(0.02);
    EXPECT_TRUE(events.empty() && client->IsConnected());
    clock.Set(30s);
    RunUntilEvents(2);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("error", "close"));
    peer.close();
  }
}

TEST_F(ServiceClientTest, AHalfOpenLinkEndsWithinTheEchoWindow) {
  HalfOpenProxy proxy(config.ServerPort);
  config.ServerPort = proxy.Port();
  Open();
  Write(FrameOf("through"));
  // Has to come before Sever, or this frame could still be in the proxy and be swallowed too.
  AwaitTaken(FrameOf("through").size());
  proxy.Sever();
  Write(FrameOf("lost"));
  clock.Set(30s);
  RunUntilEvents(3);
  EXPECT_THAT(events, ElementsAre("through", "error", "close"));
}

TEST_F(ServiceClientTest, FramesAndEchoesKeepAQuietLinkAlive) {
  Open();
  // The news at 20 s moves the end to 50 s, and the echo at 45 s moves it to 75 s. Each is taken
  // in before the clock goes on, because it counts at the time shown when it is heard.
  clock.Set(20s);
  Write(FrameOf("news"));
  AwaitTaken(FrameOf("news").size());
  clock.Set(45s);
  Write(HeaderOf(254, 0));
  AwaitTaken(FrameOf("news").size() + FrameHeader::kSize);
  AwaitTickAt(74s);
  EXPECT_TRUE(client->IsConnected());
  clock.Set(75s);
  RunUntilEvents(3);
  EXPECT_THAT(events, ElementsAre("news", "error", "close"));
}

TEST_F(ServiceClientTest, AConnectionThatIsNeverMadeFailsAndThenTimesOut) {
  acceptor.close();
  client->Connect(config);
  RunUntilEvents(1);
  // 10 s is past the PingTimeout of 9000 ms, which also applies when no connection was made.
  clock.Set(10s);
  RunUntilEvents(2);
  EXPECT_THAT(events, ElementsAre("error", "timeout"));

  config.ServerIP = "no.number";
  EXPECT_THROW(client->Connect(config), std::system_error);
}

TEST_F(ServiceClientTest, AHandlerMayDestroyItsOwnClient) {
  Open();
  client->ReceivedHandler.Subscribe(engine, [this] { client->Object().DestroyNow(); });
  Write(Join({FrameOf("last"), FrameOf("never")}));
  // Both packets have to be queued before the frame runs: the handler of the first destroys the
  // client, and the second must then be dropped rather than delivered.
  Await([&] { return client->RecvQueueCnt() == 2; });
  engine.Tick(0.02);
  EXPECT_THAT(events, ElementsAre("last"));
}

}  // namespace
}  // namespace farland
