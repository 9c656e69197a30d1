/*
 * Tells the player of a refusal twice, the notice window being skipped when no popup controller
 * exists.
 */
#include "ui/features/shop/state/noticed_refusal.h"

#include "net/dispatch/refusal.h"
#include "ui/framework/popup_controller.h"

namespace farland {

void ShowNoticedRefusal(ErrorCode code) {
  if (const auto popups = PopupController::Instance()) popups->OpenNoticeWindow(RefusalText(code));
  ShowRefusal(code);
}

}  // namespace farland
