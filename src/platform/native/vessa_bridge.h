#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "foundation/do_on_main_thread.h"
#include "foundation/singleton.h"
#include "platform/native/native_sdk.h"
#include "platform/native/vessa_log.h"
#include "platform/native/vessa_param_parser.h"

namespace farland {

// The scene object to which the native SDK sends its answers. It survives scene changes.
class VessaBridgeController : public SingletonClass<VessaBridgeController, DoOnMainThread> {
 public:
  // Reads an answer from behind its handler id, and calls the callback.
  using Handler = std::function<void(VessaParamParser&)>;
  // What a call passes when it wants no answer; no handler ever has it.
  static constexpr int32_t kNoHandler = 0;

  // `receiver` names the one message that answers it. A handler stays registered, since some calls are answered more
  // than once, and outlasts the controller.
  static int32_t AddHandler(std::string_view receiver, Handler handler);

  // An answer for no handler of that receiver is ignored; a malformed one is logged and dropped.
  void Receive(std::string_view receiver, std::string_view callbackString);

  VessaLog mLogInstance;

 protected:
  void OnUpdate() override;
};

class VessaBridge {
 public:
  static constexpr std::string_view Version = "0.0.1";

  // Made on first use.
  static VessaBridgeController& Controller() { return VessaBridgeController::MakeInstance(); }

  // Calls an entry point that is answered later, with a handler id in front of its arguments. `read` turns the answer
  // into a tuple of the callback's arguments. An empty callback asks for no answer.
  template <class Callback, class Read, class... Args>
  static void Ask(std::string_view entryPoint, std::string_view receiver, Read read, Callback callback,
                  const Args&... arguments) {
    int32_t id = VessaBridgeController::kNoHandler;
    if (callback)
      id = VessaBridgeController::AddHandler(receiver,
                                             [=](VessaParamParser& answer) { std::apply(callback, read(answer)); });
    CallNative(entryPoint, id, arguments...);
  }
};

// The usual shapes of an answer, for VessaBridge::Ask.
using DelegateResult = std::function<void(VessaResult)>;
template <class T>
using DelegateOf = std::function<void(VessaResult, const T&)>;

inline std::tuple<VessaResult> ResultOnly(VessaParamParser& answer) { return {answer.GetResultValue()}; }

template <class Read>
auto ResultAnd(Read read) {
  return [read](VessaParamParser& answer) { return std::tuple{answer.GetResultValue(), read(answer)}; };
}

// After any other result than SUCCESS nothing more is read, and the payload is empty.
template <class Read>
auto SuccessAnd(Read read) {
  return [read](VessaParamParser& answer) {
    const VessaResult result = answer.GetResultValue();
    return std::tuple{result, result == VessaResult::SUCCESS ? read(answer) : decltype(read(answer)){}};
  };
}

template <class T>
auto ListOf(T (*read)(VessaParamParser&)) {
  return [read](VessaParamParser& answer) { return answer.GetList(read); };
}

// The handler table of the simple native interface, whose callers match its answers themselves.
class VessaSimplyReceiver : public SingletonClass<VessaSimplyReceiver> {
 public:
  static VessaSimplyReceiver& Controller() { return MakeInstance(); }
  static int32_t IncrementHandler() { return Controller().HANDLER_UNIQUE_KEY++; }
  static void AddHandler(int32_t handlerNum, std::any callback) {
    Controller().HANDLER_DIC.emplace(handlerNum, std::move(callback));
  }

  std::map<int32_t, std::any> HANDLER_DIC;

 private:
  int32_t HANDLER_UNIQUE_KEY = 0;
};

}  // namespace farland
