#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/transport/cipher.h"
#include "net/transport/format.h"
#include "net/transport/keep_alive.h"
#include "protocol/messages/account.h"

namespace farland {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Frame, TheHeaderIsPlainAndTheKeyStartsWithTheBody) {
  const Packet packet = Helper::BUILD(STC_USER_ACCOUNT_NAKT{.Code = ErrorCode::DB_Error, .BlockedRemainSecond = 1}, -2);
  packet->EndPacket(Cipher(EncryptType::Encrypt_XOR, "abc"));
  const auto frame = packet->GetBuffer();
  EXPECT_THAT(
      std::vector(frame.begin(), frame.begin() + 20),
      ElementsAre(3, 0, 1, 0, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 24, 0, 0, 0, 12 ^ 'a', 'b', 'c', 'a'));
  EXPECT_EQ(frame.size(), 40);
  EXPECT_EQ(packet->Read<STC_USER_ACCOUNT_NAK>().Code(), ErrorCode::DB_Error);
  EXPECT_THROW(packet->Read<STC_USER_ACCOUNT_ACK>(), std::logic_error);
}

TEST(Frame, TheKeyRunsOnThroughALongBody) {
  std::vector<uint8_t> body(5000);
  Cipher(EncryptType::Encrypt_XOR, "abc").Apply(body);
  for (size_t index = 0; index < body.size(); ++index) ASSERT_EQ(body[index], "abc"[index % 3]) << index;
}

TEST(Frame, TheLongestBodyFitsAndTheNextIsRefused) {
  const auto withText = [](size_t length) {
    return Helper::BUILD(STC_USER_ACCOUNT_ACKT{.TempToken = std::string(length, 'x')});
  };
  const size_t longest = 10224 - withText(3)->Body().size() + 3;
  const Packet full = withText(longest);
  full->EndPacket({});
  EXPECT_EQ(full->GetSize(), 10240);
  EXPECT_THROW(withText(longest + 1)->EndPacket({}), std::length_error);
}

TEST(KeepAlive, PingsStopInSilenceAndResumeWithAnEcho) {
  KeepAlive alive(3s, 0s);
  EXPECT_FALSE(alive.TakePing(2999ms));
  EXPECT_TRUE(alive.TakePing(3s));
  alive.RecordEcho(3150ms);
  alive.RecordEcho(4s);
  EXPECT_EQ(alive.Latency(), 75ms) << "an echo of no ping says nothing";

  EXPECT_TRUE(alive.TakePing(33'999ms));
  EXPECT_FALSE(alive.TakePing(40s));
  alive.RecordEcho(41s);
  EXPECT_TRUE(alive.TakePing(41s));
}

}  // namespace
}  // namespace farland
