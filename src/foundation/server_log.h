#pragma once

#include <array>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "foundation/mem_pool.h"
#include "foundation/monitor_queue.h"
#include "foundation/single.h"

namespace farland {

enum class SERVER_LOG_TYPE {
  ERROR,
  GAME,
  SERVER_LIB,
  SERVER_CONNNECT,
  DB_ERROR,
  ERROR_CLIENT_DISCONNECT,
  HANGAR,
  BATTLE,
  SHOP,
  LOGIN,
  DB_PROCEDURE,
  PARTY,
  GUILD,
  SYSTEM_WARNING,
  SYSTEM_ERROR,
  PACKET,
  MONSTER_KILL_EXP_ZEN,
  MAX,
};
enum class SERVER_LOG_FILECHANGE_TYPE { HOUR, DAY };
enum class LOG_WRITE_TYPE { LOG_WRITE_TYPE_DIRECT, LOG_WRITE_TYPE_THREAD };

// One line on its way to a file.
class LogBuffer : public MemPoolNode {
 public:
  LogBuffer() { WriteLogBuffer.reserve(256); }

  // Appends the UTC time stamp.
  void SetTime();
  void Free() override;
  std::string_view DebugMemPoolNode() const override { return "LogBuffer"; }

  SERVER_LOG_TYPE LogType = SERVER_LOG_TYPE::ERROR;
  std::string WriteLogBuffer;
};

// The file of one category.
struct LogFileManager {
  // The hour or the day of the month that the open file is for; -1 while there is none.
  int FileNameTime = -1;
  std::string FullLogFileName;
  std::ofstream FileWriter;
  // Written first whenever a file is opened, without a line end.
  std::string TitleString;
  SERVER_LOG_FILECHANGE_TYPE LogFileChangeType = SERVER_LOG_FILECHANGE_TYPE::DAY;
};

// A log with one file per category and hour or day. The client runs without one unless someone constructs it.
class ServerLog : public Single<ServerLog> {
 public:
  // `fileName` is the folder and the start of each file's name.
  explicit ServerLog(std::string fileName, LOG_WRITE_TYPE writeType = LOG_WRITE_TYPE::LOG_WRITE_TYPE_DIRECT);
  ~ServerLog();

  // From any thread. Does nothing while there is no log, and throws when the category's file cannot be opened.
  static void LogWrite(SERVER_LOG_TYPE type, std::string_view comment);

  Pooled<LogBuffer> Allocate() { return Pooled<LogBuffer>(_factory.Allocate()); }
  void LogWrite(SERVER_LOG_TYPE type, Pooled<LogBuffer> logBuffer);
  // Writes the lines that the queued mode has collected; for a writer thread to call.
  void WriteQueued();

  // To set a category's title and change type before its first line.
  LogFileManager& File(SERVER_LOG_TYPE type) { return _LogFileList.at(static_cast<size_t>(type)); }

 private:
  void WriteDirectly(const LogBuffer& line);
  void InitLogFileName(SERVER_LOG_TYPE type);

  const std::string _FileName;
  const LOG_WRITE_TYPE _WriteType;
  std::array<LogFileManager, static_cast<size_t>(SERVER_LOG_TYPE::MAX)> _LogFileList;
  MemPool<LogBuffer> _factory{8};
  MonitorQueue<Pooled<LogBuffer>> _postList;
  std::mutex _blocker;
};

}  // namespace farland
