/*
 * Runs the sandbox as a program of its own: reads the options, starts the servers, prints their
 * addresses and drives them until SIGINT or SIGTERM. Serve is a single loop that alternates
 * Advance, which moves the sandbox's time, with Poll. The signal handler shares one flag with that
 * loop and does nothing else, so shutdown happens by leaving Serve and destroying the Sandbox
 * normally.
 */
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "sandbox/messages/events.h"
#include "sandbox/sandbox.h"
#include "support/files.h"
#include "support/log.h"

namespace farland {
namespace {

// A signal handler may write only a few kinds of object; volatile makes the loop read it afresh.
volatile std::sig_atomic_t interrupted = 0;

struct Options : SandboxOptions {
  // Where to write the settings that lead a client here.
  std::filesystem::path settingsFile;
};

Options ReadOptions(std::span<char*> arguments) {
  // The shipped settings name the web ports; a client learns the others from the servers.
  Options options{{.content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "../content",
                   .patchPort = 8100,
                   .platformPort = 8101}};
  // Options come in pairs of name and value. A name at the end without a value leaves value null,
  // fails the tests below and ends in the usage message.
  for (size_t index = 0; index < arguments.size(); index += 2) {
    const std::string_view name = arguments[index];
    const char* value = index + 1 < arguments.size() ? arguments[index + 1] : nullptr;
    if (value && name == "--content") {
      options.content = value;
    } else if (value && name == "--game-port") {
      options.gamePort = std::stoi(value);
    } else if (value && name == "--chat-port") {
      options.chatPort = std::stoi(value);
    } else if (value && name == "--patch-port") {
      options.patchPort = std::stoi(value);
    } else if (value && name == "--platform-port") {
      options.platformPort = std::stoi(value);
    } else if (value && name == "--start-level") {
      options.startLevel = static_cast<int16_t>(std::stoi(value));
    } else if (value && name == "--write-settings") {
      options.settingsFile = value;
    } else {
      throw std::invalid_argument(
          "usage: farland-sandbox [--content FOLDER] [--game-port N] [--chat-port N] [--patch-port N] "
          "[--platform-port N] [--start-level N] [--write-settings FILE]");
    }
  }
  return options;
}

void Serve(const Options& options) {
  Sandbox sandbox(options);
  sandbox.Script().StopRecording();
  sandbox::StartEveryEvent(sandbox.World());
  fmt::print("patch {}\n", sandbox.Patch().Url());
  fmt::print("web   {}\n", sandbox.Platform().Url());
  fmt::print("game  {}:{}\n", Sandbox::kHost, sandbox.GamePort());
  fmt::print("chat  {}:{}\n", Sandbox::kHost, sandbox.ChatPort());
  // Output to a pipe is buffered, so without the flush a waiting reader might not see the
  // addresses while the loop runs.
  std::fflush(stdout);
  if (!options.settingsFile.empty() && !WriteFileAtomically(options.settingsFile, sandbox.ClientSettings().dump(2))) {
    throw std::runtime_error("Cannot write " + options.settingsFile.string());
  }

  auto last = std::chrono::steady_clock::now();
  while (!interrupted) {
    const auto now = std::chrono::steady_clock::now();
    // The exchange stores this round's start as it measures from the last, so time spent in Poll
    // and in sleep is counted in the next round.
    sandbox.Advance(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    sandbox.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

}  // namespace
}  // namespace farland

int main(int count, char** arguments) {
  using namespace farland;
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { interrupted = 1; });
  return Guarded("farland-sandbox", [&] { Serve(ReadOptions({arguments + 1, arguments + count})); }) ? 0 : 1;
}
