// The lists that a client asks for, and waits for, on its first field entry. A test may fill them beforehand, as in
// `character.Get<STC_ACHIEVEMENT_LIST_ACKT>()`.

#include "data/tables/groups/system_table.h"
#include "protocol/messages/guide.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {

SANDBOX_HANDLER(CTS_GUIDE_COM_LIST_REQ, call, request) { call.Reply(call.Player().Get<STC_GUIDE_COM_LIST_ACKT>()); }

// The sandbox sells none, so each character owns the content's chat emoticons from the start.
SANDBOX_HOOK(Created, world, character) {
  auto& owned = character.Get<STC_EMOTICON_LIST_NTFT>().EmoticonIndexList;
  for (const auto& skin : world.Table<TBL::FLM_System::RootObject>().EmoticonSkin) {
    if (skin.EmoticonType == TBL::EmoticonType_Chatting) owned.push_back(static_cast<int32_t>(skin.Index));
  }
}

SANDBOX_HANDLER(CTS_EMOTICON_LIST_REQ, call, request) { call.Send(call.Player().Get<STC_EMOTICON_LIST_NTFT>()); }

SANDBOX_HANDLER(CTS_PVP_TAUNT_EMOTICON_INFO_REQ, call, request) {
  call.Send(call.Player().Get<STC_PVP_TAUNT_EMOTICON_INFO_NTFT>());
}

}  // namespace farland::sandbox
