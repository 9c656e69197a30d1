#include <algorithm>

#include "foundation/vector_xz.h"
#include "protocol/messages/combat_records.h"
#include "protocol/messages/field_unit.h"
#include "solo/packet_buffer_builder.h"
#include "solo/sector.h"
#include "solo/tiny_net_entity.h"
#include "world/entities/spawn_records.h"

namespace farland::solo {
namespace {

// The most entries of one tick message, so that a crowded area never builds a huge one.
constexpr int32_t kTickBatch = 400;

void Write(tiny_net_entity& entity, GameTickInfoT& entry) {
  const int32_t speed = entity.Npc ? entity.netMoveSpeed : entity.GetAbility(TBL::AbilityType_MoveSpeed);
  entry.EntityId = entity.EntityId;
  entry.Pos = VectorXZ::ToInt(entity.position());
  entry.Rotation = NetworkServerState::ToNetServerState(entity.GetCurrentState(),
                                                        static_cast<int32_t>(static_cast<uint16_t>(speed)));
}

}  // namespace

void Sector::MakeSectorTickInfo(std::vector<Boxed<GameTickInfoT>>& list) {
  list.clear();
  const auto add = [&](const Sector& sector) {
    for (tiny_net_entity* member : sector._actors) {
      GameTickInfoT entry;
      Write(*member, entry);
      entry.Rotation = NetworkServerState::ToNetServerState(member->GetCurrentState(), member->netMoveSpeed);
      list.emplace_back(std::move(entry));
    }
  };
  add(*this);
  for (const Sector* neighbor : _neighbor) add(*neighbor);
}

// Each sector sends its own users the whole view area, itself included: this sector's members, then each
// neighbour's, in batches.
void Sector::SendSectorTickInfo(float /*tickTime*/) {
  const int32_t count = GetNearMemberCount(MemberType::User) + GetNearMemberCount(MemberType::NPC);
  if (count == 0) return;

  PacketBufferBuilder& buffers = *PacketBufferBuilder::GETINSTANCE();
  STC_GAME_TICK_BRCT message;
  int32_t remain = count;
  int32_t k = 0;
  const auto begin = [&] {
    message.GameTickList.swap(*buffers.FindTickBuffer(std::min(remain, kTickBatch)));
    k = 0;
  };
  const auto send = [&] {
    Broadcast(message, false);
    // Give the records back for the next batch or tick.
    message.GameTickList.swap(*buffers.FindTickBuffer(0));
  };

  begin();
  const auto add = [&](const Sector& sector) {
    for (tiny_net_entity* member : sector._actors) {
      if (k >= static_cast<int32_t>(message.GameTickList.size())) break;  // a member of neither kind
      Write(*member, *message.GameTickList[k]);
      ++k;
      --remain;
      if (k == kTickBatch) {
        send();
        if (remain > 0) begin();
      }
    }
  };
  add(*this);
  for (const Sector* neighbor : _neighbor) add(*neighbor);
  if (k >= 1 && k < kTickBatch) {
    if (k < static_cast<int32_t>(message.GameTickList.size())) message.GameTickList.resize(k);
    send();
  }
}

}  // namespace farland::solo
