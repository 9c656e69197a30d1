/*
 * Checks the message layer on two sides. Bodies written out byte by byte, packed samples and
 * damaged copies test packing, verification and reading, while the catalogue of packet kinds is
 * tested for lookup, for the pairing of requests with their answers and for reading refusal codes.
 * Most cases go through VerifyBody or Packed, and one small empty table serves wherever absent
 * fields are wanted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "protocol/catalogue.h"
#include "protocol/messages/account.h"
#include "protocol/messages/guild_war.h"
#include "protocol/messages/login_info.h"
#include "protocol/server_packet_id.h"

namespace farland {
namespace {

using Bytes = std::vector<uint8_t>;

// Root offset 8, a vtable without fields, and a table that points back at it.
const Bytes kEmptyTable = {8, 0, 0, 0, 4, 0, 4, 0, 4, 0, 0, 0};

PacketSender SenderOf(const PacketKind& kind) {
  return kind.FromClient() ? PacketSender::Client : PacketSender::Server;
}

TEST(Protocol, WritesTheBytesThatTheServersExpect) {
  // The table starts at byte 12 and its vtable 8 bytes before it, at 4. Code is two bytes wide and
  // sits at 6, after two bytes of padding, right before the four-byte field at 8. 3600 is 0x0e10,
  // stored low byte first.
  const Bytes expected = {12, 0, 0,  0,                // root offset
                          8,  0, 12, 0, 6, 0, 8,   0,  // vtable: Code at 6, BlockedRemainSecond at 8
                          8,  0, 0,  0, 0, 0, 164, 0, 0x10, 0x0e, 0, 0};
  const STC_USER_ACCOUNT_NAKT refusal{.Code = ErrorCode::eFailure_Auth_BlockUser, .BlockedRemainSecond = 3600};
  EXPECT_EQ(Packed(refusal).Bytes(), expected);
}

TEST(Protocol, ReadsBytesLaidOutByAnotherWriter) {
  // The zero in the vtable's first slot marks UserBase as absent. TempToken lies at 12 + 4 = 16
  // and holds 4, so the text starts at byte 20 with its length, 2.
  const Bytes body = {12, 0, 0, 0,              // root offset
                      8,  0, 8, 0, 0, 0, 4, 0,  // vtable: no UserBase, TempToken at 4
                      8,  0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 'o', 'k', 0, 0};
  ASSERT_TRUE(VerifyBody(PacketID::STC_USER_ACCOUNT_ACK, PacketSender::Server, body));
  const auto& ack = *flatbuffers::GetRoot<STC_USER_ACCOUNT_ACK>(body.data());
  EXPECT_EQ(ack.TempToken(), "ok");
  EXPECT_THROW(ack.UserBase()->UserSeq(), AbsentError);
}

TEST(Protocol, AbsentStringsAndListsAreEmpty) {
  EXPECT_EQ(flatbuffers::GetRoot<STC_USER_ACCOUNT_ACK>(kEmptyTable.data())->TempToken(), "");
  const auto items = flatbuffers::GetRoot<STC_INVENTORY_NTF>(kEmptyTable.data())->ItemList();
  EXPECT_TRUE(items.begin() == items.end());
  EXPECT_THROW(items[0], std::out_of_range);
}

// The first number needs more than 32 bits, so a narrowing anywhere on the way would show.
STC_INVENTORY_NTFT SampleInventory() {
  return {
      .ItemList = {DBLoadItemInfoT{.ItemSeq = 1LL << 40, .ItemAddOptionList = {ItemAddOptionInfoT{.AbilityValue = 7}}},
                   DBLoadItemInfoT{.ItemSeq = 2}}};
}

TEST(Protocol, AnUnpackedMessageOutlivesItsBytesAndCopiesDeeply) {
  // The packed bytes are a temporary that is gone after this statement, so `first` has to own all
  // it holds.
  STC_INVENTORY_NTFT first = Unpack(*Packed(SampleInventory()));
  const STC_INVENTORY_NTFT copy = first;
  // Changes the original after the copy was made. The copy must still pack 7, which a shared inner
  // list would turn into 0.
  first.ItemList[0]->ItemAddOptionList[0]->AbilityValue = 0;

  const Packed packed(copy);
  std::vector<int64_t> seqs;
  for (const DBLoadItemInfo& item : packed->ItemList()) seqs.push_back(item.ItemSeq());
  EXPECT_THAT(seqs, testing::ElementsAre(1LL << 40, 2));
  EXPECT_EQ(packed->ItemList()[0].ItemAddOptionList()[0].AbilityValue(), 7);
}

// Under AddressSanitizer this shows that whatever passes can be read whole.
TEST(Protocol, DamagedBodiesFailOrStayWithinTheirBytes) {
  const Bytes sound = Packed(SampleInventory()).Bytes();
  const auto passes = [](const Bytes& body) {
    return VerifyBody(PacketID::STC_INVENTORY_NTF, PacketSender::Server, body);
  };
  // Every proper prefix must fail, the empty one included.
  for (size_t size = 0; size < sound.size(); ++size)
    EXPECT_FALSE(passes({sound.begin(), sound.begin() + size})) << size;

  // The fixed seed gives the same damage in every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    Bytes body = sound;
    for (int hit = 0; hit < 3; ++hit) body[random() % body.size()] = static_cast<uint8_t>(random());
    if (passes(body)) Unpack(*flatbuffers::GetRoot<STC_INVENTORY_NTF>(body.data()));
  }
}

TEST(Protocol, EveryIdIsFoundAndVerified) {
  int withoutTable = 0;
  int withRefusal = 0;
  for (const PacketKind& kind : PacketKinds()) {
    SCOPED_TRACE(kind.name);
    // Compares addresses: the lookup must return the catalogue's own entry.
    EXPECT_EQ(FindPacketKind(kind.id, SenderOf(kind)), &kind);
    // A kind without a verifier refuses even this body, while every other kind accepts it, as none
    // insists on a field being present.
    EXPECT_EQ(VerifyBody(kind.id, SenderOf(kind), kEmptyTable), kind.verify != nullptr);
    // The root offset read from these bytes points far outside the 64 bytes.
    EXPECT_FALSE(VerifyBody(kind.id, SenderOf(kind), Bytes(64, 0xff)));
    withoutTable += !kind.verify;
    withRefusal += kind.IsRefusal() && kind.readCode;
  }
  // The counts pin the whole catalogue, so adding or removing a kind means changing them here too.
  EXPECT_EQ(PacketKinds().size(), 826);
  EXPECT_EQ(withoutTable, 3);
  EXPECT_EQ(withRefusal, 197);
}

TEST(Protocol, IrregularIdsKeepTheirAnswers) {
  using enum PacketID;
  const struct {
    PacketID request;
    std::string_view acceptance, refusal;
  } cases[] = {
      {CTS_USER_ACCOUNT_REQ, "STC_USER_ACCOUNT_ACK", "STC_USER_ACCOUNT_NAK"},
      {CTS_ENTER_FIELD_REQ, "STC_ENTER_FIELD_ACK", "STC_ENTER_FIELD_NAK"},
      {CTS_GUIDE_START_REQ, "STC_GUIDE_START_ACK", "STC_GUIDE_START_NAK"},
      {CTS_FRIEND_NICK_SEARCH_REQ, "STC_FRIEND_NICK_SEARCH_ACK", "STC_FRIEND_NICK_SEARCH_NAK"},
      {CTS_SHOP_INFO_LIST_REQ, "", "STC_SHOP_INFO_LIST_NAK"},
      {CTS_MAIL_LIST_REQ, "", ""},
      {CTS_BACKGROUND_NTF, "", ""},
  };
  // A null kind becomes an empty text, so the table can write "no such answer" as "".
  const auto name = [](const PacketKind* kind) { return kind ? kind->name : ""; };
  for (const auto& [request, acceptance, refusal] : cases) {
    EXPECT_EQ(name(AcceptanceOf(request)), acceptance) << PacketName(request);
    EXPECT_EQ(name(RefusalOf(request)), refusal) << PacketName(request);
  }

  EXPECT_EQ(FindPacketKind(PacketID{0x20072}, PacketSender::Server)->name, "STC_FRIEND_NICK_SEARCH_ACK");
  EXPECT_EQ(PacketIdOf<STC_BUFF_LIST_NTF>, PacketID{0x10204});
  EXPECT_EQ(ServerPacketID::Max, ServerPacketID{0x510114});
}

TEST(Protocol, ARefusalsCodeIsReadFromItsOwnSlotAndNamed) {
  // AttackDelay is set as well, so that a code read from the wrong slot would give 9 or nothing
  // instead of the expected name.
  const Packed refusal(STC_GUILD_WAR_NAKT{.AttackDelay = 9, .Code = ErrorCode::eFaulure_RagneOver});
  EXPECT_EQ(EnumName(RefusalOf(PacketID::CTS_GUILD_WAR_REQ)->readCode(refusal.Bytes())), "eFaulure_RagneOver");
  // A value without a name is shown as its number.
  EXPECT_EQ(EnumName(ErrorCode{175}), "175");
}

}  // namespace
}  // namespace farland
