/*
 * Keeps the party panel's places at fixed positions and works out separately the order in which
 * they are shown. After members come or go, ResetEmpty has to run before Renumber, which reads the
 * invite mark, and Renumber before Order, which reads the keys.
 */
#include "ui/features/party/state/party_places.h"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <utility>

namespace farland {
namespace {

Shared<PartyMemberInfo> BlankRecord() {
  Shared<PartyMemberInfo> record = Share(PartyMemberInfo{});
  record->Init();
  return record;
}

}  // namespace

void PartyPlaces::Reset(int count) {
  _places.assign(count, {});
  // `assign` leaves Member null, and Find and IsEmpty read through it.
  for (PartyPlace& place : _places) place.Member = BlankRecord();
}

int PartyPlaces::Find(const std::string& name) const {
  const auto found = std::ranges::find(_places, name, [](const PartyPlace& place) { return place.Member->MemberName; });
  return found == _places.end() ? -1 : static_cast<int>(found - _places.begin());
}

// Empty places hold entity id 0, so they are skipped in case 0 is asked for.
int PartyPlaces::FindEntity(int32_t entityId) const {
  const auto found = std::ranges::find_if(
      _places, [entityId](const PartyPlace& place) { return place.EntityId == entityId && !place.IsEmpty(); });
  return found == _places.end() ? -1 : static_cast<int>(found - _places.begin());
}

int PartyPlaces::Take(Shared<PartyMemberInfo> record) {
  int place = Find(record->MemberName);
  if (place < 0) place = Find("");
  if (place >= 0) _places[place].Member = std::move(record);
  return place;
}

int PartyPlaces::TakeStatus(const std::string& name, int32_t entityId, int32_t level) {
  // Without this check an empty name would match an empty place.
  const int place = name.empty() ? -1 : Find(name);
  if (place < 0) return -1;
  _places[place].EntityId = entityId;
  _places[place].Member->Level = level;
  return place;
}

void PartyPlaces::Empty(int place, bool invite) {
  PartyPlace& emptied = _places.at(place);
  emptied.Member = BlankRecord();
  emptied.EntityId = 0;
  emptied.IsInvite = invite;
  emptied.ChangeOrder(kEmpty);
}

// Clears old invite marks first, so at most one remains; a full panel has none.
void PartyPlaces::ResetEmpty() {
  for (int place = 0; place < Count(); ++place) {
    if (_places[place].IsEmpty()) Empty(place);
  }
  if (const int first = Find(""); first >= 0) Empty(first, true);
}

// With joiners A (EnterNumber 5) and B (3), B becomes 2 and A 3. If B is the player, its key is
// "7" but its number stays 2.
void PartyPlaces::Renumber(const std::string& master, const std::string& me) {
  std::vector<PartyPlace*> others;
  for (PartyPlace& place : _places) {
    if (place.IsEmpty()) {
      place.Member->Number = place.IsInvite ? kInvite : kEmpty;
    } else if (place.Member->MemberName == master) {
      place.Member->Number = 1;
    } else {
      others.push_back(&place);
    }
  }
  std::ranges::stable_sort(others, {}, [](const PartyPlace* place) { return place->Member->EnterNumber; });
  for (size_t i = 0; i < others.size(); ++i) others[i]->Member->Number = static_cast<int32_t>(i) + 2;
  for (PartyPlace& place : _places) {
    const bool mine = !place.IsEmpty() && place.Member->MemberName == me;
    place.ChangeOrder(mine ? kOwn : place.Member->Number);
  }
}

std::vector<int> PartyPlaces::Order() const {
  std::vector<int> order(_places.size());
  for (int place = 0; place < Count(); ++place) order[place] = place;
  // Keys compare as text, so they must stay one digit. Keys 2, 7, 1, 9, 6 give the places 2, 0, 4,
  // 1, 3.
  std::ranges::stable_sort(order, {}, [this](int place) { return _places[place].Key; });
  return order;
}

}  // namespace farland
