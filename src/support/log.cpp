/*
 * Makes each logged text one bounded line and hands it to standard error and the registered
 * listeners. WriteLog prepares the line before it takes the lock, then holds the lock through all
 * the callbacks. Listeners register and leave under the same lock.
 */
#include "support/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace farland {
namespace {

// The mutex is recursive because a callback may itself log, on a thread that already holds it. The
// pointers lead to members of living LogListener objects, which own the callbacks.
struct Listeners {
  std::recursive_mutex mutex;
  std::vector<const LogListener::Callback*> callbacks;
  int takingOver = 0;  // listeners in place of standard error
};

// Never destroyed, so that destructors of other statics may still log.
Listeners& TheListeners() {
  static auto* listeners = new Listeners;
  return *listeners;
}

// Where a cut may fall: never inside a character of several bytes.
bool InsideCharacter(std::string_view text, size_t at) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character. The end of the text counts as a
  // boundary.
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80;
}

std::string Escaped(std::string_view text) {
  // Bytes from 0x80 up pass, which keeps UTF-8 text readable.
  const auto isControl = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; };
  if (std::ranges::none_of(text, isControl)) return std::string(text);
  std::string line;
  line.reserve(text.size() + 8);
  for (const unsigned char c : text) {
    if (!isControl(c)) {
      line.push_back(static_cast<char>(c));
    } else if (c == '\n') {
      line.append("\\n");
    } else if (c == '\r') {
      line.append("\\r");
    } else {
      line.append(fmt::format("\\x{:02x}", c));
    }
  }
  return line;
}

// The head says what the line is about, and the tail often how it ended.
std::string Bounded(std::string line) {
  if (line.size() <= kLogLineMostBytes) return line;
  const std::string told = fmt::format(" [... {} bytes in all ...] ", line.size());
  // For 10000 bytes the note takes 30, leaving 4066: the head ends at 3049 and the tail starts at
  // 8983. Both cuts then move only outward from the kept text, so the limit still holds.
  const size_t kept = kLogLineMostBytes - told.size();
  const std::string_view text = line;
  size_t headEnd = kept * 3 / 4, tailStart = text.size() - (kept - headEnd);
  while (InsideCharacter(text, headEnd)) --headEnd;
  while (InsideCharacter(text, tailStart)) ++tailStart;
  return fmt::format("{}{}{}", text.substr(0, headEnd), told, text.substr(tailStart));
}

}  // namespace

// Escaping comes first because it lengthens the text: a newline becomes two bytes, an escape
// character the four of \x1b.
std::string OneLogLine(std::string_view text) { return Bounded(Escaped(text)); }

void PrintLogLine(LogLevel level, std::string_view line) {
  constexpr const char* kNames[] = {"info", "warning", "error"};
  // The names follow the order of LogLevel. A line already prepared by WriteLog passes through
  // OneLogLine unchanged.
  const std::string text = fmt::format("[{}] {}\n", kNames[static_cast<int>(level)], OneLogLine(line));
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void WriteLog(LogLevel level, std::string_view text) {
  const std::string line = OneLogLine(text);
  Listeners& listeners = TheListeners();
  const std::scoped_lock lock(listeners.mutex);
  if (listeners.takingOver == 0) PrintLogLine(level, line);
  // Walked by index, since a callback may add a listener and so reallocate the vector; the new one
  // then gets this line too.
  for (size_t i = 0; i < listeners.callbacks.size(); ++i) (*listeners.callbacks[i])(level, line);
}

LogListener::LogListener(Callback callback, bool takesOver) : _Callback(std::move(callback)), _TakesOver(takesOver) {
  const std::scoped_lock lock(TheListeners().mutex);
  // Registered by address, so the object must stay where it is until its destructor runs.
  TheListeners().callbacks.push_back(&_Callback);
  if (_TakesOver) ++TheListeners().takingOver;
}

LogListener::~LogListener() {
  // Waits for a line being delivered on another thread, so that thread is done with the callback
  // before it is destroyed.
  const std::scoped_lock lock(TheListeners().mutex);
  std::erase(TheListeners().callbacks, &_Callback);
  if (_TakesOver) --TheListeners().takingOver;
}

}  // namespace farland
