#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/date_time.h"
#include "tools/files/tcp_socket.h"

namespace farland::vessa {

// A refused command carries the server's reply line; the client's own failures carry a fixed text.
class FtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A small blocking FTP client for developer tooling. One control connection, one data connection per transfer,
// passive by default. Every wait is bounded by `Timeout()`. The password goes over the wire in the clear, as the
// protocol has it, so use it only on a trusted network.
//
// Not for use from two threads at once.
class FTPClient {
 public:
  static constexpr int kDefaultPort = 21;
  static constexpr int kDefaultTimeoutMs = 10000;
  static constexpr std::size_t kPieceSize = 512;

  FTPClient() = default;
  // A server text of the form "host:port" names the port too; any other text is the host alone, at port 21.
  FTPClient(std::string server, std::string user, std::string pass);
  FTPClient(std::string server, int port, std::string user, std::string pass);
  FTPClient(const FTPClient&) = delete;
  FTPClient& operator=(const FTPClient&) = delete;
  ~FTPClient();

  bool IsConnected() const { return main_sock.IsOpen(); }
  bool MessagesAvailable() const { return !messages.empty(); }
  // The continuation lines of the last reply, each as received (a carriage return kept) and ended by a line feed.
  // Reading them clears them.
  std::string Messages();
  // The final line of the last reply, without its line feed.
  const std::string& ResponseString() const { return responseStr; }
  int Response() const { return response; }
  int64_t BytesTotal() const { return bytes_total; }
  int64_t FileSize() const { return file_size; }
  bool PassiveMode() const { return passive_mode; }
  void PassiveMode(bool passive) { passive_mode = passive; }
  // Milliseconds to wait for the server at each step: connecting, each reply, each piece of data.
  int Timeout() const { return timeout; }
  void Timeout(int milliseconds) { timeout = milliseconds; }

  // Does nothing while the control connection is up. Signs in with USER, and PASS when the server asks for it.
  void Connect();
  // The port stays as it was.
  void Connect(std::string server, std::string user, std::string pass);
  void Connect(std::string server, int port, std::string user, std::string pass);
  // Sends QUIT without waiting for its reply, and closes the data connection and any local file.
  void Disconnect();

  void SetBinaryMode(bool mode);

  // The lines of a LIST of the current folder, or of `path`, unparsed, in the server's order.
  std::vector<std::string> List(std::string_view path = {});
  std::vector<std::string> ListFiles(std::string_view path = {});
  std::vector<std::string> ListDirectories(std::string_view path = {});
  // The bare names of an NLST.
  std::vector<std::string> NameList(std::string_view path = {});

  // The MDTM reply from its fifth character on.
  std::string GetFileDateRaw(std::string_view fileName);
  DateTime GetFileDate(std::string_view fileName);
  // Reads "YYYYMMDDhhmmss" and ignores what follows. Throws std::invalid_argument for a shorter or malformed text.
  static DateTime ConvertFTPDateToDateTime(std::string_view input);

  std::string GetWorkingDirectory();
  void ChangeDir(std::string_view path);
  void MakeDir(std::string_view dir);
  void RemoveDir(std::string_view dir);
  void RemoveFile(std::string_view filename);
  void RenameFile(std::string_view oldfilename, std::string_view newfilename);
  int64_t GetFileSize(std::string_view filename);

  // A transfer: Open, then Do until it returns 0 or less; the last step reads the final reply and goes back to ASCII.
  // With `resume`, an upload continues after the remote file's size, a download after the local file's.
  void OpenUpload(const std::string& filename, const std::string& remote_filename, bool resume = false);
  void OpenUpload(const std::string& filename) { OpenUpload(filename, filename, false); }
  int64_t DoUpload();
  // The local file is created only once the server has agreed to send, so a refused download leaves it as it was.
  void OpenDownload(const std::string& remote_filename, const std::string& local_filename, bool resume = false);
  void OpenDownload(const std::string& filename) { OpenDownload(filename, filename, false); }
  // Receives up to `piece` bytes; 0 once the server has sent everything.
  int64_t DoDownload(std::size_t piece = kPieceSize);

 private:
  void SendCommand(std::string_view command, std::string_view argument = {});
  void ReadResponse();
  std::string GetLineFromBucket();
  void FillBucket();
  // Waits for data within the time-out; 0 once the peer has closed. A failure disconnects.
  std::size_t ReceivePiece(const TcpSocket& socket, std::span<char> piece);
  [[noreturn]] void Fail();
  [[noreturn]] void Refuse() const;
  void Expect(std::initializer_list<int> codes);
  void ExpectOrFail(int code);
  // Connects when needed, sends, and expects one of the codes.
  void Command(std::string_view command, std::string_view argument, std::initializer_list<int> codes);

  void SignIn();
  void OpenDataSocket();
  void OpenPassive();
  void OpenActive();
  void ConnectDataSocket();
  void CloseDataSocket();
  // Sends the transfer's command and, once the server agrees, completes the data connection.
  void StartTransfer(std::string_view command, std::string_view argument);
  void CloseFile();
  std::string ReadListing(std::string_view command, std::string_view path);
  std::vector<std::string> ListingLines(std::string_view command, std::string_view path, bool dropTotals);
  // After a failed transfer step: frees the transfer, and reads the final reply when it is still to come.
  void AbortTransfer(bool replyRead);
  void EndTransfer();
  // One step of an upload or a download: `step` gives the bytes it moved, or, having closed the file and the data
  // connection, none, and the transfer ends with the server's final reply. A failure frees the transfer.
  template <class Step>
  int64_t TransferStep(Step step);

  std::string server;
  std::string user;
  std::string pass;
  int port = kDefaultPort;
  int timeout = kDefaultTimeoutMs;
  std::string messages;
  std::string responseStr;
  bool passive_mode = true;
  int64_t bytes_total = 0;
  int64_t file_size = 0;
  TcpSocket main_sock;
  TcpSocket listening_sock;
  TcpSocket data_sock;
  std::fstream file;
  int response = 0;
  std::string bucket;
};

}  // namespace farland::vessa
