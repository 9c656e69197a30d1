#include "net/dormant/io_thread.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "support/log.h"

namespace farland {

using asio::ip::tcp;

struct IoThread::Loop {
  asio::io_context context;
  std::mutex mutex;
  bool stopping = false;
  bool stopped = false;
  std::vector<std::weak_ptr<IoWaiter>> waiters;

  // Work that comes after the end is dropped: left in the queue, it would keep its own loop alive.
  void Post(std::function<void()> work) {
    const std::scoped_lock lock(mutex);
    if (!stopped) asio::post(context, std::move(work));
  }

  template <class T>
  std::shared_ptr<T> Track(std::shared_ptr<T> waiter) {
    std::unique_lock lock(mutex);
    std::erase_if(waiters, [](const auto& known) { return known.expired(); });
    waiters.push_back(waiter);
    const bool late = stopping;
    lock.unlock();
    if (late) waiter->Close();
    return waiter;
  }
};

namespace {

template <class Self, class Interface = IoWaiter>
class Waiter : public Interface, public std::enable_shared_from_this<Self> {
 public:
  explicit Waiter(std::shared_ptr<IoThread::Loop> loop) : _Loop(std::move(loop)) {}

  void Close() override {
    if (!_Closed.exchange(true)) OnLoop([](Self& self) { self.Release(); });
  }

 protected:
  template <class F>
  void OnLoop(F work) {
    _Loop->Post([self = this->shared_from_this(), work] { work(*self); });
  }
  // A completion that keeps this alive, and is skipped once it is closed.
  template <class F>
  auto WhileOpen(F completion) {
    return [self = this->shared_from_this(), completion](auto&&... results) {
      if (!self->_Closed) completion(std::move(results)...);
    };
  }

  std::shared_ptr<IoThread::Loop> _Loop;
  std::atomic<bool> _Closed = false;
};

class Link : public Waiter<Link, TcpLink> {
 public:
  Link(std::shared_ptr<IoThread::Loop> loop, tcp::socket socket)
      : Waiter(std::move(loop)), _Socket(std::move(socket)) {}

  void Open(std::string host, int port, bool noDelay, IoThread::Linked connected) {
    const auto finish = [=, this](std::error_code error, const tcp::endpoint& = {}) {
      if (!error) SetNoDelay(noDelay);
      connected(error ? nullptr : shared_from_this(), error);
    };
    const auto resolved = [=, this](std::error_code error, const tcp::resolver::results_type& addresses) {
      error ? finish(error) : asio::async_connect(_Socket, addresses, WhileOpen(finish));
    };
    OnLoop([=, this](Link&) { _Resolver.async_resolve(host, std::to_string(port), WhileOpen(resolved)); });
  }

  void SetNoDelay(bool noDelay) {
    std::error_code ignored;
    _Socket.set_option(tcp::no_delay(noDelay), ignored);
  }

  void Receive(std::span<char> buffer, Handlers handlers) override {
    OnLoop([=](Link& self) {
      if (self._Closed) return;
      self._Handlers = handlers;
      self.ReadInto(buffer);
    });
  }

  void Send(std::shared_ptr<const std::string> bytes) override {
    OnLoop([bytes](Link& self) {
      self._Outgoing.push_back(bytes);
      if (self._Outgoing.size() == 1) self.WriteNext();
    });
  }

  void ShutdownSend() override { Send(nullptr); }

  void Release() {
    std::error_code ignored;
    _Resolver.cancel();
    _Socket.close(ignored);
    _Handlers = {};
  }

 private:
  void ReadInto(std::span<char> buffer) {
    _Socket.async_read_some(asio::buffer(buffer.data(), buffer.size()),
                            WhileOpen([=, this](std::error_code error, size_t count) {
                              if (error) return _Handlers.ended(error == asio::error::eof ? std::error_code() : error);
                              _Handlers.received(buffer.first(count));
                              if (!_Closed) ReadInto(buffer);
                            }));
  }

  // A null entry stands for the end of the stream.
  void WriteNext() {
    std::error_code ignored;
    for (; !_Outgoing.empty() && !_Outgoing.front(); _Outgoing.pop_front())
      _Socket.shutdown(tcp::socket::shutdown_send, ignored);
    if (_Outgoing.empty()) return;
    asio::async_write(_Socket, asio::buffer(*_Outgoing.front()), WhileOpen([this](std::error_code error, size_t) {
                        _Outgoing.pop_front();
                        if (error && _Handlers.sendFailed) _Handlers.sendFailed(error);
                        WriteNext();
                      }));
  }

