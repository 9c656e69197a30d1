#include "engine/scene/ref.h"

#include "support/absent_error.h"

namespace farland {

void ThrowEmptyRef(const std::type_info& pointerType) {
  std::string name = TypeName(pointerType);
  std::erase(name, '*');
  throw AbsentError("used an empty reference to " + name);
}

}  // namespace farland
