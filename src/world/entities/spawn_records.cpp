#include "world/entities/spawn_records.h"

#include "protocol/messages/field_records.h"
#include "protocol/messages/stat_records.h"

namespace farland {
namespace {

template <class Record>
std::vector<GenerateBuffInfo> BuffsOf(const Record& info) {
  std::vector<GenerateBuffInfo> buffs;
  for (const auto& buff : info.BuffList()) buffs.push_back(GenerateBuffInfo::Create(buff));
  return buffs;
}

}  // namespace

GenerateBuffInfo GenerateBuffInfo::Create(const BattleBuffInfo& info) {
  return {.BuffIndex = info.BuffIndex(),
          .BuffTime = info.BuffTime(),
          .ChildBuffInfo = info.ChildBuffInfo(),
          .OverlapCount = info.OverlapCount(),
          .LifeCount = info.LifeCount()};
}

GenerateUserInfo GenerateUserInfo::Create(const FieldUserInfo& info) {
  return {.EntityId = info.EntityId(),
          .NickName = info.NickName(),
          .UnitIndex = info.UnitIndex(),
          .Pos = info.Pos(),
          .Hp = info.Hp(),
          .Maxhp = info.Maxhp(),
          .Speed = info.Speed(),
          .AtkSpeed = info.AtkSpeed(),
          .Weapon = info.Weapon(),
          .TransformIndex = info.TransformIndex(),
          .Rotation = info.Rotation(),
          .Tend = info.Tend(),
          .PetIndex = info.PetIndex(),
          .GuildName = info.GuildName(),
          .GuildMark = info.GuildMark(),
          .BitValue = info.BitValue(),
          .BuffList = BuffsOf(info)};
}

GenerateNPCInfo GenerateNPCInfo::Create(const FieldNpcInfo& info) {
  return {.EntityId = info.EntityId(),
          .UnitIndex = info.UnitIndex(),
          .Pos = info.Pos(),
          .Hp = info.Hp(),
          .Maxhp = info.Maxhp(),
          .Speed = info.Speed(),
          .AtkSpeed = info.AtkSpeed(),
          .Rotation = info.Rotation(),
          .BuffList = BuffsOf(info)};
}

}  // namespace farland
