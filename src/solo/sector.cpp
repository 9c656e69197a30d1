/*
 * Keeps the members of one grid cell and works out whose view changes when an entity enters,
 * leaves or is deleted. Visibility is a comparison of cells: only sectors in view from one side of
 * a move and not from the other are gathered, and the result goes to the Notify methods. The
 * gathering methods share scratch lists, which each clears first, so a nested call on the same
 * sector would overwrite a list still in use.
 */
#include "solo/sector.h"

#include <algorithm>

#include "solo/tiny_net_entity.h"

namespace farland::solo {
namespace {

constexpr size_t Index(MemberType type) { return static_cast<size_t>(type); }

}  // namespace

Sector::Sector(SectorKey key) : Key(key) {}

Sector::~Sector() = default;

bool Sector::IsNeighbor(const Sector* sector) const { return sector && Key.IsAdjacent(sector->Key); }

// OnEnter files members under User and NPC only, so All does not give the total; Actors() holds
// everyone.
int32_t Sector::GetMemberCount(MemberType type) const {
  return static_cast<int32_t>(_actorsbyType[Index(type)].size());
}

int32_t Sector::GetNearMemberCount(MemberType type) const {
  int32_t count = GetMemberCount(type);
  for (const Sector* neighbor : _neighbor) count += neighbor->GetMemberCount(type);
  return count;
}

void Sector::MakeNearMembers(EntityList& list) const {
  list.insert(list.end(), _actors.begin(), _actors.end());
  for (const Sector* neighbor : _neighbor) list.insert(list.end(), neighbor->_actors.begin(), neighbor->_actors.end());
}

Sector::EntityList& Sector::GetMembers(MemberType type, EntityList& objList) const {
  const EntityList& members = _actorsbyType[Index(type)];
  objList.insert(objList.end(), members.begin(), members.end());
  return objList;
}

// Appends without clearing, so a caller that reuses a list must empty it first. Own members come
// before the neighbours'.
Sector::EntityList& Sector::GetNearMembers(MemberType type, EntityList& objList) const {
  GetMembers(type, objList);
  for (const Sector* neighbor : _neighbor) neighbor->GetMembers(type, objList);
  return objList;
}

Sector::EntityList Sector::GetNearMembers() const {
  EntityList list;
  MakeNearMembers(list);
  return list;
}

const tiny_net_entity* Sector::FindReceiver(bool nearFlag) {
  _broadUserList.clear();
  if (nearFlag) {
    GetNearMembers(MemberType::User, _broadUserList);
  } else {
    GetMembers(MemberType::User, _broadUserList);
  }
  const auto found =
      std::ranges::find_if(_broadUserList, [](const tiny_net_entity* user) { return user && user->IsSendPacket(); });
  return found == _broadUserList.end() ? nullptr : *found;
}

void Sector::OnEnter(Sector* prevSector, tiny_net_entity* actor, bool /*first*/) {
  if (actor->Entitykind == EEntityKind::Item) return;
  _fieldUserEntityList.clear();
  _fieldNpcEntityList.clear();
  _sendEntityList.clear();

  // What the entity saw already, from the sectors next to both the old and the new one, is left out.
  const auto gather = [&](const Sector& sector) {
    for (tiny_net_entity* member : sector._actors) {
      if (member->Entitykind == EEntityKind::Pc) {
        _sendEntityList.push_back(member);
        _fieldUserEntityList.push_back(member);
      } else {
        _fieldNpcEntityList.push_back(member);
      }
    }
  };
  // A null previous sector is no neighbour, so a new entity gathers the whole view area. Moving
  // from cell (0,0,0) to (1,0,0) skips this sector and gathers only neighbours with P = 2, which
  // the old cell did not touch.
  if (!IsNeighbor(prevSector)) gather(*this);
  for (const Sector* neighbor : _neighbor) {
    if (!neighbor->IsNeighbor(prevSector)) gather(*neighbor);
  }

  // The actor joins after the gathering, so it is never listed as something it sees itself.
  _actors.push_back(actor);
  if (actor->Entitykind == EEntityKind::Npc) {
    _actorsbyType[Index(MemberType::NPC)].push_back(actor);
  } else if (actor->Entitykind == EEntityKind::Pc) {
    SendSectorEntityInfo(actor, _fieldUserEntityList, _fieldNpcEntityList, false);
    _actorsbyType[Index(MemberType::User)].push_back(actor);
  }
  if (!_sendEntityList.empty()) NotifyEnter(actor, _sendEntityList, false);
}

void Sector::Remove(tiny_net_entity* actor) {
  std::erase(_actors, actor);
  if (actor->Entitykind == EEntityKind::Npc) std::erase(_actorsbyType[Index(MemberType::NPC)], actor);
  if (actor->Entitykind == EEntityKind::Pc) std::erase(_actorsbyType[Index(MemberType::User)], actor);
}

// Mirror of OnEnter: going from (0,0,0) to (1,0,0) gathers the neighbours with P = -1. The actor
// is removed first so that it is not among those told of its own departure.
void Sector::OnLeave(Sector* nextSector, tiny_net_entity* actor) {
  _sendEntityList.clear();
  _fieldUserEntityList.clear();
  Remove(actor);

  const auto gather = [&](const Sector& sector) {
    for (tiny_net_entity* member : sector._actors) {
      if (member->Entitykind == EEntityKind::Pc) _sendEntityList.push_back(member);
      // Holds users and NPCs alike here, unlike in OnEnter: everything the actor loses sight of.
      _fieldUserEntityList.push_back(member);
    }
  };
  if (!IsNeighbor(nextSector)) gather(*this);
  for (const Sector* neighbor : _neighbor) {
    if (!neighbor->IsNeighbor(nextSector)) gather(*neighbor);
  }
  NotifyLeave(actor, _sendEntityList, _fieldUserEntityList);
}

// There is no next sector to compare with, so every user in the view area is told, and the list of
// lost entities stays empty.
void Sector::Delete(tiny_net_entity* actor) {
  _sendEntityList.clear();
  _fieldUserEntityList.clear();
  Remove(actor);
  GetNearMembers(MemberType::User, _sendEntityList);
  NotifyLeave(actor, _sendEntityList, _fieldUserEntityList);
}

void Sector::BroadCastEnter(tiny_net_entity* actor) {
  _sendEntityList.clear();
  GetNearMembers(MemberType::User, _sendEntityList);
  NotifyEnter(actor, _sendEntityList, false);
}

}  // namespace farland::solo
