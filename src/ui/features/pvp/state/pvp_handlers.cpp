// The PvP history, the taunts, the tower's matching and the colosseum's result.

#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "field/battle.h"
#include "net/dispatch/register.h"
#include "protocol/messages/dungeon.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/pvp.h"
#include "protocol/messages/pvp_matching.h"
#include "protocol/messages/server_move.h"
#include "rules/server_clock.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/known_unit.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// The server gives the time for revenge as seconds left, which is turned into a fixed end date on
// arrival: 3600 seconds received at 10:00 end at 11:00. Both the list and the single addition come
// through here, and an entry with a known sequence number takes the old one's place.
void StoreHistory(const PVPHistoryInfo& entry) {
  PvpManager::Instance()->AddPvpHistoryInfo(
      Share(PvpHistoryInfo{Unpack(entry), Helpers::GetEndDateByAddSecond(static_cast<double>(entry.RevengeEndTime())),
                           entry.TagerCharGuildEmblem()}));
}

void ShowMatching(bool shown) {
  // Without a popup controller there is nothing to show or hide, and the call does nothing.
  if (const auto popups = PopupController::Instance()) popups->OnTowerMatching(shown);
}

// Serves a refused registration and a refused cancellation alike: the matching display goes away
// in both cases.
void RefuseMatching(ErrorCode code) {
  ShowRefusal(code);
  ShowMatching(false);
}

void MoveTo(int32_t teleportIndex) {
  if (const auto battle = Battle::Instance()) battle->ReqMoveServer(teleportIndex, false);
}

}  // namespace

// What the player shows on a kill and on a death.
FARLAND_HANDLER(STC_PVP_TAUNT_EMOTICON_INFO_NTF, packet) {
  // An index below 1 means that no gravestone is chosen, and the table's default takes its place.
  // Without a default row the server's value is kept.
  int32_t grave = packet.GraveStoneEmoticonIndex();
  if (const auto standard = TableManager::GetDefaultEmoticon(TBL::EmoticonType_GraveStone); standard && grave < 1) {
    grave = static_cast<int32_t>(standard->Index);
  }
  // The whole record is replaced at once, so a field left out of this list would fall back to its
  // default.
  UserInfo::Instance()->MyKillDeathPerformanceInfo = {
      .SetKillEmoticonIndex = packet.SetKillEmoticonIndex(),
      .SetKillGraveStoneTauntEmoticonIndex = packet.SetKillGraveStoneTauntEmoticonIndex(),
      .SetKillMessage = packet.SetKillMessage(),
      .SetKillMessageNotiFlag = packet.SetKillMessageNotiFlag(),
      .SetDeathEmoticonIndex = packet.SetDeathEmoticonIndex(),
      .SetDeathMessage = packet.SetDeathMessage(),
      .SetDeathMessageNotiFlag = packet.SetDeathMessageNotiFlag(),
      .GraveStoneEmoticonIndex = grave};
  // The first entry into the world waits for it.
  if (const auto battle = Battle::Instance()) battle->ReleaseReqDefaultFunction();
}

FARLAND_HANDLER(STC_PVP_HISTORY_LIST_NTF, packet) {
  // Entries are added to what is stored; the history is emptied in PvpManager::Init, not here.
  for (const auto& entry : packet.PVPHistoryList()) StoreHistory(entry);
}

FARLAND_HANDLER(STC_PVP_HISTORY_ADD_NTF, packet) { StoreHistory(*packet.AddInfo()); }

FARLAND_HANDLER(STC_PVP_HISTORY_DELETE_NTF, packet) {
  PvpManager::Instance()->DeletePvpHistoryInfo(packet.PVPHistorySeq());
}

// A revenge that cost nothing carries no item, and is noted all the same.
FARLAND_HANDLER(STC_PVP_REVENGE_ACK, packet) {
  // The paid item is applied before NoteRevenge emits its signal, so listeners that look at the
  // inventory find the new count.
  if (const auto price = packet.UseItem()) ItemManager::Instance()->Apply(*price, ItemAnswer::Update);
  PvpManager::Instance()->NoteRevenge(packet.PVPHistorySeq(), packet.RemainRevenge());
}

FARLAND_HANDLER(STC_PVP_MONTH_STATS_ACK, packet) {
  PvpManager& pvp = *PvpManager::Instance();
  // The answer to ReqPvpRewardDataMonth; both counts stand at 0 after Init until it arrives.
  pvp.MonthKillCount.Set(packet.KillCount());
  pvp.MonthRewardCount.Set(packet.RewardCount());
}

// Nothing is left to do for a served term: EndPrisonTerm lowers the prison flag before it asks.
FARLAND_EMPTY_HANDLER(STC_PRISON_ESCAPE_ACK);

FARLAND_HANDLER(STC_PRISON_ESCAPE_NAK, packet) {
  ShowRefusal(packet.Code());
  // Puts back the prison flag that EndPrisonTerm lowered ahead of the answer.
  PvpManager::Instance()->EscapeRefused();
}

// Neither request changes any state when it is sent, so a refusal has nothing to undo.
FARLAND_REFUSAL_HANDLER(STC_PVP_REVENGE_NAK);
FARLAND_REFUSAL_HANDLER(STC_PVP_MONTH_STATS_NAK);

FARLAND_HANDLER(STC_WANTED_NOTI_SECTOR_BRC, packet) {
  // The unit may be unknown here or have no title bar; the mark is then skipped.
  if (const auto unit = KnownUnit(packet.EntityID()); unit && unit->TitleUI()) unit->TitleUI()->OnWanted(true);
}

FARLAND_HANDLER(STC_REGISTER_PVP_MATCHING_ACK, packet) { ShowMatching(true); }
FARLAND_HANDLER(STC_REGISTER_PVP_MATCHING_NAK, packet) { RefuseMatching(packet.Code()); }
FARLAND_HANDLER(STC_CANCEL_PVP_MATCHING_ACK, packet) { ShowMatching(false); }
FARLAND_HANDLER(STC_CANCEL_PVP_MATCHING_NAK, packet) { RefuseMatching(packet.Code()); }
FARLAND_EMPTY_HANDLER(STC_READY_PVP_MATCHING_BRC);
FARLAND_EMPTY_HANDLER(STC_CANCEL_PVP_MATCHING_BRC);

FARLAND_HANDLER(STC_COMPLETED_PVP_MATCHING_BRC, packet) {
  // A completed match asks for the move to the tower and then takes the matching display away.
  MoveTo(packet.TeleportIndex());
  ShowMatching(false);
}

FARLAND_HANDLER(STC_LEAVE_PVP_TOWER_BRC, packet) { MoveTo(packet.TeleportIndex()); }

// Unpacked into an object of its own, because the manager keeps the result after the packet is
// handled.
FARLAND_HANDLER(STC_COLOSSEUM_RESULT_NTF, packet) { PvpManager::Instance()->SettingColosseumResult(Unpack(packet)); }

}  // namespace farland
