// The servers' frames come over a real socket: the connection's thread cuts the stream, takes pooled packets for the
// frames, deciphers and verifies their bodies, and hands the events over to the main thread, which delivers them in
// order. Whatever the frames hold, however the stream is split and whenever the main thread takes the events, every
// whole frame but the pings reaches the listener with its id, its tag and its deciphered body, readable just when it
// is a sound table of its id; a header with a length that no frame can have ends the connection with an error after
// the frames before it, a server that hangs up mid-frame ends it without one, and every packet goes back to the pool.
//
// The input is a list of frames, each of a kind (a server's message whose body BodyMaker makes, any id, the echo of a
// ping, a frame of any length, a header no frame can have), with the sizes of the chunks that the stream is written
// in, whether each chunk is taken in before the next is written, and whether the main thread takes the events
// meanwhile. The connection stays up from one input to the next while it can.

#include <fuzzer/FuzzedDataProvider.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <cstdlib>
#include <thread>

#include "engine/scene/engine.h"
#include "net/transport/service_client.h"
#include "protocol/catalogue.h"
#include "tests/fuzz/body_maker.h"
#include "tests/harness/paths.h"
#include "tests/protocol/message_writer.h"

namespace farland {
namespace {

using asio::ip::tcp;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

constexpr int kMostFrames = 12;
constexpr int kMostChunks = 16;
constexpr size_t kLongestBody = FrameCutter::kMaxFrameSize - FrameHeader::kSize;
constexpr std::string_view kKey = "a key of the wire";

struct Delivered {
  PacketID code;
  int64_t tag;
  Bytes body;
  bool readable;
  bool operator==(const Delivered&) const = default;
};

// What the listener hears, in order.
struct Heard {
  int opened = 0;
  int errors = 0;
  int closed = 0;
  std::vector<Delivered> frames;
};

// The stream of one input, and what the client must make of it.
struct Stream {
  Bytes bytes;
  std::vector<Delivered> expected;
  bool broken = false;    // by a header that no frame can have, at the end
  size_t sound = 0;       // the bytes before that header
  bool cutShort = false;  // the server hangs up in the middle of the last frame
};

std::vector<PacketID> ServersIds() {
  std::vector<PacketID> ids;
  for (const PacketKind& kind : PacketKinds()) {
    if (!kind.FromClient()) ids.push_back(kind.id);
  }
  return ids;
}

void Append(Bytes& bytes, const FrameHeader& header, std::span<const uint8_t> body) {
  const size_t at = bytes.size();
  bytes.resize(at + FrameHeader::kSize);
  header.Write(std::span(bytes).subspan(at));
  bytes.insert(bytes.end(), body.begin(), body.end());
}

// As the servers encipher a body: the key over and over from its first character.
Bytes Enciphered(const Bytes& body) {
  Bytes sent(body.size());
  for (size_t at = 0; at < body.size(); ++at) sent[at] = body[at] ^ static_cast<uint8_t>(kKey[at % kKey.size()]);
  return sent;
}

class Line {
 public:
  Line() : _Writer(FARLAND_BINARY_SCHEMAS), _Bodies(_Writer, SourceFolder() / "tests/fuzz/captures") {
    _Client->OpenHandler.Subscribe(_Engine, [this] { ++_Heard.opened; });
    _Client->ErrorHandler.Subscribe(_Engine, [this] { ++_Heard.errors; });
    _Client->CloseHandler.Subscribe(_Engine, [this] { ++_Heard.closed; });
    _Client->ReceivedHandler.Subscribe(_Engine, [this](const Format& packet) {
      _Heard.frames.push_back(
          {packet.GetCode(), packet.Tag(), {packet.Body().begin(), packet.Body().end()}, packet.IsReadable()});
    });
  }

  void Run(FuzzedDataProvider& input) {
    if (!_Connected) Open();
    const Stream stream = Make(input);
    std::vector<size_t> chunks;
    for (int count = input.ConsumeIntegralInRange(0, kMostChunks); count > 0; --count) {
      chunks.push_back(input.ConsumeIntegralInRange<size_t>(1, 4096));
    }
    const uint8_t waits = input.ConsumeIntegral<uint8_t>();
    const uint8_t takes = input.ConsumeIntegral<uint8_t>();

    const uint64_t before = _Client->GetTraffic().BytesReceived;
    size_t written = 0;
    for (size_t chunk = 0; written < stream.bytes.size(); ++chunk) {
      const size_t rest = stream.bytes.size() - written;
      const size_t size = std::min(rest, chunk < chunks.size() ? chunks[chunk] : rest);
      std::error_code error;  // past a header that no frame can have, the client may have closed
      asio::write(_Peer, asio::buffer(stream.bytes.data() + written, size), error);
      written += size;
      // Taken in alone, so that the next chunk is a read of its own. A chunk that completes such a header is refused.
      const bool taken = !stream.broken || written < stream.sound + FrameHeader::kSize;
      if (taken && waits >> chunk % 8 & 1) {
        Await([&] { return _Client->GetTraffic().BytesReceived == before + written; });
      }
      if (takes >> chunk % 8 & 1) _Client->Process();
    }

    if (stream.cutShort) _Peer.shutdown(tcp::socket::shutdown_send);
    const bool ends = stream.broken || stream.cutShort;
    if (!ends) Await([&] { return _Client->GetTraffic().BytesReceived == before + stream.bytes.size(); });
    Await([&] {
      _Client->Process();
      return ends ? _Heard.closed > 0 : _Heard.frames.size() >= stream.expected.size();
    });

    if (_Heard.frames != stream.expected) std::abort();
    if (_Heard.errors != (stream.broken ? 1 : 0) || _Heard.closed != (ends ? 1 : 0)) std::abort();
    if (ends) Close();
    _Heard.frames.clear();
    if (Factory::FACTORY().InUse() != 0) std::abort();
  }

