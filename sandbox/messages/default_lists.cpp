// The lists that a client asks for, and waits for, on its first field entry. A test may fill them beforehand, as in
// `character.Get<STC_MISSION_LIST_ACKT>()`.

#include "protocol/messages/guide.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {

SANDBOX_HANDLER(CTS_ACHIEVEMENT_LIST_REQ, call, request) { call.Reply(call.Player().Get<STC_ACHIEVEMENT_LIST_ACKT>()); }

SANDBOX_HANDLER(CTS_MISSION_LIST_REQ, call, request) { call.Reply(call.Player().Get<STC_MISSION_LIST_ACKT>()); }

SANDBOX_HANDLER(CTS_GUIDE_COM_LIST_REQ, call, request) { call.Reply(call.Player().Get<STC_GUIDE_COM_LIST_ACKT>()); }

SANDBOX_HANDLER(CTS_EMOTICON_LIST_REQ, call, request) { call.Send(call.Player().Get<STC_EMOTICON_LIST_NTFT>()); }

SANDBOX_HANDLER(CTS_PVP_TAUNT_EMOTICON_INFO_REQ, call, request) {
  call.Send(call.Player().Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>());
}

}  // namespace farland::sandbox