  tcp::socket _Socket;
  tcp::resolver _Resolver{_Loop->context};
  Handlers _Handlers;
  std::deque<std::shared_ptr<const std::string>> _Outgoing;
};

class Acceptor : public Waiter<Acceptor, TcpListener> {
 public:
  Acceptor(std::shared_ptr<IoThread::Loop> loop, const tcp::endpoint& endpoint, int backlog, int udpPort,
           IoThread::Linked accepted)
      : Waiter(std::move(loop)), _Accepted(std::move(accepted)) {
    _Acceptor.open(endpoint.protocol());
    _Acceptor.set_option(tcp::acceptor::reuse_address(true));
    _Acceptor.bind(endpoint);
    _Acceptor.listen(backlog);
    _Port = _Acceptor.local_endpoint().port();
    if (udpPort <= 0) return;
    std::error_code ignored;
    _Datagrams.open(asio::ip::udp::v4(), ignored);
    _Datagrams.bind({asio::ip::udp::v4(), static_cast<uint16_t>(udpPort)}, ignored);
  }

  int Port() const override { return _Port; }
  void Start() {
    OnLoop([](Acceptor& self) { self.AcceptNext(); });
  }

  void Release() {
    std::error_code ignored;
    _Acceptor.close(ignored);
    _Datagrams.close(ignored);
    _Pause.cancel();
  }

 private:
  void AcceptNext() {
    _Acceptor.async_accept(WhileOpen(
        [this](std::error_code error, tcp::socket socket) { error ? BackOff(error) : TakeIn(std::move(socket)); }));
  }

  void TakeIn(tcp::socket socket) {
    AcceptNext();
    const auto link = _Loop->Track(std::make_shared<Link>(_Loop, std::move(socket)));
    link->SetNoDelay(true);
    _Accepted(link, {});
  }

  // An error such as "too many open files" would come straight back.
  void BackOff(std::error_code error) {
    _Pause.expires_after(std::chrono::milliseconds(100));
    _Pause.async_wait(WhileOpen([this](std::error_code) { AcceptNext(); }));
    _Accepted(nullptr, error);
  }

  tcp::acceptor _Acceptor{_Loop->context};
  asio::ip::udp::socket _Datagrams{_Loop->context};
  asio::steady_timer _Pause{_Loop->context};
  IoThread::Linked _Accepted;
  int _Port = 0;
};

class Ticker : public Waiter<Ticker> {
 public:
  Ticker(std::shared_ptr<IoThread::Loop> loop, std::chrono::milliseconds period, std::function<void()> tick)
      : Waiter(std::move(loop)), _Period(period), _Tick(std::move(tick)) {}

  void Start(std::chrono::milliseconds first) {
    OnLoop([first](Ticker& self) { self.Wait(first); });
  }
  void Release() { _Timer.cancel(); }

 private:
  void Wait(std::chrono::milliseconds span) {
    if (_Closed) return;
    _Timer.expires_after(span);
    _Timer.async_wait(WhileOpen([this](std::error_code) {
      if (_Period.count() > 0) Wait(_Period);
      _Tick();
    }));
  }

  asio::steady_timer _Timer{_Loop->context};
  std::chrono::milliseconds _Period;
  std::function<void()> _Tick;
};

}  // namespace

IoThread::IoThread() : _Loop(std::make_shared<Loop>()) {
  _Thread = std::thread([loop = _Loop, work = asio::make_work_guard(_Loop->context)] {
    while (!Guarded("Socket thread", [&] { loop->context.run(); })) {
    }
  });
}

void IoThread::Stop() {
  if (!_Thread.joinable()) return;
  _Loop->context.stop();
  _Thread.join();
  std::unique_lock lock(_Loop->mutex);
  _Loop->stopping = true;
  const auto waiters = _Loop->waiters;
  lock.unlock();
  for (const auto& known : waiters) {
    if (const auto waiter = known.lock()) waiter->Close();
  }
  // Lets the cancelled operations go of what they hold.
  const auto drain = [this] {
    _Loop->context.restart();
    _Loop->context.run();
  };
  drain();
  lock.lock();
  _Loop->stopped = true;
  lock.unlock();
  drain();
}

void IoThread::Connect(std::string host, int port, bool noDelay, Linked connected) {
  _Loop->Track(std::make_shared<Link>(_Loop, tcp::socket(_Loop->context)))
      ->Open(std::move(host), port, noDelay, std::move(connected));
}

std::shared_ptr<TcpListener> IoThread::Listen(const std::string& address, int port, int backlog, int udpPort,
                                              Linked accepted) {
  const tcp::endpoint endpoint(asio::ip::make_address(address), static_cast<uint16_t>(port));
  const auto acceptor =
      _Loop->Track(std::make_shared<Acceptor>(_Loop, endpoint, backlog, udpPort, std::move(accepted)));
  acceptor->Start();
  return acceptor;
}

std::shared_ptr<IoWaiter> IoThread::Every(std::chrono::milliseconds first, std::chrono::milliseconds period,
                                          std::function<void()> tick) {
  const auto ticker = _Loop->Track(std::make_shared<Ticker>(_Loop, period, std::move(tick)));
  ticker->Start(first);
  return ticker;
}

bool IoThread::IsAddress(const std::string& text) {
  std::error_code error;
  asio::ip::make_address(text, error);
  return !error;
}

}  // namespace farland
