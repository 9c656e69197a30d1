#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <thread>

// The sockets and timers of the dormant stacks. Every call is safe from any thread, and every callback runs on the
// IoThread that made the object.
namespace farland {

// Something that waits on an IoThread. After Close no callback of it starts.
class IoWaiter {
 public:
  virtual ~IoWaiter() = default;
  virtual void Close() = 0;
};

class TcpLink : public IoWaiter {
 public:
  struct Handlers {
    std::function<void(std::span<const char>)> received;
    // Once, when the peer has closed (no error) or receiving has failed.
    std::function<void(std::error_code)> ended;
    std::function<void(std::error_code)> sendFailed;
  };

  // `buffer` must last until the link is closed; `handlers` may own it.
  virtual void Receive(std::span<char> buffer, Handlers handlers) = 0;
  // Sends go out whole and in order. Links may share the same bytes.
  virtual void Send(std::shared_ptr<const std::string> bytes) = 0;
  // After the sends so far.
  virtual void ShutdownSend() = 0;
};

class TcpListener : public IoWaiter {
 public:
  virtual int Port() const = 0;
};

class IoThread {
 public:
  // The link is null on failure.
  using Linked = std::function<void(std::shared_ptr<TcpLink>, std::error_code)>;

  IoThread();
  ~IoThread() { Stop(); }

  // Closes all that still waits, and joins the thread. Not to be called on it.
  void Stop();

  // `host` is a name or an address.
  void Connect(std::string host, int port, bool noDelay, Linked connected);
  // Throws std::system_error when the address is no literal or cannot be bound. Port 0 takes a free one. A `udpPort`
  // above 0 is bound too, if it can be; nothing reads it.
  std::shared_ptr<TcpListener> Listen(const std::string& address, int port, int backlog, int udpPort, Linked accepted);
  std::shared_ptr<IoWaiter> Every(std::chrono::milliseconds first, std::chrono::milliseconds period,
                                  std::function<void()> tick);

  static bool IsAddress(const std::string& text);

  struct Loop;

 private:
  std::shared_ptr<Loop> _Loop;
  std::thread _Thread;
};

}  // namespace farland
