/*
 * Plays the server's side of an FTP control connection on a thread of its own: it accepts one
 * client, hands the connection to the test's script and ends with it.
 */
#include "tests/tools/files/scripted_ftp_server.h"

#include <array>

#include "support/strings.h"

namespace farland::vessa {

std::string ScriptedFtpServer::Talk::Hear() {
  std::size_t end;
  // One read may bring half a line or several, so what follows the first line break stays in
  // _pending for the next call.
  while ((end = _pending.find("\r\n")) == std::string::npos) {
    if (!_control.WaitReadable(5000)) return "";
    std::array<char, 512> piece;
    const std::size_t count = _control.Receive(piece);
    if (count == 0) return "";
    _pending.append(piece.data(), count);
  }
  std::string line = _pending.substr(0, end);
  _pending.erase(0, end + 2);
  return line;
}

TcpSocket ScriptedFtpServer::Talk::AnswerPassive(const std::string& shownHost) {
  TcpSocket listener = TcpSocket::Listen("127.0.0.1");
  // The reply carries the port as two numbers, high part first: 50021 goes out as 195,101, since
  // 195 * 256 + 101 = 50021.
  const int port = listener.Local().port;
  Say("227 Entering Passive Mode (" + Replace(shownHost, ".", ",") + "," + std::to_string(port / 256) + "," +
      std::to_string(port % 256) + ").\r\n");
  return listener;
}

ScriptedFtpServer::ScriptedFtpServer(std::function<void(Talk&)> script)
    : _listener(TcpSocket::Listen("127.0.0.1")), _port(_listener.Local().port) {
  _thread = std::thread([this, script = std::move(script)] {
    try {
      Talk talk(_listener.Accept(5000));
      script(talk);
    } catch (const std::exception&) {
      // The client under test decides what a broken conversation means.
    }
  });
}

// The thread uses _listener, so it must end before the members go.
ScriptedFtpServer::~ScriptedFtpServer() { _thread.join(); }

}  // namespace farland::vessa