 private:
  // Until the condition holds, without running a frame; a wait that never ends is a hang.
  static void Await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) std::abort();
      std::this_thread::yield();
    }
  }

  void Open() {
    _Heard = {};
    _Client->Connect(_Config);
    _Acceptor.accept(_Peer);
    _Peer.set_option(tcp::no_delay(true));
    // The connection opens to the listener a moment after it is made.
    Await([&] { return _Engine.Tick(ServiceClient::kOpenDelaySeconds), _Heard.opened == 1; });
    _Connected = true;
  }

  void Close() {
    std::error_code ignored;
    _Peer.close(ignored);
    _Connected = false;
  }

  Stream Make(FuzzedDataProvider& input) const {
    enum class Kind : uint8_t { Message, AnyId, PingEcho, AnyLength, Impossible, kMaxValue = Impossible };
    Stream stream;
    for (int count = input.ConsumeIntegralInRange(1, kMostFrames); count > 0 && !stream.broken; --count) {
      const Kind kind = input.ConsumeEnum<Kind>();
      FrameHeader header{.Tag = input.ConsumeIntegral<int64_t>()};
      Bytes body;
      switch (kind) {
        case Kind::Message: {
          const PacketID id = _Ids[input.ConsumeIntegralInRange<size_t>(0, _Ids.size() - 1)];
          header.Code = static_cast<int32_t>(id);
          body = _Bodies.Make(id, input);
          break;
        }
        case Kind::AnyId:
          header.Code = input.ConsumeIntegral<int32_t>();
          body = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 256));
          break;
        case Kind::PingEcho: header.Code = FrameHeader::kPingCode; break;
        case Kind::AnyLength: {
          header.Code = input.ConsumeIntegral<int32_t>();
          body.resize(input.ConsumeIntegralInRange<size_t>(0, kLongestBody));
          const Bytes pattern = input.ConsumeBytes<uint8_t>(16);
          for (size_t at = 0; !pattern.empty() && at < body.size(); ++at) body[at] = pattern[at % pattern.size()];
          break;
        }
        case Kind::Impossible: {
          header.Code = input.ConsumeIntegral<int32_t>();
          header.BodySize =
              input.ConsumeBool()
                  ? input.ConsumeIntegralInRange<int32_t>(std::numeric_limits<int32_t>::min(), -1)
                  : input.ConsumeIntegralInRange<int32_t>(kLongestBody + 1, std::numeric_limits<int32_t>::max());
          stream.sound = stream.bytes.size();
          stream.broken = true;
          Append(stream.bytes, header, {});
          continue;
        }
      }
      header.BodySize = static_cast<int32_t>(body.size());
      Append(stream.bytes, header, Enciphered(body));
      if (header.Code != FrameHeader::kPingCode) {
        const auto code = static_cast<PacketID>(header.Code);
        stream.expected.push_back({code, header.Tag, body, VerifyBody(code, PacketSender::Server, body)});
      }
    }
    if (!stream.broken) {
      // A tail that no frame completes.
      if (input.ConsumeBool()) {
        Bytes tail = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(1, FrameHeader::kSize + 8));
        if (tail.size() >= FrameHeader::kSize) {
          FrameHeader{.Code = 1, .BodySize = static_cast<int32_t>(tail.size() - FrameHeader::kSize + 1)}.Write(tail);
        }
        stream.bytes.insert(stream.bytes.end(), tail.begin(), tail.end());
        stream.cutShort = !tail.empty();
      }
    }
    return stream;
  }

  MessageWriter _Writer;
  BodyMaker _Bodies;
  const std::vector<PacketID> _Ids = ServersIds();
  Engine _Engine;
  Heard _Heard;
  asio::io_context _Io;
  tcp::acceptor _Acceptor{_Io, {asio::ip::address_v4::loopback(), 0}};
  tcp::socket _Peer{_Io};
  ClientConfig _Config{.ServerIP = "127.0.0.1",
                       .ServerPort = _Acceptor.local_endpoint().port(),
                       .PingInterval = 3000,
                       .PingTimeout = 9000,
                       .BodyCipher = {EncryptType::Encrypt_XOR, kKey},
                       // A clock that stands still: the server is never silent whatever an input sends, and no ping
                       // falls due.
                       .Now = [] { return 0ms; }};
  Ref<ServiceClient> _Client = SceneObject::Create("Client").Add<ServiceClient>();
  bool _Connected = false;
};

Line* line = nullptr;  // lives until the exit

}  // namespace
}  // namespace farland

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  farland::line = new farland::Line;
  // The connection ends before the leak check at the exit, which would take the read that waits on it for a leak.
  std::atexit([] { delete farland::line; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  farland::line->Run(input);
  return 0;
}
