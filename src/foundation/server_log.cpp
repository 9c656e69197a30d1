#include "foundation/server_log.h"

#include <stdexcept>

#include "engine/scene/clock.h"
#include "support/date_time.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(SERVER_LOG_TYPE::MAX)> kFileEndings = {
    "[ERROR].txt",           "[GAME].txt",           "[SERVER_LIB].txt",
    "[SERVER_CONNNECT].txt", "[DB_ERROR].sav",       "[ERROR_CLIENT_DISCONNECT].sav",
    "[HANGAR].sav",          "[BATTLE].sav",         "[SHOP].sav",
    "[LOGIN].txt",           "[DB_PROCEDURE].txt",   "[PARTY].sav",
    "[GUILD].sav",           "[SYSTEM_WARNING].txt", "[SYSTEM_ERROR].txt",
    "[PACKET].txt",          "[MONSTERKILL].txt"};

}  // namespace

void LogBuffer::SetTime() {
  const DateTime now = DateTime::Utc(Clock::UtcNow());
  WriteLogBuffer += now.Format("[yyyy-MM-dd][HH:mm:ss]") + "[" + TrimEnd(now.Format("fff"), "0") + "]";
}

void LogBuffer::Free() {
  WriteLogBuffer.clear();
  ReturnToPool();
}

ServerLog::ServerLog(std::string fileName, LOG_WRITE_TYPE writeType)
    : _FileName(std::move(fileName)), _WriteType(writeType) {}

ServerLog::~ServerLog() {
  Guarded("ServerLog", [this] { WriteQueued(); });
}

void ServerLog::LogWrite(SERVER_LOG_TYPE type, std::string_view comment) {
  if (!InstanceExists()) return;
  ServerLog& log = *GETINSTANCE();
  Pooled<LogBuffer> line = log.Allocate();
  line->SetTime();
  line->WriteLogBuffer += OneLogLine(comment);
  log.LogWrite(type, std::move(line));
}

void ServerLog::LogWrite(SERVER_LOG_TYPE type, Pooled<LogBuffer> logBuffer) {
  if (static_cast<size_t>(type) >= _LogFileList.size()) return;
  logBuffer->LogType = type;
  if (_WriteType == LOG_WRITE_TYPE::LOG_WRITE_TYPE_THREAD) return _postList.Put(std::move(logBuffer));
  WriteDirectly(*logBuffer);
}

void ServerLog::WriteQueued() {
  while (const Pooled<LogBuffer> line = _postList.Pop()) WriteDirectly(*line);
}

void ServerLog::WriteDirectly(const LogBuffer& line) {
  const std::scoped_lock lock(_blocker);
  InitLogFileName(line.LogType);
  std::ofstream& writer = File(line.LogType).FileWriter;
  writer.clear();  // A line that failed is lost alone.
  writer << line.WriteLogBuffer << std::endl;
}

void ServerLog::InitLogFileName(SERVER_LOG_TYPE type) {
  LogFileManager& file = File(type);
  const DateTime now = DateTime::Utc(Clock::UtcNow());
  const bool hourly = file.LogFileChangeType == SERVER_LOG_FILECHANGE_TYPE::HOUR;
  const int period = hourly ? now.Hour() : now.Day();
  if (file.FileNameTime == period) return;

  file.FullLogFileName = fmt::format("{}_{}{}", _FileName, now.Format(hourly ? "yyyyMMdd-HH" : "yyyyMMdd"),
                                     kFileEndings[static_cast<size_t>(type)]);
  file.FileWriter = std::ofstream(file.FullLogFileName, std::ios::app);
  file.FileNameTime = file.FileWriter ? period : -1;
  if (!file.FileWriter) throw std::runtime_error("cannot open " + file.FullLogFileName);
  file.FileWriter << file.TitleString << std::flush;
}

}  // namespace farland
