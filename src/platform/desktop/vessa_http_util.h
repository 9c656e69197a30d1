#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"
#include "platform/desktop/vessa_result.h"
#include "support/json.h"

namespace farland::VessaDesktop {

class VessaHttpUtil {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // The answer's "Result" and its text; for a failed transfer a code of our own and no text.
  using DelegateHttpResult = Delegate<std::string>;

  // Posts an empty body with the parameters in the query. The callback comes on a later frame, unless `parent` is
  // gone by then. Throws std::invalid_argument when `address` is no absolute HTTP address. A request that carries the
  // game or purchase token is not sent over plain HTTP to another machine (unless "network.allowPlainHttp" is on): its
  // callback gets SERVER_ERROR.
  static void DoRequest(Owner parent, std::string_view address, const Parameters& parameters,
                        DelegateHttpResult callback);

  // Hands the answer of a successful request to `read`. Gives the result, or JSON_PARSING_FAIL if reading threw.
  static VessaResult Read(VessaResult result, std::string_view answer, const std::function<void(const Json&)>& read);
};

}  // namespace farland::VessaDesktop
