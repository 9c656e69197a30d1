#include "net/dispatch/refusal.h"

#include "data/tables/locale_text.h"
#include "platform/screen_prompts.h"
#include "protocol/messages/enums.h"
#include "support/log.h"

namespace farland {
namespace {

// A refusal that names no reason reads SUCCESS, whose text says that all went well: it is told as a refusal still.
constexpr const char* kNoReason = "Refusal_NoReason";

std::string RefusalKey(ErrorCode code) { return code == ErrorCode::SUCCESS ? kNoReason : EnumName(code); }

}  // namespace

std::string RefusalText(ErrorCode code) { return ToLocales(RefusalKey(code)); }

void ShowRefusal(ErrorCode code) {
  LogInfo("The server refused: {}", code);
  ShowMessage(RefusalKey(code));
}

}  // namespace farland
