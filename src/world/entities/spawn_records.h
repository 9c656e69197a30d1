#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/messages/enums.h"

namespace FarlandProtocol {
struct BattleBuffInfo;
struct FieldNpcInfo;
struct FieldUserInfo;
}  // namespace FarlandProtocol

// Copies of the server's spawn records, which may outlive the packet that brought them.
namespace farland {

// From this index up, a spawn record stands for a dropped item or, among players, for a pet.
inline constexpr int32_t kFirstItemIndex = 10'000'000;

struct GenerateBuffInfo {
  static GenerateBuffInfo Create(const FarlandProtocol::BattleBuffInfo& info);

  int32_t BuffIndex = 0;
  int32_t BuffTime = 0;  // Seconds; 0 ends the buff.
  int32_t ChildBuffInfo = 0;
  uint8_t OverlapCount = 0;
  uint8_t LifeCount = 0;
};

struct GenerateUserInfo {
  static GenerateUserInfo Create(const FarlandProtocol::FieldUserInfo& info);

  int32_t EntityId = 0;
  std::string NickName;
  int32_t UnitIndex = 0;
  int32_t Pos = 0;  // A VectorXZ.
  int32_t Hp = 0;
  int32_t Maxhp = 0;
  float Speed = 0;
  float AtkSpeed = 0;
  int32_t Weapon = 0;
  int32_t TransformIndex = 0;
  int32_t Rotation = 0;
  int16_t Tend = 0;
  int32_t PetIndex = 0;
  std::string GuildName;
  int8_t GuildMark = 0;
  int8_t BitValue = 0;
  std::vector<GenerateBuffInfo> BuffList;
};

struct GenerateNPCInfo {
  static GenerateNPCInfo Create(const FarlandProtocol::FieldNpcInfo& info);

  int32_t EntityId = 0;
  int32_t UnitIndex = 0;
  int32_t Pos = 0;    // A VectorXZ.
  int32_t Hp = 0;     // For a dropped item, its owner's character sequence.
  int32_t Maxhp = 0;  // For a dropped item, its count.
  float Speed = 0;
  float AtkSpeed = 0;
  int32_t Rotation = 0;
  std::vector<GenerateBuffInfo> BuffList;
};

// The word that a position tick carries in its `Rotation` field: a unit's state and its move speed.
struct NetworkServerState {
  static constexpr NetworkServerState FromData(int32_t data) { return {data}; }
  static constexpr int32_t ToNetServerState(NetServerState state, int32_t moveSpeed) {
    return (static_cast<int32_t>(state) & 0xFF) | moveSpeed << 8;
  }

  constexpr int32_t ToNetServerState() const { return rotation; }
  constexpr NetServerState state() const { return static_cast<NetServerState>(rotation & 0xFF); }
  constexpr int32_t moveSpeed() const { return rotation >> 8 & 0xFFFF; }

  int32_t rotation = 0;
};

}  // namespace farland
