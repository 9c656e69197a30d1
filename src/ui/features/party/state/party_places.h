#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/record_store.h"
#include "data/state/social_records.h"

namespace farland {

// One place of the party panel: the member it shows (the store's own record, or a blank of the place's own while it is
// empty, so that emptying a place never changes what the store holds), the member's unit in the field, whether it is
// the empty place that invites, and whether its menu is open.
struct PartyPlace {
  Shared<PartyMemberInfo> Member;
  int32_t EntityId = 0;
  bool IsInvite = false;
  bool isOpenHiddenMenu = false;
  // The name that orders the places: "1" to "5" the numbered members, "6" the invite place, "7" the player's own, "9"
  // the other empty places.
  std::string Key = "9";

  bool IsEmpty() const { return Member->MemberName.empty(); }
  // The place's key becomes `order`, in decimal.
  void ChangeOrder(int32_t order) { Key = std::to_string(order); }
};

// What a member's menu offers: the master has one for every member, a member only for their own place.
struct PartyMenu {
  bool Leave = false, Kick = false, Delegate = false, Settings = false;

  static PartyMenu Of(bool master, bool mine) {
    return {.Leave = mine, .Kick = master && !mine, .Delegate = master && !mine, .Settings = master && mine};
  }
  bool Any() const { return Leave || Kick || Delegate || Settings; }
};

// The panel's places in the order they were made. A member keeps the place it has, and one who joins takes the first
// free one; the places are shown in the order of their keys.
class PartyPlaces {
 public:
  static constexpr int kDefaultCount = 5;
  static constexpr int32_t kInvite = 6, kOwn = 7, kEmpty = 9;

  PartyPlaces() { Reset(kDefaultCount); }

  // `count` empty places, as a new panel starts.
  void Reset(int count);
  int Count() const { return static_cast<int>(_places.size()); }
  const PartyPlace& At(int place) const { return _places.at(place); }
  PartyPlace& At(int place) { return _places.at(place); }

  // The place that shows that name (the empty name: the first empty place), or -1.
  int Find(const std::string& name) const;
  // The member's place with that unit in the field, or -1.
  int FindEntity(int32_t entityId) const;
  // Puts the record into the place that shows its name, else into the first empty one; the place, or -1 when the
  // panel is full.
  int Take(Shared<PartyMemberInfo> record);
  // A member's broadcast: the member's unit in the field and level. The place, or -1 for a name that no place shows.
  int TakeStatus(const std::string& name, int32_t entityId, int32_t level);
  // The place shows nothing; `invite` makes it the invite place.
  void Empty(int place, bool invite = false);
  // Every empty place becomes a plain one, and the first of them the invite place.
  void ResetEmpty();
  // The members' numbers, in their records: the master 1, the others 2, 3, ... by the order they joined (equals keep
  // their places); and every place's key, the player's own "7".
  void Renumber(const std::string& master, const std::string& me);
  // The places by key, equals by place.
  std::vector<int> Order() const;

 private:
  std::vector<PartyPlace> _places;
};

}  // namespace farland
