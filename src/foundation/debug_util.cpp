/*
 * Collects lines in two separate lists, both kept in one EngineLocal record, until a write call
 * puts a whole list into a file. The logging calls check for a development build, the writing
 * calls also check the platform, and where a check fails they do nothing.
 */
#include "foundation/debug_util.h"

#include <execinfo.h>

#include <array>
#include <stdexcept>

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "foundation/debug.h"
#include "support/files.h"

namespace farland {
namespace {

struct Collected {
  std::vector<std::string> LogList;
  std::vector<std::string> LogTurnList;
  int32_t TurnDataSeq = 0;
};

std::string StackTrace() {
  std::array<void*, 64> frames;
  const int count = backtrace(frames.data(), frames.size());
  // backtrace_symbols returns one allocation that holds the pointers and their strings, so a
  // single free releases it. It can return null; the loop below then adds nothing and the trace
  // stays empty.
  const std::unique_ptr<char*[], void (*)(void*)> symbols(backtrace_symbols(frames.data(), count), std::free);
  std::string trace;
  for (int i = 0; symbols && i < count; ++i) trace.append(symbols[i]).append("\r\n");
  return trace;
}

bool MayWrite() { return Debug::isDebugBuild && Device::Platform() != PlatformKind::Android; }

void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  if (!WriteFileAtomically(Device::DataFolder() / name, text)) throw std::runtime_error("cannot write " + name);
}

}  // namespace

void DebugUtil::Log(std::string szBuf) {
  if (Debug::isDebugBuild) EngineLocal<Collected>().LogList.push_back(std::move(szBuf));
}

void DebugUtil::LogWithStack(std::string_view szBuf) {
  if (Debug::isDebugBuild) Log(StackTrace().append(szBuf));
}

void DebugUtil::LogForTurnList(std::string szBuf) {
  if (Debug::isDebugBuild) EngineLocal<Collected>().LogTurnList.push_back(std::move(szBuf));
}

void DebugUtil::WriteLog(std::string_view szPrefix) {
  if (!MayWrite()) return;
  const DateTime now = DateTime::Utc(Clock::UtcNow() + Clock::UtcOffset());
  // On day 5 at 10:20:30.400 this is 5 + 10 + 20 + 30 + 400 = 465.
  const int stamp = now.Day() + now.Hour() + now.Minute() + now.Second() + now.Millisecond();
  WriteLines(fmt::format("{}_{}.txt", szPrefix, stamp), EngineLocal<Collected>().LogList);
}

void DebugUtil::WriteTurnLog() {
  if (!MayWrite()) return;
  Collected& collected = EngineLocal<Collected>();
  // The number advances before the file is written, so a write that throws still uses it up.
  WriteLines(fmt::format("TurnData_{}.txt", collected.TurnDataSeq++), collected.LogTurnList);
}

}  // namespace farland
