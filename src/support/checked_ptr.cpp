/*
 * Names the pointer's type in the error that Checked throws on null.
 */
#include "support/checked_ptr.h"

#include "support/type_name.h"

namespace farland {

void ThrowAbsent(const std::type_info& pointerType) { throw AbsentError("used an absent " + TypeName(pointerType)); }

}  // namespace farland
