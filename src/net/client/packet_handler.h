#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "net/transport/format.h"
#include "support/enum_names.h"

namespace farland {

FARLAND_ENUM(SocketError, int32_t, IOPending = 997, InvalidArgument = 10022, MessageSize = 10040,
             ConnectionAborted = 10053, NotConnected = 10057, TimedOut = 10060);

// Why a request ended without an answer.
struct RequestError {
  SocketError Code{};
  std::string Message;

  // With the code's usual message.
  static RequestError Of(SocketError code);
};

// What one request does with its answer. It is used once, and calls nothing after its owner is gone.
class PacketHandler {
 public:
  static constexpr float PACKET_TIMEOUT = 10;

  using Callback = std::function<void(const Format& answer)>;
  using ErrorCallback = std::function<void(const RequestError&)>;

  explicit PacketHandler(Owner owner) : _Owner(std::move(owner)) {}

  // PacketID::MAX stands for any acceptance, or any refusal. Of several callbacks that fit, the first is called.
  void OnAck(PacketID code, Callback callback) { _Acks.push_back({code, std::move(callback)}); }
  void OnNak(PacketID code, Callback callback) { _Naks.push_back({code, std::move(callback)}); }
  void OnError(ErrorCallback callback) { onErr = std::move(callback); }
  bool HasAck() const { return !_Acks.empty(); }

  bool Awaits(PacketID code) const { return Find(code) != nullptr; }
  void Deliver(const Format& answer) const;
  void OnErrorOccured(const RequestError& error) const;

  void MarkSent();
  bool CheckTimeout() const;

 private:
  struct Answer {
    PacketID code;
    Callback callback;
  };

  const Answer* Find(PacketID code) const;

  Owner _Owner;
  std::vector<Answer> _Acks;
  std::vector<Answer> _Naks;
  ErrorCallback onErr;
  double SentTime = -1;
};

}  // namespace farland
