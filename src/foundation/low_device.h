#pragma once

namespace farland::Helpers {

// A phone too weak for the post effects.
bool IsLowDevice();

}  // namespace farland::Helpers
