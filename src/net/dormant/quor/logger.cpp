#include "net/dormant/quor/logger.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/scene/clock.h"
#include "support/date_time.h"
#include "support/log.h"

namespace farland::Quor {
namespace {

void Redirect(int file) {
  std::fflush(stdout);
  dup2(file, STDOUT_FILENO);
  close(file);
}

}  // namespace

Logger::Logger(std::filesystem::path program, std::chrono::milliseconds period)
    : _Program(std::move(program)), _Console(dup(STDOUT_FILENO)) {
  OnTimer();
  timer.Every(period, period, [this] { OnTimer(); });
}

Logger::~Logger() {
  timer.Stop();
  Redirect(_Console);
}

void Logger::OnTimer() const {
  const DateTime now = DateTime::Utc(Clock::UtcNow() + Clock::UtcOffset());
  const std::string name = _Program.stem();
  const std::filesystem::path folder = _Program.parent_path() / "Log" / name / now.Format("yyyy-MM-dd");
  const std::filesystem::path path = folder / fmt::format("{}_{}-{}.xml", name, now.Format("HH-mm"), getpid());
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  file < 0 ? LogError("Cannot open the log file {}", path.string()) : Redirect(file);
}

}  // namespace farland::Quor
