#include "tools/files/ftp_client.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "support/strings.h"

namespace farland::vessa {
namespace {

bool StartsWithDigitsThen(std::string_view line, char mark) {
  const auto digits = std::find_if_not(line.begin(), line.end(), [](char c) { return std::isdigit(uint8_t(c)); });
  return digits != line.begin() && digits != line.end() && *digits == mark;
}

std::string WithoutTrailingCr(std::string line) {
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

bool IsDirectoryLine(std::string_view line) { return line.starts_with('d') || Contains(ToUpper(line), "<DIR>"); }

std::string LocalFileError(const std::string& path) { return path + ": " + std::strerror(errno); }

// Runs a call on the data connection, telling its failure as the client's own.
template <class Call>
auto OverData(Call call) {
  try {
    return call();
  } catch (const std::runtime_error& error) {
    throw FtpError(error.what());
  }
}

}  // namespace

FTPClient::FTPClient(std::string server, std::string user, std::string pass)
    : user(std::move(user)), pass(std::move(pass)) {
  const std::vector<std::string> parts = Split(server, ':');
  const std::optional<int> named = parts.size() == 2 ? ParseNumber<int>(parts[1]) : std::nullopt;
  this->server = named ? parts[0] : std::move(server);
  port = named.value_or(kDefaultPort);
}

FTPClient::FTPClient(std::string server, int port, std::string user, std::string pass)
    : server(std::move(server)), user(std::move(user)), pass(std::move(pass)), port(port) {}

FTPClient::~FTPClient() {
  try {
    Disconnect();
  } catch (const std::exception&) {
    // A QUIT that cannot be sent changes nothing on the way out.
  }
}

std::string FTPClient::Messages() { return std::exchange(messages, {}); }

// Replies

void FTPClient::SendCommand(std::string_view command, std::string_view argument) {
  // A line break would end the command early and let the rest of the name run as commands of its own.
  if (argument.find_first_of("\r\n") != std::string_view::npos) {
    throw FtpError("A name or path holds a line break: " + std::string(command));
  }
  std::string line(command);
  if (!argument.empty()) line.append(" ").append(argument);
  line += "\r\n";
  try {
    main_sock.SendAll(line);
  } catch (const std::runtime_error& error) {
    Disconnect();
    throw FtpError(error.what());
  }
}

void FTPClient::ReadResponse() {
  messages.clear();
  std::string line = GetLineFromBucket();
  while (!StartsWithDigitsThen(line, ' ')) {
    if (StartsWithDigitsThen(line, '-')) line.erase(0, line.find('-') + 1);
    // Each line keeps its carriage return: the caller sees the lines as the server ended them.
    messages += line + "\n";
    line = GetLineFromBucket();
  }
  responseStr = std::move(line);
  response = ParseNumber<int>(std::string_view(responseStr).substr(0, 3)).value_or(0);
}

std::string FTPClient::GetLineFromBucket() {
  std::size_t end;
  while ((end = bucket.find('\n')) == std::string::npos) FillBucket();
  std::string line = bucket.substr(0, end);
  bucket.erase(0, end + 1);
  return line;
}

std::size_t FTPClient::ReceivePiece(const TcpSocket& socket, std::span<char> piece) {
  try {
    if (socket.WaitReadable(timeout)) return socket.Receive(piece);
  } catch (const std::runtime_error& error) {
    Disconnect();
    throw FtpError(error.what());
  }
  Disconnect();
  throw FtpError("Timed out waiting on server to respond.");
}

void FTPClient::FillBucket() {
  if (!main_sock.IsOpen()) throw FtpError("Not connected.");
  std::array<char, kPieceSize> piece;
  const std::size_t received = ReceivePiece(main_sock, piece);
  if (received == 0) {
    Disconnect();
    throw FtpError("The server closed the connection.");
  }
  bucket.append(piece.data(), received);
}

void FTPClient::Fail() {
  Disconnect();
  throw FtpError(responseStr);
}

void FTPClient::Refuse() const { throw FtpError(responseStr); }

void FTPClient::Expect(std::initializer_list<int> codes) {
  ReadResponse();
  if (std::find(codes.begin(), codes.end(), response) == codes.end()) Refuse();
}

void FTPClient::ExpectOrFail(int code) {
  ReadResponse();
  if (response != code) Fail();
}

// Connection

void FTPClient::Connect() {
  if (server.empty()) throw FtpError("No server has been set.");
  if (user.empty()) throw FtpError("No username has been set.");
  if (IsConnected()) return;
  bucket.clear();
  try {
    main_sock = TcpSocket::Connect(server, port, timeout);
  } catch (const std::runtime_error& error) {
    throw FtpError("[" + server + "," + std::to_string(port) + "]" + error.what());
  }
  ExpectOrFail(220);
  SignIn();
}

void FTPClient::SignIn() {
  SendCommand("USER", user);
  ReadResponse();
  if (response == 230) return;
  // Any other answer is a refusal: going on would leave a session that is not signed in.
  if (response != 331) Fail();
  if (pass.empty()) {
    Disconnect();
    throw FtpError("No password has been set.");
  }
  SendCommand("PASS", pass);
  ExpectOrFail(230);
}

void FTPClient::Connect(std::string server, std::string user, std::string pass) {
  this->server = std::move(server);
  this->user = std::move(user);
  this->pass = std::move(pass);
  Connect();
}

void FTPClient::Connect(std::string server, int port, std::string user, std::string pass) {
  this->port = port;
  Connect(std::move(server), std::move(user), std::move(pass));
}

void FTPClient::Disconnect() {
  CloseDataSocket();
  if (main_sock.IsOpen()) {
    try {
      main_sock.SendAll("QUIT\r\n");
    } catch (const std::runtime_error&) {
      // The connection is going anyway.
    }
    main_sock.Close();
  }
  bucket.clear();
  CloseFile();
}

void FTPClient::SetBinaryMode(bool mode) {
  Connect();
  SendCommand(mode ? "TYPE I" : "TYPE A");
  ExpectOrFail(200);
}

// Data connections

void FTPClient::OpenDataSocket() {
  const bool passive = passive_mode;
  Connect();
  if (passive) {
    OpenPassive();
  } else {
    OpenActive();
  }
}

void FTPClient::OpenPassive() {
  SendCommand("PASV");
  ExpectOrFail(227);
  const std::size_t open = responseStr.find('(');
  const std::size_t close = responseStr.find(')');
  std::vector<int> values;
  if (open != std::string::npos && close != std::string::npos && open < close) {
    for (const std::string& part : Split(std::string_view(responseStr).substr(open + 1, close - open - 1), ',')) {
      const std::optional<int> value = ParseNumber<int>(part);
      if (!value || *value < 0 || *value > 255) break;
      values.push_back(*value);
    }
  }
  if (values.size() < 6) {
    const std::string line = responseStr;
    Disconnect();
    throw FtpError("Malformed PASV response: " + line);
  }
  // The address in the reply is not trusted: it could aim the data connection at any host. The data comes from the
  // server that we are talking to.
  const int dataPort = values[4] * 256 + values[5];
  CloseDataSocket();
  try {
    data_sock = TcpSocket::Connect(main_sock.Peer().address, dataPort, timeout);
  } catch (const std::runtime_error& error) {
    throw FtpError(std::string("Failed to connect for data transfer: ") + error.what());
  }
}

void FTPClient::OpenActive() {
  CloseDataSocket();
  std::string local;
  int listenPort = 0;
  try {
    local = main_sock.Local().address;
    listening_sock = TcpSocket::Listen(local);
    listenPort = listening_sock.Local().port;
  } catch (const std::runtime_error& error) {
    listening_sock.Close();
    throw FtpError(std::string("Failed to connect for data transfer: ") + error.what());
  }
  SendCommand("PORT " + Replace(local, ".", ",") + "," + std::to_string(listenPort / 256) + "," +
              std::to_string(listenPort % 256));
  ExpectOrFail(200);
}

void FTPClient::ConnectDataSocket() {
  if (data_sock.IsOpen()) return;
  try {
    TcpSocket accepted = listening_sock.Accept(timeout);
    listening_sock.Close();
    // Whoever reaches the port first would otherwise feed or read the transfer.
    if (accepted.Peer().address != main_sock.Peer().address) {
      throw std::runtime_error("The data connection came from another host.");
    }
    data_sock = std::move(accepted);
  } catch (const std::runtime_error& error) {
    listening_sock.Close();
    throw FtpError(std::string("Failed to connect for data transfer: ") + error.what());
  }
}

void FTPClient::CloseDataSocket() {
  data_sock.Close();
  listening_sock.Close();
}

void FTPClient::CloseFile() {
  if (file.is_open()) file.close();
  file.clear();
}

void FTPClient::StartTransfer(std::string_view command, std::string_view argument) {
  SendCommand(command, argument);
  ReadResponse();
  if (response != 125 && response != 150) {
    CloseFile();
    CloseDataSocket();
    Refuse();
  }
  ConnectDataSocket();
}

// Listings

std::string FTPClient::ReadListing(std::string_view command, std::string_view path) {
  OpenDataSocket();
  StartTransfer(command, path);
  // The listing ends when the server closes the data connection, however it paces the data.
  std::string text;
  std::array<char, kPieceSize> piece;
  for (;;) {
    const std::size_t received = ReceivePiece(data_sock, piece);
    if (received == 0) break;
    text.append(piece.data(), received);
  }
  CloseDataSocket();
  Expect({226});
  return text;
}

std::vector<std::string> FTPClient::ListingLines(std::string_view command, std::string_view path, bool dropTotals) {
  std::vector<std::string> lines;
  for (std::string& line : Split(ReadListing(command, path), '\n')) {
    line = WithoutTrailingCr(std::move(line));
    if (line.empty() || (dropTotals && line.starts_with("total"))) continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> FTPClient::List(std::string_view path) { return ListingLines("LIST", path, true); }

std::vector<std::string> FTPClient::NameList(std::string_view path) { return ListingLines("NLST", path, false); }

std::vector<std::string> FTPClient::ListFiles(std::string_view path) {
  std::vector<std::string> lines = List(path);
  std::erase_if(lines, IsDirectoryLine);
  return lines;
}

std::vector<std::string> FTPClient::ListDirectories(std::string_view path) {
  std::vector<std::string> lines = List(path);
  std::erase_if(lines, [](std::string_view line) { return !IsDirectoryLine(line); });
  return lines;
}

// Files and folders

std::string FTPClient::GetFileDateRaw(std::string_view fileName) {
  Command("MDTM", fileName, {213});
  return responseStr.substr(std::min<std::size_t>(4, responseStr.size()));
}

DateTime FTPClient::GetFileDate(std::string_view fileName) {
  return ConvertFTPDateToDateTime(GetFileDateRaw(fileName));
}

DateTime FTPClient::ConvertFTPDateToDateTime(std::string_view input) {
  if (input.size() < 14) throw std::invalid_argument("Input Value for ConvertFTPDateToDateTime method was too short.");
  const auto field = [&](std::size_t at, std::size_t length) {
    const std::string_view digits = input.substr(at, length);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(uint8_t(c)); })) {
      throw std::invalid_argument("Not a modification time: " + std::string(input));
    }
    return *ParseNumber<int>(digits);
  };
  try {
    return DateTime(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
  } catch (const std::out_of_range&) {
    throw std::invalid_argument("Not a modification time: " + std::string(input));
  }
}

std::string FTPClient::GetWorkingDirectory() {
  Command("PWD", {}, {257});
  const std::size_t first = responseStr.find('"');
  const std::size_t last = responseStr.rfind('"');
  if (first == std::string::npos || last == first) {
    throw FtpError("Uhandled PWD response: no quoted folder in " + responseStr);
  }
  return Replace(std::string_view(responseStr).substr(first + 1, last - first - 1), "\"\"", "\"");
}

void FTPClient::Command(std::string_view command, std::string_view argument, std::initializer_list<int> codes) {
  Connect();
  SendCommand(command, argument);
  Expect(codes);
}

void FTPClient::ChangeDir(std::string_view path) { Command("CWD", path, {250}); }

void FTPClient::MakeDir(std::string_view dir) { Command("MKD", dir, {250, 257}); }

void FTPClient::RemoveDir(std::string_view dir) { Command("RMD", dir, {250}); }

void FTPClient::RemoveFile(std::string_view filename) { Command("DELE", filename, {250}); }

void FTPClient::RenameFile(std::string_view oldfilename, std::string_view newfilename) {
  Command("RNFR", oldfilename, {350});
  Command("RNTO", newfilename, {250});
}

int64_t FTPClient::GetFileSize(std::string_view filename) {
  Connect();
  SendCommand("TYPE I");
  ReadResponse();
  SendCommand("SIZE", filename);
  Expect({213});
  const std::optional<int64_t> size = ParseNumber<int64_t>(std::string_view(responseStr).substr(4));
  if (!size) Refuse();
  return *size;
}

// Transfers

void FTPClient::OpenUpload(const std::string& filename, const std::string& remote_filename, bool resume) {
  Connect();
  SetBinaryMode(true);
  OpenDataSocket();
  bytes_total = 0;
  file.open(filename, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    const std::string error = LocalFileError(filename);
    CloseFile();
    CloseDataSocket();
    throw FtpError(error);
  }
  file.seekg(0, std::ios::end);
  file_size = file.tellg();
  file.seekg(0);
  if (resume) {
    const int64_t offset = GetFileSize(remote_filename);
    SendCommand("REST " + std::to_string(offset));
    ReadResponse();
    if (response == 350) file.seekg(offset);
  }
  StartTransfer("STOR", remote_filename);
}

template <class Step>
int64_t FTPClient::TransferStep(Step step) {
  bool replyRead = false;
  try {
    if (const std::optional<int64_t> moved = step()) return *moved;
    replyRead = true;
    EndTransfer();
    return 0;
  } catch (const std::exception&) {
    AbortTransfer(replyRead);
    throw;
  }
}

int64_t FTPClient::DoUpload() {
  return TransferStep([this]() -> std::optional<int64_t> {
    std::array<char, kPieceSize> piece;
    file.read(piece.data(), piece.size());
    const auto count = static_cast<int64_t>(file.gcount());
    bytes_total += count;
    if (count > 0) {
      OverData([&] { data_sock.SendAll({piece.data(), static_cast<std::size_t>(count)}); });
      return count;
    }
    CloseFile();
    CloseDataSocket();
    return std::nullopt;
  });
}

void FTPClient::OpenDownload(const std::string& remote_filename, const std::string& local_filename, bool resume) {
  Connect();
  SetBinaryMode(true);
  bytes_total = 0;
  try {
    file_size = GetFileSize(remote_filename);
  } catch (const FtpError&) {
    file_size = 0;
  }
  const bool resuming = resume && std::filesystem::exists(local_filename);
  if (resuming) {
    file.open(local_filename, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open()) {
      const std::string error = LocalFileError(local_filename);
      CloseFile();
      throw FtpError(error);
    }
    file.seekp(0, std::ios::end);
    const int64_t length = file.tellp();
    SendCommand("REST " + std::to_string(length));
    ReadResponse();
    if (response != 350) {
      CloseFile();
      Refuse();
    }
    bytes_total = length;
  }
  OpenDataSocket();
  StartTransfer("RETR", remote_filename);
  if (!resuming) {
    file.open(local_filename, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) {
      const std::string error = LocalFileError(local_filename);
      AbortTransfer(false);
      throw FtpError(error);
    }
  }
}

int64_t FTPClient::DoDownload(std::size_t piece) {
  return TransferStep([this, piece]() -> std::optional<int64_t> {
    if (!data_sock.IsOpen()) throw FtpError("No download is open.");
    if (!data_sock.WaitReadable(timeout)) throw FtpError("Timed out waiting on server to respond.");
    std::vector<char> buffer(std::max<std::size_t>(piece, 1));
    const std::size_t count = OverData([&] { return data_sock.Receive(buffer); });
    if (count > 0) {
      file.write(buffer.data(), static_cast<std::streamsize>(count));
      if (!file) throw FtpError("The local file could not be written.");
      bytes_total += static_cast<int64_t>(count);
      return static_cast<int64_t>(count);
    }
    CloseDataSocket();
    file.flush();
    const bool written = static_cast<bool>(file);
    CloseFile();
    if (!written) throw FtpError("The local file could not be written.");
    return std::nullopt;
  });
}

void FTPClient::EndTransfer() {
  Expect({226, 250});
  SetBinaryMode(false);
}

void FTPClient::AbortTransfer(bool replyRead) {
  CloseFile();
  CloseDataSocket();
  // A refused final reply has been read already; waiting for another would only end in a time-out.
  if (!replyRead && IsConnected()) {
    ReadResponse();
    SetBinaryMode(false);
  }
}

}  // namespace farland::vessa
