#pragma once

#include <string_view>

#include "content/packer/package.h"

namespace farland {

// One WAV file for each sound that the text describes; docs/content.md has the notation. Throws, naming the line.
FileSet SynthesiseTones(std::string_view text);

}  // namespace farland
