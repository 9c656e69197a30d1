/*
 * Lends out record lists that live from one message to the next. The three field lists go through
 * Sized and come back with old contents, while the query and delete lists are blanked on each
 * request.
 */
#include "solo/packet_buffer_builder.h"

#include "protocol/messages/backend_query.h"
#include "protocol/messages/combat_records.h"
#include "protocol/messages/field_records.h"

namespace farland::solo {
namespace {

template <class Record>
std::vector<Boxed<Record>>* Sized(std::vector<Boxed<Record>>& list, int32_t count, int32_t max) {
  // The maximum itself is refused: with a maximum of 20, 19 records are lent and 20 gives null.
  if (count < 0 || count >= max) return nullptr;
  list.resize(count);
  // Slots that resize added may be empty, while kept ones hold their old record, so only the empty
  // ones are filled.
  for (Boxed<Record>& record : list) {
    if (!record) record = Record{};
  }
  return &list;
}

}  // namespace

PacketBufferBuilder::PacketBufferBuilder() = default;
PacketBufferBuilder::~PacketBufferBuilder() = default;

std::vector<Boxed<GameTickInfoT>>* PacketBufferBuilder::FindTickBuffer(int32_t count) {
  return Sized(_gameTicks, count, s_tickInfoMaxCount);
}

std::vector<Boxed<FieldUserInfoT>>* PacketBufferBuilder::FindFieldUserBuffer(int32_t count) {
  return Sized(_fieldUsers, count, s_fielduserMaxCount);
}

std::vector<Boxed<FieldNpcInfoT>>* PacketBufferBuilder::FindFieldNpcBuffer(int32_t count) {
  return Sized(_fieldNpcs, count, s_fieldnpcMaxCount);
}

std::vector<Boxed<DBQueryInfoT>>* PacketBufferBuilder::FindQueryInfoBuffer(int32_t count) {
  if (!Sized(_queryInfos, count, s_dbQueryInfoMaxCount)) return nullptr;
  // Sized leaves used records as they were, so each is overwritten here.
  for (Boxed<DBQueryInfoT>& record : _queryInfos) record = DBQueryInfoT{};
  return &_queryInfos;
}

std::vector<int32_t>* PacketBufferBuilder::FindSectorDeleteBuffer(int32_t count) {
  if (count < 0 || count >= s_sectorDeleteCount) return nullptr;
  _sectorDeleteList.assign(count, 0);
  return &_sectorDeleteList;
}

}  // namespace farland::solo
