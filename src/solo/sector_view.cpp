/*
 * Tells clients which units enter, leave or already stand in their view. One template fills the
 * fields that player and monster records share, and the two player variants differ in how they
 * name the unit and in whether they add equipment. Enter and leave announcements carry the change
 * alone, while the field information lists whole areas, split into batches when they are large.
 * Each of the three senders first tests that a receiver takes packets, so that no records are
 * built for nobody.
 */
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "foundation/vector_xz.h"
#include "protocol/messages/field.h"
#include "protocol/messages/field_unit.h"
#include "protocol/messages/stat_records.h"
#include "rules/classifications.h"
#include "solo/sector.h"
#include "solo/tiny_net_entity.h"
#include "world/units/unit_2d.h"

namespace farland::solo {
namespace {

// The largest area told in one field information, and the size of each batch beyond it.
constexpr size_t kFieldInfoBatch = 50;

// A null entry counts as one that takes no packets, and an empty list gives false.
bool AnyTakesPackets(const Sector::EntityList& list) {
  return std::ranges::any_of(list, [](const tiny_net_entity* entity) { return entity && entity->IsSendPacket(); });
}

float AbilityOf(const tiny_net_entity& entity, TBL::AbilityType type) {
  return static_cast<float>(entity.GetAbility(type));
}

// The entity makes plain records but the messages hold boxed ones, so each record is moved into
// its own box. The iterators point into the local vector, which lives until the result is built.
std::vector<Boxed<BattleBuffInfoT>> Buffs(tiny_net_entity& entity) {
  std::vector<BattleBuffInfoT> buffs = entity.MakeBattleBuffList();
  return {std::make_move_iterator(buffs.begin()), std::make_move_iterator(buffs.end())};
}

// What the records of users and monsters have in common.
template <class Record>
Record EntityRecord(tiny_net_entity& entity) {
  Record record;
  record.EntityId = entity.EntityId;
  record.UnitIndex = entity.EntityType;
  record.Pos = VectorXZ::ToInt(entity.position());
  record.Hp = entity.CurHP;
  record.Maxhp = entity.GetAbility(TBL::AbilityType_Hp);
  // Taken from the ability for monsters too, whereas the tick message sends netMoveSpeed for them.
  record.Speed = AbilityOf(entity, TBL::AbilityType_MoveSpeed);
  record.AtkSpeed = AbilityOf(entity, TBL::AbilityType_AtkSpeed);
  record.Rotation = entity.Rot;
  record.BuffList = Buffs(entity);
  return record;
}

// The player record of an announcement.
FieldUserInfoT AnnouncedUser(tiny_net_entity& entity) {
  const bool pc = entity.Entitykind == EEntityKind::Pc;
  FieldUserInfoT record = EntityRecord<FieldUserInfoT>(entity);
  // A Pc without a MyUnit2D is also called "NPC"; the test keeps the null pointer from being read.
  record.NickName = pc && entity.MyUnit2D ? entity.MyUnit2D->NickName : "NPC";
  record.Weapon = entity.GetWeaponIndex();
  record.TransformIndex = entity.GetPolyIndex();
  record.PetIndex = entity.GetPetIndex();
  return record;
}

// The player record of a field information, which names a user by its id.
FieldUserInfoT ListedUser(tiny_net_entity& entity) {
  // Weapon, transform and pet are not filled here and keep the record's defaults.
  FieldUserInfoT record = EntityRecord<FieldUserInfoT>(entity);
  record.NickName = fmt::format("{}", entity.EntityId);
  return record;
}

FieldNpcInfoT NpcRecord(tiny_net_entity& entity) { return EntityRecord<FieldNpcInfoT>(entity); }

// Makes the records of the half-open range from begin to end. The range must lie within the list,
// begin must not exceed end because the difference is unsigned, and no entry in it may be null.
template <class Record, class Make>
std::vector<Boxed<Record>> Records(const Sector::EntityList& list, size_t begin, size_t end, Make make) {
  std::vector<Boxed<Record>> records;
  records.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) records.emplace_back(make(*list[i]));
  return records;
}

}  // namespace

