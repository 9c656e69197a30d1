/*
 * Decides when a ping is due and derives the latency from its echo.
 */
#include "net/transport/keep_alive.h"

#include <utility>

namespace farland {

bool KeepAlive::TakePing(Milliseconds now) {
  if (now - _RecvPing >= kEchoWindow || now - _SendPing < _Interval) return false;
  _SendPing = now;
  _AwaitingEcho = true;
  return true;
}

void KeepAlive::RecordEcho(Milliseconds now) {
  _RecvPing = now;
  // Only the first echo after a ping is measured: sent at 1000, echoed at 1080, latency 40.
  if (std::exchange(_AwaitingEcho, false)) _Latency = (now - _SendPing) / 2;
}

}  // namespace farland
