/*
 * Copies the server's user, NPC and buff records field by field into structs that own their
 * strings and lists. Users and NPCs both go through CommonCopy, which also converts the buffs; the
 * user version then adds the fields that NPC copies lack. Numbers are taken as they come, without
 * range checks.
 */
#include "world/entities/spawn_records.h"

#include "protocol/messages/field_records.h"
#include "protocol/messages/stat_records.h"

namespace farland {
namespace {

// Works for both record types because they share the accessor name BuffList; the order of the
// buffs is kept.
template <class Record>
std::vector<GenerateBuffInfo> BuffsOf(const Record& info) {
  std::vector<GenerateBuffInfo> buffs;
  for (const auto& buff : info.BuffList()) buffs.push_back(GenerateBuffInfo::Create(buff));
  return buffs;
}

// What the records of users and monsters have in common.
template <class Copy, class Record>
Copy CommonCopy(const Record& info) {
  Copy copy;
  copy.EntityId = info.EntityId();
  copy.UnitIndex = info.UnitIndex();
  copy.Pos = info.Pos();
  copy.Hp = info.Hp();
  copy.Maxhp = info.Maxhp();
  copy.Speed = info.Speed();
  copy.AtkSpeed = info.AtkSpeed();
  copy.Rotation = info.Rotation();
  copy.BuffList = BuffsOf(info);
  return copy;
}

}  // namespace

GenerateBuffInfo GenerateBuffInfo::Create(const BattleBuffInfo& info) {
  // Designated initializers must follow the order in which the header declares the fields.
  return {.BuffIndex = info.BuffIndex(),
          .BuffTime = info.BuffTime(),
          .ChildBuffInfo = info.ChildBuffInfo(),
          .OverlapCount = info.OverlapCount(),
          .LifeCount = info.LifeCount()};
}

GenerateUserInfo GenerateUserInfo::Create(const FieldUserInfo& info) {
  GenerateUserInfo copy = CommonCopy<GenerateUserInfo>(info);
  copy.NickName = info.NickName();
  copy.Weapon = info.Weapon();
  copy.TransformIndex = info.TransformIndex();
  copy.Tend = info.Tend();
  copy.PetIndex = info.PetIndex();
  copy.GuildName = info.GuildName();
  copy.GuildMark = info.GuildMark();
  copy.BitValue = info.BitValue();
  return copy;
}

// For a dropped item, Hp and Maxhp pass through unchanged, still holding its owner and count.
GenerateNPCInfo GenerateNPCInfo::Create(const FieldNpcInfo& info) { return CommonCopy<GenerateNPCInfo>(info); }

}  // namespace farland
