// Moves within a map, to another map and to another game server.

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "field/battle.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "net/client/network_client.h"
#include "net/client/session_screens.h"
#include "net/dispatch/register.h"
#include "protocol/messages/server_move.h"
#include "rules/server_clock.h"
#include "world/entities/entity_manager.h"

namespace farland {
namespace {

void MoveToServer(const STC_MOVE_SERVER_NTF& move, const ServerInfo& server) {
  if (const auto items = ItemManager::Instance()) items->ApplyAll(move.UpdateItemInfoList(), ItemAnswer::Gain);
  const UserInfo& user = *UserInfo::Instance();
  NetworkClient::Instance()->ReqMoveServerLogin(server.IP(), server.Port(), server.MoveToken(), user.UserId,
                                                user.SelectCharSeq, server.TeleportIndex());
}

void MoveToMap(const STC_MOVE_SERVER_NTF& move) {
  if (const auto battle = Battle::Instance()) battle->GameStart = false;
  StopAllSound();
  NetworkClient::Instance()->IsMapChange = true;
  NetworkClient::Instance()->MapIndex = move.MapIndex();
  ShowServerProgress(false);
  // A total of 0 only empties a stack that is held; it never makes an empty one.
  if (const auto items = ItemManager::Instance()) {
    for (const UpdateItemInfo& item : move.UpdateItemInfoList()) {
      if (item.ItemTotCount() != 0 || items->GetItemBySeq(item.ItemSeq())) items->Apply(item, ItemAnswer::Gain);
    }
  }
  if (move.PrisonEscapeRemainSec() > 0) {
    Publish(PrisonTimeTold{.remainSec = move.PrisonEscapeRemainSec()});
  }
  MapMoveTold().Emit(MapMove::ToMap);
}

}  // namespace

// Only for a move that no request awaits. One to another map is completed by the notice below; the quest's next
// event is looked for once, whichever map the move ends on.
FARLAND_HANDLER(STC_MOVE_SERVER_ACK, packet) {
  if (const auto battle = Battle::Instance()) battle->FinishTeleportOnMap(packet.TeleportIndex());
  Publish(MovedOnMap{});
  if (const auto entities = EntityManager::Instance()) entities->ResetServerTargetAll();
}

FARLAND_HANDLER(STC_MOVE_SERVER_NAK, packet) {
  MapMoveTold().Emit(MapMove::Refused);
  ShowRefusal(packet.Code());
}

// A move to another server that names none throws here, before the world is emptied.
FARLAND_HANDLER(STC_MOVE_SERVER_NTF, packet) {
  const ServerInfo* server = packet.IsMoveServer() ? &*packet.MoveServerData() : nullptr;
  if (const auto entities = EntityManager::Instance()) entities->Init();
  server ? MoveToServer(packet, *server) : MoveToMap(packet);
}

}  // namespace farland
