#pragma once

#include <concepts>
#include <exception>
#include <type_traits>

#include "net/client/packet_handler.h"
#include "net/dispatch/refusal.h"

// How the game talks to its servers; docs/requests.md has the whole story.
//   Request(this, CTS_GUILD_OUT_REQT{}).OnAck([this](const STC_GUILD_OUT_ACK& ack) { ... });
//   Send(CTS_EMOTICON_USE_NTFT{.EmoticonIndex = index});
namespace farland {

// Collects a request's callbacks, and sends it at the end of the expression that made it.
class PendingRequest {
 public:
  PendingRequest(Owner owner, Packet packet) : _Packet(std::move(packet)), _Handler(std::move(owner)) {}
  PendingRequest(const PendingRequest&) = delete;
  ~PendingRequest();

  // Required. The callback's parameter names the answer: `const STC_X_ACK&`, or any other message that comes back with
  // the request's tag. Without a parameter it takes any _ACK. Call it again for a second kind of acceptance.
  template <class F>
  PendingRequest& OnAck(F callback) {
    _Handler.OnAck(AnswerId<F>(), Adapt(std::move(callback)));
    return *this;
  }

  // The callback takes `const STC_X_NAK&`, an ErrorCode or nothing. Without OnNak a refusal goes to its handler in the
  // dispatch table, or shows the usual line if it has none.
  template <class F>
  PendingRequest& OnNak(F callback) {
    _Handler.OnNak(AnswerId<F>(), Adapt(std::move(callback)));
    return *this;
  }
  PendingRequest& IgnoreNak() {
    return OnNak([] {});
  }

  // The callback takes `const RequestError&` or nothing. While offline it runs before the expression is over.
  template <class F>
  PendingRequest& OnError(F callback) {
    if constexpr (std::invocable<F&>) {
      _Handler.OnError([callback = std::move(callback)](const RequestError&) mutable { callback(); });
    } else {
      _Handler.OnError(std::move(callback));
    }
    return *this;
  }

 private:
  template <class Result, class View>
  static View* ParameterOf(const std::function<Result(const View&)>&);
  template <class F>
  using ViewOf = std::remove_pointer_t<decltype(ParameterOf(std::function(std::declval<F>())))>;

  template <class F>
  static constexpr PacketID AnswerId() {
    if constexpr (std::invocable<F&> || std::invocable<F&, ErrorCode>) {
      return PacketID::MAX;
    } else {
      return PacketIdOf<ViewOf<F>>;
    }
  }

  template <class F>
  static PacketHandler::Callback Adapt(F callback) {
    return [callback = std::move(callback)]([[maybe_unused]] const Format& answer) mutable {
      if constexpr (std::invocable<F&>) {
        callback();
      } else if constexpr (std::invocable<F&, ErrorCode>) {
        callback(CodeOf(answer));
      } else {
        callback(answer.Read<ViewOf<F>>());
      }
    };
  }

  static ErrorCode CodeOf(const Format& refusal);

  Packet _Packet;
  PacketHandler _Handler;
  const int _Unwinding = std::uncaught_exceptions();
};

// To the game server. The callbacks are skipped once `owner` is gone.
template <MessageValue Value>
PendingRequest Request(Owner owner, const Value& request) {
  return {std::move(owner), Helper::BUILD(request)};
}

// To the game server, or for a CTCS_ message the chat server, with no answer awaited. Dropped while offline.
void Send(Packet packet);

template <MessageValue Value>
void Send(const Value& message) {
  Send(Helper::BUILD(message));
}

}  // namespace farland
