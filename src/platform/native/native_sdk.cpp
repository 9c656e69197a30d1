#include "platform/native/native_sdk.h"

#include "engine/scene/engine.h"

namespace farland {
namespace {

struct Installed {
  std::unique_ptr<NativeSdk> sdk = std::make_unique<NativeSdk>();
};

}  // namespace

NativeSdk& NativeSdk::Current() { return *EngineLocal<Installed>().sdk; }

void NativeSdk::Install(std::unique_ptr<NativeSdk> sdk) { EngineLocal<Installed>().sdk = std::move(sdk); }

NativeValue NativeSdk::Invoke(std::string_view entryPoint, const std::vector<NativeValue>&) {
  if (entryPoint == "vessa_dialog_show_select_dialog" || entryPoint == "vessa_get_url_file_size") return -1;
  return {};
}

}  // namespace farland
