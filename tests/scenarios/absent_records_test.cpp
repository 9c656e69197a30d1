// Every handler of the dispatch table, given its message whole and with each of its records dropped in turn, and with
// numbers that name no row of any table: one that throws for the want of a record, a row or a unit must have changed
// nothing first.

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "net/client/network_client.h"
#include "net/dispatch/register.h"
#include "net/transport/cipher.h"
#include "protocol/catalogue.h"
#include "tests/protocol/message_choices.h"
#include "tests/protocol/message_writer.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/leading_away.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/pvp/state/pvp_manager.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

// What a handler may change: the units, the bag, the character, the collections, the party, the buy-back list, the
// PvP history and what is shown.
std::string Fingerprint() {
  std::ostringstream state;
  const auto entities = EntityManager::Instance();
  state << "me " << entities->MyEntityId << "\nunits";
  for (const Ref<Entity>& entity : entities->EntityList()) state << ' ' << (entity ? entity->EntityId : -1);
  state << "\nbag";
  for (const auto& [seq, item] : ItemManager::Instance()->ItemInfoDictionary().Entries()) {
    state << ' ' << seq << ':' << item->ItemIndex << 'x' << item->ItemAmount;
  }
  const CharInfoClient& character = CharacterInfo::Instance()->CharInfo;
  state << "\ncharacter " << character.CharLv.Get() << ' ' << character.CharExp.Get() << ' ' << character.CharHp.Get()
        << ' ' << character.CharMp.Get() << ' ' << character.Boost.Get();
  const UserInfo& user = *UserInfo::Instance();
  state << "\nuser " << user.UserSeq << ' ' << user.UserId << ' ' << user.NowPolyViewIndex << ' '
        << user.CeilingPolyCount.Get() << ' ' << user.CeilingPetCount.Get() << "\nforms";
  for (const auto& form : user.PolyList) state << ' ' << form->PolymorphIndex << 'x' << form->PolymorphCount;
  state << "\npets";
  for (const auto& pet : user.PetList) state << ' ' << pet->PetIndex << 'x' << pet->PetCount;
  const PartyManager& party = *PartyManager::Instance();
  state << "\nparty " << party.PartyMasterName.Get();
  for (const std::string& name : party.PartyMemberDictionary().Keys()) state << ' ' << name;
  state << "\nbuy-back";
  for (const int64_t seq : ShopManager::Instance()->ShopRebuyDictionary().Keys()) state << ' ' << seq;
  state << "\nhistory";
  for (const int32_t seq : PvpManager::Instance()->PvpHistoryDictionary().Keys()) state << ' ' << seq;
  state << "\nshown";
  for (SceneObject* root : SceneObject::Roots()) {
    for (SceneObject* object : root->Subtree()) {
      if (object->ActiveSelf()) state << ' ' << object->Name();
    }
  }
  return state.str();
}

// The lines that the client logs as a handler meets an absent record or row, or an empty reference to a unit.
bool MetSomethingAbsent(size_t loggedBefore) {
  const std::string logged = LoggedText();
  return logged.find("used an absent", loggedBefore) != std::string::npos ||
         logged.find("used an empty reference", loggedBefore) != std::string::npos;
}

// An id that no table gives a row, nor the world a unit.
constexpr int64_t kNoRow = 987654321;

TEST_F(FieldScenario, AHandlerThatMissesARecordOrARowChangesNothing) {
  static const std::map<PacketID, std::string_view> tables{
#define PACKET_WITH_TABLE(value, name, direction, table) {PacketID::name, #table},
#define PACKET_WITHOUT_TABLE(value, name, direction)
#include "protocol/packets.inc"
#undef PACKET_WITH_TABLE
#undef PACKET_WITHOUT_TABLE
  };
  PlayAs(kFighter);
  WaitUntilFree();
  const MessageWriter writer(FARLAND_BINARY_SCHEMAS);
  // What the handlers make of numbers that mean nothing is none of this test's business.
  AllowLoggedError("");

  std::set<std::string> changed;
  int threw = 0;
  // Many handlers look only at their own unit, whose id the second pass gives every number; the third names nothing.
  // A whole message that names the hero may take him away, as it should, so that pass sends none.
  const int64_t me = EntityManager::MyUnit()->EntityId;
  for (const int64_t number : {int64_t{1}, me, kNoRow}) {
    for (const PacketKind& kind : PacketKinds()) {
      const bool fromServer =
          kind.direction == PacketDirection::GameToClient || kind.direction == PacketDirection::ChatToClient;
      const auto table = tables.find(kind.id);
      if (!fromServer || LeadsAway(kind.name) || !Register::GETINSTANCE().Find(kind.id) || table == tables.end() ||
          !writer.Knows(table->second)) {
        continue;
      }
      WholeMessage whole(number);
      writer.Write(table->second, whole);
      const std::vector<std::string>& records = whole.Records();
      for (int dropped = number == me ? 0 : -1; dropped < static_cast<int>(records.size()); ++dropped) {
        WholeMessage choices(number, dropped);
        const std::vector<uint8_t> body = writer.Write(table->second, choices);
        ASSERT_TRUE(VerifyBody(kind.id, PacketSender::Server, body)) << kind.name;
        Packet packet = Helper::BUILD(kind.id, std::numeric_limits<int64_t>::max());
        packet->SetBodyBuffer(body, Cipher());
        const std::string before = Fingerprint();
        const size_t logged = LoggedText().size();
        NetworkClient::Instance()->OnReceivedPacket(*packet);
        const std::string sent =
            fmt::format("{} of {}{}", kind.name, number, dropped < 0 ? "" : " without " + records[dropped]);
        if (MetSomethingAbsent(logged)) {
          ++threw;
          if (Fingerprint() != before) changed.insert(sent);
        }
        ui.Step();
        ASSERT_TRUE(EntityManager::MyUnit()) << sent << " took the hero away";
      }
    }
  }
  EXPECT_THAT(changed, ::testing::IsEmpty());
  EXPECT_GT(threw, 0);
  std::printf("%d messages threw for a record, a row or a unit that they lack\n", threw);
}

}  // namespace
}  // namespace farland
