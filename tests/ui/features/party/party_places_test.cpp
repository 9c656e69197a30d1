/*
 * Covers the five places of the party panel: who stands where, which key orders them, and what the
 * menu of a place offers. PartyPlaces takes members into fixed places, and a separate step,
 * ResetEmpty followed by Renumber, works out the numbers, the keys and the invite place. Order
 * then lists the places as they are shown, which need not be the order in which they were filled.
 * The last test turns to PartyManager and checks what is dropped when the party is cleared.
 */
#include "ui/features/party/state/party_places.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/data/state/store_test.h"
#include "ui/features/party/state/party_manager.h"

namespace farland {
namespace {

class PartyPlacesTest : public StoreTest {
 protected:
  // Members are on line from the start, which the buff test needs, as one off line would not
  // count. The number is the rank by which they joined, not the place they get.
  static Shared<PartyMemberInfo> Member(std::string name, int32_t enterNumber) {
    return Share(PartyMemberInfo{.MemberName = std::move(name), .Online = true, .EnterNumber = enterNumber});
  }
  // The places as the panel shows them, top to bottom: each key, and the member's name after a colon.
  std::string Shown() const {
    // A space follows each place, the last one too, so the expected strings end in a space. A
    // place without a member gives its key alone.
    std::string shown;
    for (const int place : places.Order()) {
      const PartyPlace& at = places.At(place);
      shown += at.Key + (at.IsEmpty() ? "" : ":" + at.Member->MemberName) + " ";
    }
    return shown;
  }
  // The two steps go together after members have been taken or places emptied, and the keys and
  // the invite place are read only after both.
  void Settle(const std::string& master, const std::string& me) {
    places.ResetEmpty();
    places.Renumber(master, me);
  }

  PartyPlaces places;
};

TEST_F(PartyPlacesTest, AMemberKeepsItsPlaceAndOneWhoJoinsTakesTheFirstFreeOne) {
  EXPECT_EQ(places.Take(Member("Anna", 1)), 0);
  EXPECT_EQ(places.Take(Member("Bob", 5)), 1);
  EXPECT_EQ(places.Take(Member("Cyd", 3)), 2);
  // A second record with the same name: the place stays 1 but must now point to this record, not
  // to the one taken first.
  const Shared<PartyMemberInfo> again = Member("Bob", 5);
  EXPECT_EQ(places.Take(again), 1) << "a known name stays where it is";
  EXPECT_EQ(places.At(1).Member, again);

  places.Empty(1);
  EXPECT_EQ(again->MemberName, "Bob") << "emptying a place leaves the store's record as it was";
  EXPECT_EQ(places.Take(Member("Dee", 4)), 1) << "the gap is the first free place";
  // Eve and Fay fill places 3 and 4. With Anna, Dee and Cyd in the first three nothing is free,
  // and Take answers -1.
  for (const char* name : {"Eve", "Fay"}) places.Take(Member(name, 6));
  EXPECT_EQ(places.Take(Member("Gus", 7)), -1) << "five places, all taken";
}

// The master heads the list as 1, the others follow by the order they joined (equals by place), the player's own place
// comes after the invite place, and the empty places last.
TEST_F(PartyPlacesTest, NumbersAndOrderFollowTheMasterAndTheOrderOfJoining) {
  places.Take(Member("Anna", 1));
  places.Take(Member("Bob", 9));
  places.Take(Member("Cyd", 4));
  places.Take(Member("Dee", 4));
  Settle("Bob", "Anna");
  // Bob leads and gets 1. Anna joined next and has number 2, but as the player's own place hers is
  // keyed 7, which leaves a gap in the keys. Cyd and Dee both joined as 4, so their places decide:
  // 3 and 4. Place 4 is free and invites with key 6.
  EXPECT_EQ(Shown(), "1:Bob 3:Cyd 4:Dee 6 7:Anna ");
  EXPECT_EQ(places.At(0).Member->Number, 2) << "the player's own place keeps its number";
  EXPECT_TRUE(places.At(4).IsInvite);

  places.Empty(2);
  Settle("Anna", "Anna");
  // With Cyd gone and Anna leading, Dee (joined 4) becomes 2 and Bob (joined 9) becomes 3. Place 2
  // is the first free one and takes the invite key 6, while place 4 gets 9 and sorts behind the
  // player.
  EXPECT_EQ(Shown(), "2:Dee 3:Bob 6 7:Anna 9 ") << "the first free place invites, the later ones do not";
  EXPECT_TRUE(places.At(2).IsInvite);
  EXPECT_FALSE(places.At(4).IsInvite);
  EXPECT_EQ(places.At(0).Member->Number, 1);
}

TEST_F(PartyPlacesTest, ABroadcastTellsAMembersUnitAndLevel) {
  places.Take(Member("Anna", 1));
  EXPECT_EQ(places.TakeStatus("Anna", 41, 12), 0);
  EXPECT_EQ(places.At(0).Member->Level, 12);
  EXPECT_EQ(places.FindEntity(41), 0);
  EXPECT_EQ(places.TakeStatus("Nobody", 42, 3), -1);
  EXPECT_EQ(places.TakeStatus("", 42, 3), -1) << "an empty name is no empty place's";

  places.Empty(0);
  EXPECT_EQ(places.At(0).EntityId, 0);
  // An empty place holds 0 as its unit, so a plain comparison would find it when asked for 0.
  EXPECT_EQ(places.FindEntity(0), -1) << "an empty place answers for no unit";
}

TEST_F(PartyPlacesTest, TheMenuOffersByWhoLeadsAndWhosePlaceItIs) {
  // The first two columns are the input, whether the player leads and whether the place is the
  // player's own; the other four are the entries expected. In the last case both are false, so the
  // menu has nothing to offer.
  struct Case {
    bool master, mine, leave, kick, delegate, settings;
  } cases[] = {{true, true, true, false, false, true},
               {true, false, false, true, true, false},
               {false, true, true, false, false, false},
               {false, false, false, false, false, false}};
  for (const Case& c : cases) {
    const PartyMenu menu = PartyMenu::Of(c.master, c.mine);
    EXPECT_EQ(menu.Leave, c.leave) << c.master << c.mine;
    EXPECT_EQ(menu.Kick, c.kick) << c.master << c.mine;
    EXPECT_EQ(menu.Delegate, c.delegate) << c.master << c.mine;
    EXPECT_EQ(menu.Settings, c.settings) << c.master << c.mine;
    EXPECT_EQ(menu.Any(), c.master || c.mine);
  }
}

TEST_F(PartyPlacesTest, ClearingThePartyDropsTheBuffStandingAndTheAutomaticAcceptance) {
  PartyManager& party = Make<PartyManager>();
  party.AddPartyMemberInfo(Member("Anna", 1));
  party.TakeBuffStanding("Anna", true);
  party._IsPartyAuto = true;
  party.ClearPartyStanding();
  EXPECT_EQ(party.BuffPartyCount.Get(), 0);
  EXPECT_FALSE(party.IsPartyBuffOk("Anna"));
  EXPECT_FALSE(party._IsPartyAuto);
}

}  // namespace
}  // namespace farland
