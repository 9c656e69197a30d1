#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "net/transport/format.h"

namespace farland {

// How far a connection has come. Two ends that agree on the byte counts have nothing in flight between them.
struct Traffic {
  enum class Stage { Connecting, Open, Closing, Ended };

  Stage State = Stage::Ended;
  uint16_t LocalPort = 0;
  uint16_t RemotePort = 0;
  uint64_t BytesSent = 0;      // handed to Send
  uint64_t BytesReceived = 0;  // handed to the listener
};

// One TCP connection, served by a thread of its own.
class ClientSession {
 public:
  static constexpr std::chrono::milliseconds kTickPeriod{100};

  // Called on the session's thread, one call at a time. A failed attempt ends with OnError alone; a connection that
  // was made always ends with OnClosed, after OnError if it broke.
  class Listener {
   public:
    virtual void OnConnected() = 0;
    // Returning an error breaks the connection with it.
    virtual std::error_code OnData(std::span<const uint8_t> chunk) = 0;
    virtual void OnError(std::error_code error) = 0;
    virtual void OnClosed() = 0;
    // Returning an error breaks the connection with it.
    virtual std::error_code OnTick() = 0;

   protected:
    ~Listener() = default;
  };

  explicit ClientSession(Listener& listener);
  ~ClientSession();

  // Starts the one connection of this session. Throws when `ip` is not a numeric address.
  void Connect(const std::string& ip, int port, int receiveBufferSize);
  // Joins the thread; the listener hears nothing afterwards. The connection is dropped with the session.
  void Stop();

  // The rest is safe from any thread.
  bool IsConnected() const;
  // Frames leave whole and in order. One that cannot be sent is dropped.
  void Send(Packet packet);
  // Closes once what was sent before has left. False when the connection was not up.
  bool Close();
  Traffic GetTraffic() const;

 private:
  class Worker;
  std::unique_ptr<Worker> _Worker;
};

}  // namespace farland
