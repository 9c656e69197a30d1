/*
 * Checks how frames are written, ciphered, cut out of a byte stream and kept alive, without a
 * socket or an engine. A frame is a 16-byte header of four little-endian 32-bit numbers, the code
 * first and the body size last, and then the body, which alone is ciphered. StreamOf builds the
 * streams that are fed in pieces to a FrameCutter, which calls back for each whole frame and
 * returns false on an impossible length. KeepAlive is given the time with each call, so nothing
 * here waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/transport/cipher.h"
#include "net/transport/format.h"
#include "net/transport/frame.h"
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
  // Code 0x10003, tag -2, a field of -1 and body size 24, all plain. The key starts at the first
  // body byte: 12 ^ 'a', then zeros that show 'b', 'c' and again 'a'.
  EXPECT_THAT(
      std::vector(frame.begin(), frame.begin() + 20),
      ElementsAre(3, 0, 1, 0, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 24, 0, 0, 0, 12 ^ 'a', 'b', 'c', 'a'));
  EXPECT_EQ(frame.size(), 40);
  EXPECT_EQ(packet->Read<STC_USER_ACCOUNT_NAK>().Code(), ErrorCode::DB_Error);
  EXPECT_THROW(packet->Read<STC_USER_ACCOUNT_ACK>(), std::logic_error);
}

TEST(Frame, TheKeyRunsOnThroughALongBodyInPlaceOrAsItIsCopied) {
  const Cipher cipher(EncryptType::Encrypt_XOR, "abc");
  std::vector<uint8_t> body(5000), copy(5000, 0xff);
  for (size_t index = 0; index < body.size(); ++index) body[index] = static_cast<uint8_t>(index * 7);
  cipher.Apply(body, copy);
  cipher.Apply(body);
  EXPECT_EQ(copy, body);
  for (size_t index = 0; index < body.size(); ++index) {
    ASSERT_EQ(body[index], static_cast<uint8_t>(index * 7) ^ "abc"[index % 3]) << index;
  }
  EXPECT_THROW(cipher.Apply(body, std::span(copy).first(10)), std::invalid_argument);
  Cipher().Apply(body, copy);
  EXPECT_EQ(copy, body);
}

TEST(Frame, TheLongestBodyFitsAndTheNextIsRefused) {
  const auto withText = [](size_t length) {
    return Helper::BUILD(STC_USER_ACCOUNT_ACKT{.TempToken = std::string(length, 'x')});
  };
  // 10224 is 10240 less the 16-byte header. The measured body holds 3 letters, so its size is
  // taken off and the 3 are added back: a body of 60 would give 10224 - 60 + 3 = 10167.
  const size_t longest = 10224 - withText(3)->Body().size() + 3;
  const Packet full = withText(longest);
  full->EndPacket({});
  EXPECT_EQ(full->GetSize(), 10240);
  EXPECT_THROW(withText(longest + 1)->EndPacket({}), std::length_error);
}

// Frames as (id, body); the cutter does not look into bodies.
using Frames = std::vector<std::pair<int32_t, std::vector<uint8_t>>>;

std::vector<uint8_t> StreamOf(const Frames& frames) {
  std::vector<uint8_t> stream;
  for (const auto& [code, body] : frames) {
    std::vector<uint8_t> header(FrameHeader::kSize);
    // The tag is the negated code, so a header read at the wrong place shows up in the callback.
    FrameHeader{.Code = code, .Tag = -code, .BodySize = static_cast<int32_t>(body.size())}.Write(header);
    stream.insert(stream.end(), header.begin(), header.end());
    stream.insert(stream.end(), body.begin(), body.end());
  }
  return stream;
}

TEST(FrameCutter, EveryWayOfCuttingAStreamGivesTheSameFrames) {
  const Frames frames = {{1, {1, 2, 3, 4, 5}}, {254, {}}, {2, std::vector<uint8_t>(40, 7)}, {3, {9}}};
  const std::vector<uint8_t> stream = StreamOf(frames);
  const std::span<const uint8_t> bytes = stream;
  // The stream has 110 bytes (four headers and 5 + 0 + 40 + 1), which makes 6216 pairs of cuts,
  // empty pieces included.
  for (size_t first = 0; first <= stream.size(); ++first) {
    for (size_t second = first; second <= stream.size(); ++second) {
      FrameCutter cutter;
      Frames cut;
      const auto collect = [&](const FrameHeader& header, std::span<const uint8_t> body) {
        ASSERT_EQ(header.Tag, -header.Code);
        cut.emplace_back(header.Code, std::vector(body.begin(), body.end()));
      };
      ASSERT_TRUE(cutter.Feed(bytes.first(first), collect));
      ASSERT_TRUE(cutter.Feed(bytes.subspan(first, second - first), collect));
      ASSERT_TRUE(cutter.Feed(bytes.subspan(second), collect));
      ASSERT_EQ(cut, frames) << first << " " << second;
    }
  }
}

TEST(FrameCutter, AnImpossibleLengthFailsAsSoonAsItsHeaderIsWhole) {
  // With the 16 header bytes the second length makes kMaxFrameSize + 1, and INT32_MAX would
  // overflow a 32-bit sum.
  for (const int32_t length : {-1, static_cast<int32_t>(FrameCutter::kMaxFrameSize - 15), INT32_MAX}) {
    std::vector<uint8_t> stream = StreamOf({{1, {1, 2}}});
    const size_t bad = stream.size();
    stream.resize(bad + FrameHeader::kSize);
    FrameHeader{.Code = 2, .BodySize = length}.Write(std::span(stream).subspan(bad));
    FrameCutter cutter;
    int whole = 0;
    // One byte at a time: the 18 bytes of the good frame and 15 of the bad header must be
    // accepted, and the 34th byte refused.
    for (size_t index = 0; index + 1 < stream.size(); ++index) {
      ASSERT_TRUE(cutter.Feed(std::span(stream).subspan(index, 1), [&](auto&&...) { ++whole; })) << index;
    }
    EXPECT_FALSE(cutter.Feed(std::span(stream).last(1), [&](auto&&...) { ++whole; }));
    EXPECT_EQ(whole, 1) << length;
  }
  std::vector<uint8_t> longest = StreamOf({{1, std::vector<uint8_t>(FrameCutter::kMaxFrameSize - 16)}});
  int whole = 0;
  EXPECT_TRUE(FrameCutter().Feed(longest, [&](auto&&...) { ++whole; }));
  EXPECT_EQ(whole, 1);
}

TEST(KeepAlive, PingsStopInSilenceAndResumeWithAnEcho) {
  KeepAlive alive(3s, 0s);
  EXPECT_FALSE(alive.TakePing(2999ms));
  EXPECT_TRUE(alive.TakePing(3s));
  alive.RecordEcho(3150ms);
  alive.RecordEcho(4s);
  EXPECT_EQ(alive.Latency(), 75ms) << "an echo of no ping says nothing";

  // The quiet time runs from the echo at 4 s, although that one answered no ping: 33.999 s is
  // 29.999 s later and still gets a ping, while 40 s is 36 s later and gets none until the next
  // echo.
  EXPECT_TRUE(alive.TakePing(33'999ms));
  EXPECT_FALSE(alive.TakePing(40s));
  alive.RecordEcho(41s);
  EXPECT_TRUE(alive.TakePing(41s));
}

}  // namespace
}  // namespace farland
