/*
 * Demangles a type's name and cuts "farland::" out of it.
 */
#include "support/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "support/strings.h"

namespace farland {

std::string TypeName(const std::type_info& type) {
  // The demangler's buffer comes from malloc, so free releases it; null on failure selects the raw
  // name.
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return Replace(name ? name.get() : type.name(), "farland::", "");
}

}  // namespace farland
