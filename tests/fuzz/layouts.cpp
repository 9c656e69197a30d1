// A layout file, however damaged, is refused with a LayoutError that names its place, or it is built and shown.

#include <cstdlib>
#include <string_view>

#include "engine/scene/layout.h"
#include "tests/driver/ui_driver.h"

namespace {

farland::UiDriver* driver = nullptr;  // lives as long as the process

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  driver = new farland::UiDriver;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  try {
    driver->ShowXml(xml).Destroy();
  } catch (const LayoutError&) {
  }
  driver->Step();
  return 0;
}
