#pragma once

#include <functional>
#include <string>

#include "foundation/do_on_main_thread.h"
#include "platform/native/vessa_result.h"

namespace farland {

// Posts one JSON text to any address, with cookies.
class VessaHttpUtil {
 public:
  // The text is the answer's body, and empty unless the result is SUCCESS.
  using DelegateHttpResult = std::function<void(VessaResult eResult, const std::string& szResult)>;

  // The callback is run by the parent's queue. Without either of them the text is still sent.
  static void DoRequest(Ref<DoOnMainThread> kParent, std::string szURL, std::string jsonData,
                        DelegateHttpResult callback);
};

}  // namespace farland
