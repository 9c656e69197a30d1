/*
 * Checks the wire format of the messages first in memory and then over real loopback connections.
 * A message is written into a packet and framed; on the way back a stream buffer finds the frames
 * and the broker turns each packet into a message again. The socket tests use the same frame
 * helpers to play the server and note how each request ends. The cipher is a static setting of the
 * packet class, so it affects both directions and has to be reset between tests.
 */
#include "net/dormant/legacy/async_socket_base.h"
#include "net/dormant/legacy/vessa_socket.h"
#include "net/dormant/quor/gi.h"
#include "net/dormant/quor/idlbase.h"
#include "net/dormant/quor/logger.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"
#include "tests/net/dormant/loopback.h"

namespace farland::Quor {
namespace {

using namespace AsyncNetwork;
using ::testing::ElementsAre;

std::shared_ptr<WSServerCommandReq> Command(std::string name, int64_t tag = 0) {
  auto message = WSServerCommandReq::CreateInstance();
  message->m_Name = std::move(name);
  message->m_eCommand = eServerCommand::eSERVER_COMMAND_STOP;
  message->m_nTag = tag;
  return message;
}

std::string Frame(const Protocol& message, bool compress = true) {
  Packet packet;
  message.WritePacket(packet);
  EXPECT_TRUE(packet.setValidPacket(compress));
  return packet.getPacketBuffer();
}

// Frames a body that need not be a valid message, without compression. An empty result means that
// the packet was refused, as for a body that is too long.
std::string FrameOfBytes(std::string_view body) {
  Packet packet;
  packet.writeData(body);
  return packet.setValidPacket(false) ? packet.getPacketBuffer() : "";
}

// Gives null both when no whole frame is found and when the broker refuses the message; a
// malformed frame throws instead.
ProtocolPtr Decode(std::string_view frame) {
  PacketBuffer stream;
  Packet packet;
  stream.addBuffer(frame);
  return stream.readPacket(packet) ? ProtocolBroker::createProtocol(packet) : nullptr;
}

class QuorTest : public ::testing::Test {
 protected:
  QuorTest() { gi_Init::Init(); }
  // The cipher is shared by all packets, so without this a key set in one test would change the
  // frames of the next.
  ~QuorTest() override { Packet::SetEncrypt(EncryptType::Encrypt_None, ""); }

