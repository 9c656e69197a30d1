#pragma once

#include <chrono>

namespace farland {

// When to ping, and what the echoes say of the connection. Times come from one monotonic clock.
class KeepAlive {
 public:
  using Milliseconds = std::chrono::milliseconds;

  // A server that has sent nothing whole for this long is gone, even while its socket stays open.
  static constexpr Milliseconds kEchoWindow{30'000};

  KeepAlive(Milliseconds interval, Milliseconds now) : _Interval(interval), _SendPing(now), _RecvPing(now) {}

  // True when a ping is due. It counts as sent from here on, so its echo cannot overtake the record of it.
  bool TakePing(Milliseconds now);
  void RecordEcho(Milliseconds now);
  // Any whole frame shows that the server is there, whether or not its echoes are behind.
  void RecordFrame(Milliseconds now) { _RecvPing = now; }
  bool IsSilent(Milliseconds now) const { return now - _RecvPing >= kEchoWindow; }
  // Half the last round trip.
  Milliseconds Latency() const { return _Latency; }

 private:
  Milliseconds _Interval;
  Milliseconds _SendPing;
  Milliseconds _RecvPing;
  bool _AwaitingEcho = false;
  Milliseconds _Latency{};
};

}  // namespace farland
