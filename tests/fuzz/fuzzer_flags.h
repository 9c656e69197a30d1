#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// libFuzzer's flag for a target that keeps the engine, its settings and caches, or a whole client from one input to the
// next. After an input that allocated more than it freed, libFuzzer runs it again and scans the whole heap for leaks.
// What lives on keeps something of nearly every input (a record, a log line, a picture, a cached answer), so nearly
// every input was run twice and followed by a scan of a large heap. LeakSanitizer still checks when the run ends, and
// scripts/fuzz counts what it reports then.
inline constexpr std::initializer_list<std::string_view> kLongLivedFlags{"-detect_leaks=0"};
// And for one whose inputs run a client's frames: the entropic schedule weighs each feature that an input reached, at
// every execution, and such an input reaches tens of thousands, so that the weighing took most of the time.
inline constexpr std::initializer_list<std::string_view> kClientFlags{"-detect_leaks=0", "-entropic=0"};

// Adds each flag ("-name=value") that the command line does not give. LLVMFuzzerInitialize calls it: libFuzzer reads
// its flags after that, and the replay passes over every argument that starts with '-'.
inline void AddFlagsUnlessGiven(int* argc, char*** argv, std::initializer_list<std::string_view> flags) {
  // Called once, before libFuzzer keeps pointers into them.
  static std::vector<std::string> added;
  static std::vector<char*> arguments;
  arguments.assign(*argv, *argv + *argc);
  added.reserve(flags.size());
  for (const std::string_view flag : flags) {
    const std::string_view name = flag.substr(0, flag.find('=') + 1);
    bool given = false;
    for (const char* argument : arguments) given = given || std::string_view(argument).starts_with(name);
    if (given) continue;
    added.emplace_back(flag);
    arguments.push_back(added.back().data());
  }
  *argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  *argv = arguments.data();
}

}  // namespace farland
