#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>

#include "support/absent_error.h"

namespace farland {

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  std::string name = demangled ? demangled.get() : type.name();
  for (const std::string_view noise : {"farland::", "(anonymous namespace)::", "*"}) {
    for (size_t at; (at = name.find(noise)) != std::string::npos;) name.erase(at, noise.size());
  }
  return name;
}

void ThrowEmptyRef(const std::type_info& pointerType) {
  throw AbsentError("used an empty reference to " + TypeName(pointerType));
}

}  // namespace farland
