#include "net/transport/service_client.h"

#include <algorithm>
#include <iterator>

namespace farland {
namespace {

struct LiveClients {
  std::vector<Ref<ServiceClient>> all;
};

struct KeepAliveClock {
  std::function<std::chrono::milliseconds()> now;
};

}  // namespace

ServiceClient::~ServiceClient() { DropConnection(); }

void ServiceClient::OnCreate() {
  auto& clients = EngineLocal<LiveClients>().all;
  std::erase_if(clients, [](const auto& client) { return !client; });
  clients.emplace_back(this);
}

std::vector<Traffic> ServiceClient::AllTraffic() {
  std::vector<Traffic> traffic;
  for (const Ref<ServiceClient>& client : EngineLocal<LiveClients>().all) {
    if (client) traffic.push_back(client->GetTraffic());
  }
  return traffic;
}

void ServiceClient::OfferKeepAliveClock(std::function<std::chrono::milliseconds()> now) {
  EngineLocal<KeepAliveClock>().now = std::move(now);
}

void ServiceClient::Connect(ClientConfig config) {
  DropConnection();
  _config = std::move(config);
  if (const auto& offered = EngineLocal<KeepAliveClock>().now) _config.Now = offered;
  _Cutter = {};
  _KeepAlive.reset();
  _ConnectDeadline.reset();
  isTerminate = false;
  if (_config.PingInterval != 0 && _config.PingTimeout != 0) {
    _KeepAlive.emplace(std::chrono::milliseconds(_config.PingInterval), _config.Now());
    _ConnectDeadline = _config.Now() + kConnectTimeout;
  }
  _tcpSession = std::make_unique<ClientSession>(static_cast<ClientSession::Listener&>(*this));
  _tcpSession->Connect(_config.ServerIP, _config.ServerPort, _config.ReceiveBufferSize);
}

void ServiceClient::DropConnection() {
  if (_tcpSession) _tcpSession->Stop();
  _tcpSession.reset();
  _waitList.clear();
  _waitNext = 0;
  _OpenAt.reset();
  const std::scoped_lock lock(_postLock);
  _postList.clear();
}

int ServiceClient::RecvQueueCnt() const {
  const std::scoped_lock lock(_postLock);
  return static_cast<int>(_postList.size());
}

void ServiceClient::SendPacket(Packet packet) {
  if (!IsConnected()) return;
  packet->EndPacket(_config.BodyCipher);
  _tcpSession->Send(std::move(packet));
}

bool ServiceClient::PostClose() {
  Terminate();
  return _tcpSession && _tcpSession->Close();
}

void ServiceClient::Process() {
  // The delivered packets are the socket thread's to take again: they go back many under one lock.
  const PoolReturns returns = Factory::FACTORY().ReturnInBatches();
  TakePosted();
  while (_waitNext < _waitList.size() && IsAlive()) {
    ClientEvent& next = _waitList[_waitNext];
    if (next.type == EventType::Connect && !OpenIsDue()) return;
    const ClientEvent event = std::move(next);
    ++_waitNext;
    Deliver(event);
  }
}

// Taken once a step, so that a server that never pauses cannot keep the frame from ending. Events that a step left
// undelivered stay in front of the new ones.
void ServiceClient::TakePosted() {
  _waitList.erase(_waitList.begin(), _waitList.begin() + static_cast<std::ptrdiff_t>(_waitNext));
  _waitNext = 0;
  const std::scoped_lock lock(_postLock);
  if (_waitList.empty()) {
    _waitList.swap(_postList);
  } else {
    std::ranges::move(_postList, std::back_inserter(_waitList));
    _postList.clear();
  }
}

// The servers get a moment between accepting a connection and its first request.
bool ServiceClient::OpenIsDue() {
  if (!_OpenAt) _OpenAt = Clock::UnscaledNow() + kOpenDelaySeconds;
  return Clock::Reached(*_OpenAt, TimeKind::Unscaled) && GetTraffic().State != Traffic::Stage::Connecting;
}

void ServiceClient::Deliver(const ClientEvent& event) {
  switch (event.type) {
    case EventType::Connect: return OpenHandler.Emit();
    case EventType::Receive: return ReceivedHandler.Emit(*event.packet);
    case EventType::Close: return CloseHandler.Emit();
    case EventType::Error: return ErrorHandler.Emit(event.error);
    case EventType::PingTimeout: return PingTimeoutHandler.Emit();
    case EventType::None: return;
  }
}

void ServiceClient::OnConnected() {
  _ConnectDeadline.reset();
  if (_KeepAlive) _KeepAlive->RecordFrame(_config.Now());
  Attach(EventType::Connect);
}

std::error_code ServiceClient::OnData(std::span<const uint8_t> chunk) {
  // One lock for the chunk's messages rather than one each: a crowded field sends hundreds in a read.
  _CuttingChunk = true;
  bool whole = false;
  const bool sound = _Cutter.Feed(chunk, [&](const FrameHeader& header, auto body) {
    whole = true;
    OnWholeFrame(header, body);
  });
  _CuttingChunk = false;
  if (!_ChunkEvents.empty()) {
    const std::scoped_lock lock(_postLock);
    std::ranges::move(_ChunkEvents, std::back_inserter(_postList));
  }
  _RecvTotal += static_cast<int>(_ChunkEvents.size());
  _ChunkEvents.clear();
  if (!_Spare.empty()) {
    const PoolReturns returns = Factory::FACTORY().ReturnInBatches();
    _Spare.clear();
  }
  // A server's reads come alike: the next chunk likely holds as many messages as this one.
  _SpareBatch = std::clamp<size_t>(_ChunkFrames, 1, kMostSpareBatch);
  _ChunkFrames = 0;
  // Any whole frame shows that the server is there; the chunk's are all of a moment.
  if (whole && _KeepAlive) _KeepAlive->RecordFrame(_config.Now());
  return sound ? std::error_code() : std::make_error_code(std::errc::bad_message);
}

void ServiceClient::OnWholeFrame(const FrameHeader& header, std::span<const uint8_t> body) {
  if (header.Code != FrameHeader::kPingCode) {
    Packet packet = SparePacket();
    packet->SetCode(static_cast<PacketID>(header.Code));
    packet->SetTag(header.Tag);
    packet->SetBodyBuffer(body, _config.BodyCipher);
    Attach(EventType::Receive, std::move(packet));
  } else if (_KeepAlive) {
    _KeepAlive->RecordEcho(_config.Now());
    pingLatency = _KeepAlive->Latency().count();
  }
}

// A chunk of one message takes one packet under one lock; a burst of hundreds takes them in a few.
Packet ServiceClient::SparePacket() {
  ++_ChunkFrames;
  if (_Spare.empty()) {
    Factory::FACTORY().Allocate(_SpareBatch, _Spare);
    if (_Spare.empty()) throw std::bad_alloc();
    // The pool hands out the packet freed last first, whose memory is the likeliest to be at hand.
    std::ranges::reverse(_Spare);
    _SpareBatch = std::min(_SpareBatch * 2, kMostSpareBatch);
  }
  Packet packet = std::move(_Spare.back());
  _Spare.pop_back();
  return packet;
}

std::error_code ServiceClient::OnTick() {
  if (!_KeepAlive || isTerminate) return {};
  const std::chrono::milliseconds now = _config.Now();
  // A silent server, a half-open link or a frame that never ends: the socket alone would wait for ever.
  if (IsConnected() && _KeepAlive->IsSilent(now)) return std::make_error_code(std::errc::timed_out);
  if (IsConnected() && _KeepAlive->TakePing(now)) {
    Packet ping = Factory::FACTORY().Allocate();
    ping->EndPing();
    _tcpSession->Send(std::move(ping));
  }
  if (_ConnectDeadline && now >= *_ConnectDeadline) {
    isTerminate = true;
    Attach(EventType::PingTimeout);
  }
  return {};
}

void ServiceClient::Attach(EventType type, Packet packet, std::error_code error) {
  ClientEvent event{type, std::move(packet), error};
  // A chunk's events are queued and counted together once it is cut.
  if (_CuttingChunk) return _ChunkEvents.push_back(std::move(event));
  {
    const std::scoped_lock lock(_postLock);
    _postList.push_back(std::move(event));
  }
  ++_RecvTotal;
}

}  // namespace farland
