#pragma once

#include <functional>
#include <string>
#include <thread>

#include "tools/files/tcp_socket.h"

namespace farland::vessa {

// A loopback control connection that follows a script, for the replies that a real server never gives.
class ScriptedFtpServer {
 public:
  class Talk {
   public:
    explicit Talk(TcpSocket control) : _control(std::move(control)) {}
    // Sends the text as it stands: end each line with "\r\n" yourself.
    void Say(const std::string& text) { _control.SendAll(text); }
    // The next command line, without its line break; "" once the client has gone.
    std::string Hear();
    // Answers a PASV with `shownHost` in the reply, while listening on 127.0.0.1 only.
    TcpSocket AnswerPassive(const std::string& shownHost);

   private:
    TcpSocket _control;
    std::string _pending;
  };

  explicit ScriptedFtpServer(std::function<void(Talk&)> script);
  ~ScriptedFtpServer();

  int Port() const { return _port; }

 private:
  TcpSocket _listener;
  int _port = 0;
  std::thread _thread;
};

}  // namespace farland::vessa