  // A type index in 2 bytes, then a tag and a hash in 8 bytes each, low byte first: 3, 7 and
  // 0x5905, which is 22789 as in the logged error below.
  const std::string header = Bytes("0300 0700000000000000 0559000000000000");
  // The first count gives 2 compressed bytes, the body FFFF, and the second claims 32 bytes once
  // unpacked. The frame is well formed outside, so it fails only when it is decompressed.
  const std::string damaged = Bytes("FFFE01 02000000 20000000 FFFF 01FEFF");
};

TEST_F(QuorTest, FramesHaveTheAgreedBytes) {
  EXPECT_EQ(ProtocolBroker::PJWHash("idlbase"), 0x0C10F431u);
  // The length 0x19 is 25: 18 bytes of header and 7 of fields. The name takes a count of 2 and the
  // bytes 41 00, with its closing zero counted, and the command takes one byte. A first count of 0
  // marks an uncompressed body.
  EXPECT_EQ(Frame(*Command("A", 7), false),
            Bytes("FFFE01 00000000 19000000") + header + Bytes("02000000 4100 01 01FEFF"));

  Packet::SetEncrypt(EncryptType::Encrypt_XOR, "\x01\xC3\xA9");
  // Zero bytes show the key stream itself: 01 C3 01. It starts again after two bytes although the
  // key has three; two is the key's number of characters, as C3A9 is a single one in UTF-8.
  EXPECT_EQ(FrameOfBytes(Bytes("000000")), Bytes("FFFE01 00000000 03000000 01C301 01FEFF"));
  // A frame adds 14 bytes to its body: start mark 3, two counts of 4, end mark 3. So 8081 bytes
  // become 8095, the largest frame allowed, and one byte more is refused.
  EXPECT_EQ(FrameOfBytes(std::string(8081, 'x')).size(), 8095u);
  EXPECT_EQ(FrameOfBytes(std::string(8082, 'x')), "");
  Packet::SetEncrypt(EncryptType::Encrypt_AES128, "0123456789abcdef");
  EXPECT_THROW(FrameOfBytes("secret"), PacketError);
}

TEST_F(QuorTest, AMessageSurvivesCipherCompressionGarbageAndEveryCut) {
  Packet::SetEncrypt(EncryptType::Encrypt_XOR, "key");
  GI::IGAuthedAck sent;
  sent.m_Properties.resize(40);
  sent.m_Properties[3].m_value = "서버 😀";
  std::string wrongEnd = Frame(*Command("lost"));
  wrongEnd.back() = 0;

  PacketBuffer stream;
  Packet packet;
  // The garbage holds a false start mark and then a lone FF directly before the real FFFE01, so
  // the search must not skip the true start after a partial match.
  const std::string bytes = Bytes("FFFE00 FF") + wrongEnd + Frame(sent);
  // Reading before each byte is added tries every possible cut, and none may yield a packet, not
  // even the complete frame with the wrong end.
  for (const char byte : bytes) {
    EXPECT_FALSE(stream.readPacket(packet));
    stream.addBuffer({&byte, 1});
  }
  ASSERT_TRUE(stream.readPacket(packet));
  EXPECT_TRUE(sent.Compare(dynamic_cast<GI::IGAuthedAck&>(*ProtocolBroker::createProtocol(packet))));

  // A frame with a wrong end goes alone: the frame behind it comes with the next call.
  stream.addBuffer(wrongEnd + Frame(sent));
  EXPECT_FALSE(stream.readPacket(packet));
  ASSERT_TRUE(stream.readPacket(packet));
  EXPECT_TRUE(sent.Compare(dynamic_cast<GI::IGAuthedAck&>(*ProtocolBroker::createProtocol(packet))));

  stream.addBuffer(std::string(100, 'g'));
  EXPECT_FALSE(stream.readPacket(packet) || stream.EnableReadBuffer());
}

TEST_F(QuorTest, BadFramesAndBodiesAreRefused) {
  AllowLoggedError("readData");
  ExpectLoggedError("Packet Error => ObjIndex[3] nTag[7] Hash[22789]");
  // Swaps the type index for 1 and claims a list of 2147483647 entries with no data behind it, so
  // the count must be refused before space is made for it.
  const std::string hugeList = Bytes("0100") + header.substr(2) + Bytes("FFFFFF7F");
  for (const std::string& frame : {damaged, Bytes("FFFE01 00000000 FFFFFFFF"), Bytes("FFFE01 01000000 FFFFFF7F"),
                                   FrameOfBytes(header + Bytes("FEFFFFFF")), FrameOfBytes(hugeList)}) {
    EXPECT_THROW(Decode(frame), PacketError) << ToHex(frame);
  }
  // The fields are complete, but the byte 99 is left over. This gives null and not an exception,
  // as does the type index 9 below.
  EXPECT_FALSE(Decode(FrameOfBytes(header + Bytes("00000000 01 99"))));
  EXPECT_FALSE(Decode(FrameOfBytes(Bytes("0900") + header.substr(2))));
}

TEST_F(QuorTest, ParsersDispatchByTypeAndFieldsCanBeVisited) {
  struct Reader : gi_Parser<std::string*> {
    using Parser::Parse;
    void Parse(WSServerCommandReq& request, std::string* name) override { *name = request.m_Name; }
  } parser;
  const ProtocolPtr message = Command("old");
  // The visitor gets pointers to the fields, so the assignment changes the message itself, and the
  // parser then reads the new name.
  message->VisitFields([](std::string_view name, const std::any& field) {
    if (name == "m_Name") *std::any_cast<std::string*>(field) = "new";
  });
  std::string name;
  EXPECT_TRUE(parser.ProtocolParse(*message, &name));
  EXPECT_EQ(name, "new");

  const TempFolder folder;
  {
    const Logger logger(folder / "tool.exe", std::chrono::hours(1));
    // The reader has no overload for this type, so the parser reports it to the log. The logger
    // ends with the block, before its files are read.
    parser.ProtocolParse(*IDL::DirtyFlag::CreateInstance(), &name);
  }
  std::string logged;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "Log/tool")) {
    if (entry.path().extension() == ".xml") logged += *ReadFile(entry.path());
  }
  EXPECT_EQ(logged, "no parser IDL.DirtyFlag\n");
}

