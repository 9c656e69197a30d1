#pragma once

#include <cstdint>

namespace FarlandProtocol {

// An id is system << 16 | group << 8 | index.
enum class PacketID : int32_t {
#define PACKET_WITH_TABLE(value, name, direction, table) name = value,
#define PACKET_WITHOUT_TABLE(value, name, direction) name = value,
#include "protocol/packets.inc"
  // Stands for "no id". Every id of the later systems lies above it.
  MAX = 0x20874,
};

enum class SystemCode : int32_t {
  Login = 0x10000,
  Battle = 0x20000,
  Hangar = 0x30000,
  Shop = 0x40000,
  Party = 0x50000,
  Guild = 0x60000,
  ChatServer = 0x120000,
  Max,
};

enum class SystemCodeType : int32_t { Login, Battle, Hangar, Shop, Party, Guild, Max };

// The base id of each group.
enum class PacketCode : int32_t {
  Login_Init = 0x10000,
  Login_Character = 0x10100,
  Login_Info = 0x10200,
  Login_Move = 0x10300,
  Login_System = 0x10400,
  Login_Info_After = 0x10500,
  Battle_Init = 0x20000,
  Battle_Play = 0x20100,
  Battle_System = 0x20200,
  Battle_PVP = 0x20300,
  Battle_Matching = 0x20500,
  Battle_Balance = 0x20600,
  Battle_Dungeon = 0x20700,
  Battle_Ranking = 0x20800,
  Game_Init = 0x30000,
  Game_Init_Ntf = 0x30100,
  Game_UseItem = 0x30200,
  Game_Server = 0x30300,
  Game_TradeShop = 0x30400,
  Game_Mail = 0x30500,
  Game_Quest = 0x30600,
  Game_Mission = 0x30700,
  Game_Achievement = 0x30800,
  Game_CashShop = 0x30900,
  Game_AccountStore = 0x30a00,
  Game_Event = 0x30b00,
  Game_Poly = 0x30c00,
  Game_Pet = 0x30d00,
  Game_PVP = 0x30e00,
  Game_SnakeTower = 0x30f00,
  Game_Collection = 0x31000,
  Shop_Init = 0x40000,
  Party_Info = 0x50000,
  Party_Invite = 0x50100,
  Party_Partner = 0x50200,
  Party_Dungeon = 0x50300,
  Guild_Info = 0x60000,
  Guild_Signup = 0x60100,
  Guild_Member = 0x60200,
  Guild_Relay = 0x60300,
  Guild_Level = 0x60400,
  Guild_Setting = 0x60500,
  ChatServer_init = 0x120000,
  ChatServer_Guild = 0x120100,
  Max = Guild_Setting + 1,
};

#define PACKET_WITH_TABLE(value, name, direction, table) struct table;
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"

// The id under which a table travels; MAX for a table that is no message.
template <class Table>
inline constexpr PacketID PacketIdOf = PacketID::MAX;

#define PACKET_WITH_TABLE(value, name, direction, table) \
  template <>                                            \
  inline constexpr PacketID PacketIdOf<table> = PacketID::name;
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"

// The read-only view of a received message: STC_DIE_BRC.
template <class T>
concept MessageView = PacketIdOf<T> != PacketID::MAX;

// Its twin that owns its fields, from which a message is written: STC_DIE_BRCT.
template <class T>
concept MessageValue = MessageView<typename T::TableType>;

}  // namespace FarlandProtocol

namespace farland {
using namespace FarlandProtocol;
}