void Sector::NotifyEnter(tiny_net_entity* enterEntity, const EntityList& sendEntityList, bool /*FirstFlag*/) {
  // The list only decides whether the message goes out; it is not handed to Deliver.
  if (sendEntityList.empty() || !AnyTakesPackets(sendEntityList)) return;
  STC_ENTER_FIELD_BRCT message{.FistEnterFlag = false};
  // The record follows who drives the entity; the name follows its kind.
  if (!enterEntity->Npc) {
    message.DataList.emplace_back(AnnouncedUser(*enterEntity));
  } else {
    message.FieldNpcList.emplace_back(NpcRecord(*enterEntity));
  }
  Deliver(message);
}

// The leaver is told first, the others second.
void Sector::NotifyLeave(tiny_net_entity* leaveEntity, const EntityList& sendEntityList,
                         const EntityList& fieldEntityList) {
  // The leaver hears of every entity in fieldEntityList at once, so its client can drop them
  // together. This needs a unit kind that takes packets, and it does not depend on whether anyone
  // else is told.
  if (!fieldEntityList.empty() && FLM_Extentions::IsUnit(leaveEntity->Entitykind) && leaveEntity->IsSendPacket()) {
    STC_LEAVE_FIELD_BRCT message;
    message.DeleteList.reserve(fieldEntityList.size());
    for (const tiny_net_entity* entity : fieldEntityList) message.DeleteList.push_back(entity->EntityId);
    Deliver(message);
  }
  if (!sendEntityList.empty() && AnyTakesPackets(sendEntityList)) {
    Deliver(STC_LEAVE_FIELD_BRCT{.DeleteList = {leaveEntity->EntityId}});
  }
}

void Sector::SendSectorEntityInfo(tiny_net_entity* enterEntity, const EntityList& sectorUsers,
                                  const EntityList& sectorNpcs, bool first) {
  if (!enterEntity->IsSendPacket()) return;
  const size_t users = sectorUsers.size();
  const size_t npcs = sectorNpcs.size();
  const auto send = [&](std::vector<Boxed<FieldUserInfoT>> userList, std::vector<Boxed<FieldNpcInfoT>> npcList,
                        bool more) {
    // The exchange gives FirstLoad the caller's value in the first message and false in each later
    // one, whichever loop sends it.
    Deliver(STC_FIELD_INFO_NTFT{.EntityId = enterEntity->EntityId,
                                .FirstLoad = std::exchange(first, false),
                                .NotifyData = BaseNotifyInfoT{.BContinue = static_cast<int8_t>(more ? 1 : 0)},
                                .FieldUserList = std::move(userList),
                                .FieldNpcList = std::move(npcList)});
  };

  // Users and monsters share a message only here: 30 users and 20 monsters make 50 and fit. Two
  // empty lists also come this way and still send one message, with nothing in it.
  if (users + npcs <= kFieldInfoBatch) {
    send(Records<FieldUserInfoT>(sectorUsers, 0, users, ListedUser),
         Records<FieldNpcInfoT>(sectorNpcs, 0, npcs, NpcRecord), false);
    return;
  }
  // The last message of the whole sequence says that nothing follows.
  for (size_t begin = 0; begin < users; begin += kFieldInfoBatch) {
    // With 120 users and 10 monsters the user batches hold 50, 50 and 20, and the monsters follow
    // in a message of their own. Only that fourth message has BContinue 0.
    const size_t end = std::min(users, begin + kFieldInfoBatch);
    // The last user batch still announces more when monsters follow: 45 users and 10 monsters give
    // two messages, the first with BContinue 1.
    send(Records<FieldUserInfoT>(sectorUsers, begin, end, ListedUser), {}, end < users || npcs > 0);
  }
  for (size_t begin = 0; begin < npcs; begin += kFieldInfoBatch) {
    const size_t end = std::min(npcs, begin + kFieldInfoBatch);
    send({}, Records<FieldNpcInfoT>(sectorNpcs, begin, end, NpcRecord), end < npcs);
  }
}

}  // namespace farland::solo
