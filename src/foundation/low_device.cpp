/*
 * Judges whether a phone is weak from its graphics API, memory and graphics chip; one failed test
 * is enough, and a device that is not a phone never counts as low.
 */
#include "foundation/low_device.h"

#include <algorithm>
#include <string_view>

#include "engine/device/device.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr int kLeastMemoryMegabytes = 2000;
constexpr int kLeastGraphicsApi = 3;

// The first run of digits; 0 when there is none.
int FirstNumber(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  // With no digit the search gives npos; the minimum then empties the text instead of cutting past
  // its end.
  text.remove_prefix(std::min(text.find_first_of(kDigits), text.size()));
  return ParseNumber<int>(text.substr(0, text.find_first_not_of(kDigits))).value_or(0);
}

bool IsWeakGraphicsDevice(std::string_view name) {
  const int model = FirstNumber(name);
  if (Contains(name, "Adreno")) return model < 330 || model == 405;
  if (Contains(name, "Mali")) {
    // Must come before the number test, or the 72 of a Mali-g72 would count as below 500.
    if (Contains(name, "Mali-g")) return false;
    return model < 500 || (model >= 600 && model != 628 && model != 658 && model != 678);
  }
  if (!Contains(name, "PowerVR")) return false;
  for (const std::string_view oldSeries : {"pcx", "clx", "pmx", "stg", "mbx"}) {
    if (Contains(name, oldSeries)) return true;
  }
  return model < 554;
}

}  // namespace

bool Helpers::IsLowDevice() {
  if (!Device::IsPhone()) return false;
  const DeviceFacts& facts = Device::Facts();
  // "OpenGL ES 3.2" reads as 3 and passes; an OpenGL name without a digit reads as 0 and is low.
  if (Contains(facts.GraphicsApi, "OpenGL") && FirstNumber(facts.GraphicsApi) < kLeastGraphicsApi) return true;
  return facts.MemoryMegabytes < kLeastMemoryMegabytes || IsWeakGraphicsDevice(facts.GraphicsDevice);
}

}  // namespace farland
