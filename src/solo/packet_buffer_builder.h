#pragma once

#include <cstdint>
#include <vector>

#include "foundation/single.h"
#include "protocol/fields.h"

namespace FarlandProtocol {
struct GameTickInfoT;
struct FieldUserInfoT;
struct FieldNpcInfoT;
struct DBQueryInfoT;
}  // namespace FarlandProtocol

namespace farland::solo {

// Record lists that the simulation's messages are written from, kept from one message to the next so that a tick
// does not allocate its records afresh. A list is lent: swap it into the message, deliver, and swap it back.
// Each dungeon makes a fresh builder, which becomes the registered instance.
class PacketBufferBuilder : public Single<PacketBufferBuilder> {
 public:
  static constexpr int32_t s_tickInfoMaxCount = 1000;
  static constexpr int32_t s_fielduserMaxCount = 1000;
  static constexpr int32_t s_fieldnpcMaxCount = 2000;
  static constexpr int32_t s_dbQueryInfoMaxCount = 20;
  static constexpr int32_t s_sectorDeleteCount = 1000;

  PacketBufferBuilder();
  ~PacketBufferBuilder();

  // A list of exactly `count` records, each present; they still hold what their last use wrote, so the caller
  // writes every one. Null for a count below 0 or at or above the table's maximum.
  std::vector<Boxed<GameTickInfoT>>* FindTickBuffer(int32_t count);
  std::vector<Boxed<FieldUserInfoT>>* FindFieldUserBuffer(int32_t count);
  std::vector<Boxed<FieldNpcInfoT>>* FindFieldNpcBuffer(int32_t count);
  // These two start empty each time: `count` blank records, or `count` zeroes. Null out of range; longer lists are
  // the caller's to make.
  std::vector<Boxed<DBQueryInfoT>>* FindQueryInfoBuffer(int32_t count);
  std::vector<int32_t>* FindSectorDeleteBuffer(int32_t count);

 private:
  std::vector<Boxed<GameTickInfoT>> _gameTicks;
  std::vector<Boxed<FieldUserInfoT>> _fieldUsers;
  std::vector<Boxed<FieldNpcInfoT>> _fieldNpcs;
  std::vector<Boxed<DBQueryInfoT>> _queryInfos;
  std::vector<int32_t> _sectorDeleteList;
};

}  // namespace farland::solo
