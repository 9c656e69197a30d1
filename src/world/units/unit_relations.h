#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

namespace farland {

class Unit2D;

// How the other characters stand to the player, as the party's and the guild's stores offer it: the title bars colour
// and number their units by it, and the field shares targets with the party by it. An offer ends with its store;
// without one, nobody is in the player's party or guild.
class UnitRelations {
 public:
  struct Party {
    std::function<int32_t(const std::string& name)> MemberNumber;  // 0 for one who is not in the party.
    std::function<bool(const std::string& name)> IsMember;
    // The unit leaves the world or falls; the party's target goes with it.
    std::function<void(const Unit2D& unit)> UnitGone;
    std::function<bool()> InParty;
    std::function<bool()> IsMaster;
    // Asks to share the unit of that entity id with the party as its target; the answer marks it.
    std::function<void(int32_t entityId)> ShareTarget;
    // At each setting of the shared target: whether one is now shared.
    const Subject<bool>* TargetSet = nullptr;
    // The target that the master's notice names, by entity id; 0 when the party drops it.
    const Subject<int32_t>* TargetTold = nullptr;
    // The party's number, -1 for none.
    const Observable<int32_t>* Number = nullptr;
  };
  struct Guild {
    std::function<bool(const std::string& name)> IsMember;
    std::function<bool(const std::string& guildName)> IsEnemy;
    // The level of the player's guild; none outside one.
    std::function<std::optional<int32_t>()> Level;
  };

  static void OfferParty(Owner store, Party party) {
    Offers& offers = Offered();
    offers.PartyStore = std::move(store);
    offers.PartyOffer = std::move(party);
  }
  static void OfferGuild(Owner store, Guild guild) {
    Offers& offers = Offered();
    offers.GuildStore = std::move(store);
    offers.GuildOffer = std::move(guild);
  }

  // Null while no party store offers itself.
  static const Party* OfferedParty() {
    const Offers& offers = Offered();
    return offers.PartyStore ? &offers.PartyOffer : nullptr;
  }
  static bool InParty(const std::string& name) {
    const Offers& offers = Offered();
    return offers.PartyStore && offers.PartyOffer.IsMember(name);
  }
  static int32_t PartyNumber(const std::string& name) {
    const Offers& offers = Offered();
    return offers.PartyStore ? offers.PartyOffer.MemberNumber(name) : 0;
  }
  static void UnitGone(const Unit2D& unit) {
    if (const Offers& offers = Offered(); offers.PartyStore) offers.PartyOffer.UnitGone(unit);
  }
  static bool InGuild(const std::string& name) {
    const Offers& offers = Offered();
    return offers.GuildStore && offers.GuildOffer.IsMember(name);
  }
  static std::optional<int32_t> GuildLevel() {
    const Offers& offers = Offered();
    return offers.GuildStore && offers.GuildOffer.Level ? offers.GuildOffer.Level() : std::nullopt;
  }
  static bool IsEnemyGuild(const std::string& guildName) {
    const Offers& offers = Offered();
    return offers.GuildStore && offers.GuildOffer.IsEnemy(guildName);
  }

 private:
  struct Offers {
    Owner PartyStore;
    Party PartyOffer;
    Owner GuildStore;
    Guild GuildOffer;
  };
  static Offers& Offered() { return EngineLocal<Offers>(); }
};

}  // namespace farland
