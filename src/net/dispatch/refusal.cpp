#include "net/dispatch/refusal.h"

#include "data/tables/locale_text.h"
#include "protocol/messages/enums.h"
#include "support/log.h"
#include "ui/framework/popup_controller.h"

namespace farland {

std::string RefusalText(ErrorCode code) { return ToLocales(EnumName(code)); }

void ShowRefusal(ErrorCode code) {
  LogInfo("The server refused: {}", code);
  ShowMessage(EnumName(code));
}

}  // namespace farland
