/*
 * Requests that the client sends while an input plays are noted by Offered, and AnswerAll later
 * turns each into a message made from that input's bytes. Play must come first, since both do
 * nothing without its input, and Stop ends the holding. Answer picks the kind of message, and
 * Deliver builds its body and passes it to the client. When a capture folder is set, Play listens
 * on the game socket instead and Offered notes nothing.
 */
#include "tests/fuzz/held_requests.h"

#include <cstdlib>

#include "net/client/network_client.h"
#include "net/transport/cipher.h"
#include "net/transport/service_client.h"
#include "protocol/catalogue.h"
#include "sandbox/sandbox.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

constexpr int kRounds = 4;

enum class Reply { Acceptance, Refusal, AnyMessage, None };

std::filesystem::path CaptureFolder() {
  const char* folder = std::getenv("FARLAND_FUZZ_CAPTURE");
  return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// Every message that a server sends, with a table.
const std::vector<const PacketKind*>& ServerKinds() {
  // Built once, on the first call; kinds without a verifier are left out.
  static const std::vector<const PacketKind*> kinds = [] {
    std::vector<const PacketKind*> found;
    for (const PacketKind& kind : PacketKinds()) {
      if (!kind.FromClient() && kind.verify) found.push_back(&kind);
    }
    return found;
  }();
  return kinds;
}

}  // namespace

HeldRequests::HeldRequests(StandingPlayer& player)
    : _Player(player), _Bodies(player.writer, SourceFolder() / "tests/fuzz/captures"), _CaptureFolder(CaptureFolder()) {
  NetworkClient::OfferStandIn(&_Life, [this](const Format& request) { return Offered(request); });
  // The hosts that resolve without asking the network, and the sandbox's own ports.
  const std::vector<std::string> hosts{Sandbox::kHost, "localhost", ""};
  const std::vector<int64_t> ports{player.sandbox.GamePort(), player.sandbox.ChatPort()};
  player.writer.FixedTexts = {{"IP", hosts}, {"ChatServerIP", hosts}};
  player.writer.FixedNumbers = {{"Port", ports}, {"ChatServerPort", ports}};
}

void HeldRequests::Play(FuzzedDataProvider& input) {
  _Input = &input;
  if (!_CaptureFolder.empty()) CaptureFromPresentSocket();
}

// The input belongs to the caller, so the pointer must not outlast its run; requests sent after
// this are not held.
void HeldRequests::Stop() {
  _Input = nullptr;
  _Held.clear();
}

// The request goes out either way: when it is held, the sandbox hears it and leaves it unanswered. The account login
// goes without a tag, since the dispatch table answers it, but the client awaits it all the same.
bool HeldRequests::Offered(const Format& request) {
  const bool awaited = request.Tag() != 0 || request.GetCode() == PacketID::CTS_USER_ACCOUNT_REQ;
  // The draw comes last, so that only a request that could be held spends a byte of the input.
  if (!_Input || !_CaptureFolder.empty() || !awaited || !_Input->ConsumeBool()) return false;
  _Held.push_back({request.GetCode(), request.Tag()});
  _Player.sandbox.Script().Ignore(request.GetCode());
  return false;
}

void HeldRequests::AnswerAll() {
  for (int round = 0; round < kRounds && !_Held.empty() && _Input && _Input->remaining_bytes() > 0; ++round) {
    // The list is emptied before the answers go out, because Deliver steps the client and its
    // callbacks may add to _Held through Offered. What they add waits for the next round.
    for (const Held& request : std::exchange(_Held, {})) Answer(request);
    _Player.ui.Step(2);
  }
}

void HeldRequests::Answer(const Held& request) {
  FuzzedDataProvider& input = *_Input;
  const PacketKind* kind = nullptr;
  switch (static_cast<Reply>(input.ConsumeIntegralInRange(0, static_cast<int>(Reply::None)))) {
    case Reply::Acceptance: kind = AcceptanceOf(request.id); break;
    case Reply::Refusal: kind = RefusalOf(request.id); break;
    case Reply::AnyMessage:
      kind = ServerKinds()[input.ConsumeIntegralInRange<size_t>(0, ServerKinds().size() - 1)];
      break;
    case Reply::None: return;
  }
  // An answer that shares the request's id.
  if (!kind) kind = FindPacketKind(request.id, PacketSender::Server);
  // With no kind found the request is dropped without an answer, as it has already left _Held.
  if (kind) Deliver(kind->id, request.tag);
}

void HeldRequests::Deliver(PacketID id, int64_t tag) {
  const std::vector<uint8_t> body = _Bodies.Make(id, *_Input);
  // Only a body that passes the verifier is checked for its addresses; one that fails it is
  // delivered as it is.
  if (VerifyBody(id, PacketSender::Server, body) && !_Player.writer.KeepsFixed(BodyMaker::TableOf(id), body)) return;
  Packet packet = Helper::BUILD(id, tag);
  packet->SetBodyBuffer(body, Cipher());
  StandingPlayer::FromEither(*packet);
  _Player.ui.Step();
}

void HeldRequests::CaptureFromPresentSocket() {
  Ref<ServiceClient> socket = StandingPlayer::GameSocket();
  // Play calls this for each input, so an unchanged socket is left alone and not subscribed to
  // twice.
  if (!socket || socket == _CapturedSocket) return;
  _CapturedSocket = socket;
  _Capturing.Reset();
  socket->ReceivedHandler.Subscribe(&_Capturing, [folder = _CaptureFolder](const Format& packet) {
    BodyMaker::Capture(folder, packet.GetCode(), packet.Body());
  });
}

}  // namespace farland
