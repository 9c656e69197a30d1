/*
 * Numbers the back-end messages, their systems and the groups within a system. A group's value is
 * its system's base plus a multiple of 0x100: TradeShop_Search, 0x490200, is TradeShop, 0x490000,
 * plus 0x200. Since 0x20000 is Location_No here but Battle in SystemCode, a bare number does not
 * tell which family it belongs to.
 */
#pragma once

#include <cstdint>

// The ids between the game server and its back-end servers. Their values overlap those of PacketID.
namespace FarlandProtocol {

enum class ServerPacketID : int32_t {
#define PACKET_WITH_TABLE(value, name, direction, table) name = value,
#define PACKET_WITHOUT_TABLE(value, name, direction) name = value,
#include "protocol/server_packets.inc"
  // One above the last entry of the list, so it moves when the list's end changes.
  Max,
};

enum class ServerSystemCode : int32_t {
  Location_Login = 0x10000,
  Location_No = 0x20000,
  Location_Nick = 0x30000,
  Away_Login = 0x110000,
  Matching_Login = 0x210000,
  Matching_PVP = 0x220000,
  Party_Login = 0x310000,
  Party_Info = 0x320000,
  Guild_Login = 0x410000,
  Guild_Info = 0x420000,
  TradeShop = 0x490000,
  DB_Query = 0x510000,
  // Follows DB_Query and so equals 0x510001; it is not a count of the systems.
  Max,
};

enum class ServerPacketCode : int32_t {
  Location_Login_Register = 0x10100,
  Location_No_User = 0x20100,
  Location_Nick_User = 0x30100,
  Location_Nick_Party = 0x30200,
  Location_Nick_Guild = 0x30300,
  Matching_Login_Register = 0x210100,
  Matching_PVP_User = 0x220100,
  Party_Login_Register = 0x310100,
  Party_Info_User = 0x320100,
  Party_Boss_Dungeon = 0x320200,
  Guild_Login_Register = 0x410100,
  Guild_Info_User = 0x420200,
  Guild_Signup_User = 0x420300,
  Guild_Member_User = 0x420400,
  Guild_Relay_User = 0x420500,
  Guild_Level_User = 0x420600,
  Guild_Setting_User = 0x420700,
  TradeShop_Login_Register = 0x490100,
  TradeShop_Search = 0x490200,
  DB_Query_Info = 0x510100,
  Max,
};

}  // namespace FarlandProtocol

namespace farland {
using namespace FarlandProtocol;
}
