#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace farland {

using NativeValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

// The platform SDK that runs beside the game on a phone. This base is the null implementation: it does nothing, has no
// classes and never answers. A real one answers through VessaBridgeController::Receive, on the main thread.
class NativeSdk {
 public:
  virtual ~NativeSdk() = default;

  static NativeSdk& Current();
  static void Install(std::unique_ptr<NativeSdk> sdk);

  // An entry point ("vessa_quit_app"), or a static method of a class ("package.Class.Method").
  virtual NativeValue Invoke(std::string_view entryPoint, const std::vector<NativeValue>& arguments);
  virtual bool HasClass(std::string_view /*name*/) const { return false; }
};

template <class T>
NativeValue ToNative(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int32_t>(value);
  } else {
    return value;
  }
}

// Where the SDK gives no result, that reads as an empty text, 0 or false.
template <class Result = void, class... Args>
Result CallNative(std::string_view entryPoint, const Args&... arguments) {
  const NativeValue value = NativeSdk::Current().Invoke(entryPoint, {ToNative(arguments)...});
  if constexpr (!std::is_void_v<Result>) {
    const Result* result = std::get_if<Result>(&value);
    return result ? *result : Result{};
  }
}

}  // namespace farland