class LegacySocketTest : public QuorTest {
 protected:
  template <class T>
  T& Client() {
    T& client = SceneObject::Create("Client").Add<T>();
    client.ServerIP = "127.0.0.1";
    client.ServerPort = port;
    return client;
  }
  auto Note(std::string request) {
    return [this, request](VessaSocket::ErrorState state, auto&) {
      notes.push_back(fmt::format("{} {}", request, int(state)));
    };
  }
  bool AwaitNotes(size_t count) {
    return TickUntil([&] { return notes.size() >= count; });
  }

  Engine engine;
  RawSocket listener;
  // Uses the listener in its initialiser, so it has to be declared after it.
  const int port = listener.Listen();
  std::vector<std::string> notes;
};

TEST_F(LegacySocketTest, RequestsAreHeldAnsweredByTagAndFailedByEveryKindOfEnd) {
  auto& client = Client<VessaSocket>();
  // Both requests are sent before the server accepts, so the client has to hold them. It numbers
  // them itself, which is why tags 1 and 2 are expected.
  client.Send(Command("a"), Note("a"));
  client.Send(Command("b"), Note("b"));
  RawSocket server = listener.Accept();
  const std::string expected = Frame(*Command("a", 1)) + Frame(*Command("b", 2));
  EXPECT_EQ(server.Read(expected.size()), expected);

  ExpectLoggedError("too long");
  // Random text hardly compresses: 20000 bytes of it cannot shrink below the limit of a frame. The
  // request fails by itself and leaves the connection and the other two alone.
  client.Send(Command(ToBase64(SecureRandomBytes(20000))), Note("long"));
  ASSERT_TRUE(AwaitNotes(1));
  // The second answer to tag 2 finds no request waiting and adds no note. Closing then fails
  // request a, which makes three notes and not four.
  server.Write(Frame(*Command("", 2)) + Frame(*Command("", 2)));
  server.Close();
  ASSERT_TRUE(AwaitNotes(3));
  EXPECT_FALSE(client.IsConnected());

  ExpectLoggedError("cannot be decompressed");
  client.Send(Command("c"), Note("c"));
  const RawSocket second = listener.Accept();
  second.Write(damaged);
  ASSERT_TRUE(AwaitNotes(4));

  // With no listener left the connection is refused, noted as 1; a connection that ends under a
  // waiting request is noted as 2.
  listener.Close();
  client.Send(Command("d"), Note("d"));
  ASSERT_TRUE(AwaitNotes(5));
  EXPECT_THAT(notes, ElementsAre("long 2", "b 0", "a 2", "c 2", "d 1"));
}

// The using declarations make these members of the base public for the test.
struct DerivedClient : AsyncSocketBase {
  using AsyncSocketBase::bDisconnectCallback, AsyncSocketBase::eDisconnectReason, AsyncSocketBase::mQueueFunc;
};

TEST_F(LegacySocketTest, TheAsyncBasePairsAnswersAndRaisesItsFlagAfterTheGraceTime) {
  auto& client = Client<DerivedClient>();
  client.disconnected = [](DisconnectReason) {};
  client.Connect();
  RawSocket server = listener.Accept();
  ASSERT_TRUE(TickUntil([&] { return client.IsConnected(); }));
  client.AsyncProcess([&](auto receive) { client.Send(Command("a"), receive); }, [](auto&) {},
                      [&](const std::exception& error) { notes.push_back(error.what()); });
  const std::string expected = Frame(*Command("a", 1));
  EXPECT_EQ(server.Read(expected.size()), expected);

  // The first frame has tag 0, which no request carries, so it is queued without a callback. The
  // second repeats tag 1 and is queued with the one that was waiting.
  server.Write(Frame(*Command("unasked")) + expected);
  server.Close();
  ASSERT_TRUE(AwaitNotes(1));
  EXPECT_THAT(notes, ElementsAre("SOCKET"));
  ASSERT_EQ(client.mQueueFunc.size(), 2u);
  EXPECT_TRUE(!client.mQueueFunc[0].mCallbackFunc && client.mQueueFunc[1].mCallbackFunc);

  // The check comes before the tick, so frame 30 still expects the flag down after 2.9 s, and it
  // must be up after 3.1 s. The check is waived at frame 31, where the sum is about 3 s and could
  // fall on either side.
  for (int frame = 1; frame <= 31; ++frame) {
    EXPECT_TRUE(frame > 30 || !client.bDisconnectCallback);
    engine.Tick(0.1);
  }
  EXPECT_TRUE(client.bDisconnectCallback);
  EXPECT_EQ(client.eDisconnectReason, DisconnectReason::Server_Disconnect);
}

}  // namespace
}  // namespace farland::Quor
