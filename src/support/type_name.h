#pragma once

#include <string>
#include <typeinfo>

namespace farland {

// The type as it is written in source, without "farland::".
std::string TypeName(const std::type_info& type);

}  // namespace farland
