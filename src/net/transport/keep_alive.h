#pragma once

#include <chrono>

namespace farland {

// When to ping, and what the echoes say of the connection. Times come from one monotonic clock.
class KeepAlive {
 public:
  using Milliseconds = std::chrono::milliseconds;

  // Pings stop when the server has been silent for this long, and resume with its next echo.
  static constexpr Milliseconds kEchoWindow{30'000};

  KeepAlive(Milliseconds interval, Milliseconds now) : _Interval(interval), _SendPing(now), _RecvPing(now) {}

  // True when a ping is due. It counts as sent from here on, so its echo cannot overtake the record of it.
  bool TakePing(Milliseconds now);
  void RecordEcho(Milliseconds now);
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
