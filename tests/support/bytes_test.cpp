/*
 * Checks the byte-level helpers: hashes, encodings and ciphers, compression, file access and JSON
 * reading. Good input is compared with known vectors or sent there and back, while damaged input
 * must come back as an empty result instead of partial data. File tests work in a temporary folder
 * of their own.
 */
#include "support/compression.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

std::string Bytes(std::string_view hex) { return FromHex(hex).value(); }

// The vectors are those of FIPS 180, RFC 1321, RFC 4648 and NIST SP 800-38A.
TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToBase64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(FromBase64("Zm9v\r\nYg=="), "foob");
  // White space may stand anywhere, the padding's midst too; every length of the last quarter.
  const std::pair<std::string_view, std::string> decoded[] = {{"", ""},
                                                              {" Zm 9v YmFy\n", "foobar"},
                                                              {"Zm9vYmE=", "fooba"},
                                                              {"Zm9vYg= =\n", "foob"},
                                                              {"Z\tm9vYmFyYmF6", "foobarbaz"},
                                                              {"/+8A", std::string("\xff\xef\x00", 3)}};
  for (const auto& [text, bytes] : decoded) EXPECT_EQ(FromBase64(text), bytes) << text;
  // Runs of whole quarters and lines broken anywhere.
  for (size_t size = 0; size < 40; ++size) {
    // Sizes 0 to 39 cover each remainder by three, and so each form of padding. The byte pattern
    // passes 127, so high bytes are met too: for size 3 it gives 3, 100 and 197.
    std::string bytes(size, '\0'), broken;
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 97 + size);
    const std::string text = ToBase64(bytes);
    // A break goes in before characters 6, 13, 20, 27 and so on. As 7 and 4 share no factor, the
    // breaks fall at each place within a quarter.
    for (size_t i = 0; i < text.size(); ++i) broken += (i % 7 == 6 ? "\r\n" : "") + text.substr(i, 1);
    EXPECT_EQ(FromBase64(text), bytes) << size;
    EXPECT_EQ(FromBase64(broken), bytes) << size;
  }

  const std::string plain = Bytes("6bc1bee22e409f96e93d7e117393172a");
  const std::string key = Bytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = Bytes("000102030405060708090a0b0c0d0e0f");
  // The plaintext fills one block and encryption appends a block of padding, which the published
  // vectors lack, so just the start is compared.
  EXPECT_THAT(ToHex(AesEcbEncrypt(plain, key)), testing::StartsWith("f3eed1bdb5d2a03c064b5a7e3db181f8"));
  EXPECT_THAT(ToHex(AesCbcEncrypt(plain, key, iv)), testing::StartsWith("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(AesCbcDecrypt(AesCbcEncrypt(plain, key, iv), key, iv), plain);
}

TEST(Crypto, RefusesDamagedInput) {
  const std::string key(16, 'k');
  const std::string cipher = AesEcbEncrypt(std::string(16, 'p'), key);
  // The first block alone decrypts to sixteen 'p' bytes, which is no valid padding. The next call
  // fails on length, as 31 is no multiple of the 16-byte block.
  EXPECT_FALSE(AesEcbDecrypt(cipher.substr(0, 16), key));
  EXPECT_FALSE(AesEcbDecrypt(cipher.substr(0, 31), key));
  // A key of a wrong length throws, whereas damaged data gives an empty result.
  EXPECT_THROW(AesEcbEncrypt("", "short"), std::invalid_argument);
  // In turn: an unfinished quarter, padding before data, a foreign character, nothing but padding,
  // three padding signs, padding with no quarter begun, data after the padding, and a byte above
  // 127.
  for (const char* bad : {"Zm9", "Zm=v", "Zm9!", "====", "Zm9vY===", "Zm9v==", "Zm9vYg==Zg==", "Zm9v\x80Yg=="}) {
    EXPECT_FALSE(FromBase64(bad)) << bad;
  }
  // Three hex digits leave half a byte over.
  EXPECT_FALSE(FromHex("abc"));
}

TEST(Compression, InflatesNoMoreThanItsBoundAndNothingDamaged) {
  const std::string bytes(1 << 20, 'z');
  for (const Compression format : {Compression::Zlib, Compression::Gzip, Compression::Raw}) {
    const std::string packed = Compress(bytes, format);
    EXPECT_TRUE(Decompress(packed, format, bytes.size()) == bytes);
    // One byte too few in the bound refuses the whole result; it does not shorten it.
    EXPECT_FALSE(Decompress(packed, format, bytes.size() - 1));
    EXPECT_FALSE(Decompress(packed.substr(0, packed.size() / 2), format));
    // An empty text is a success holding "", distinct from the empty optional of a failure.
    EXPECT_EQ(Decompress(Compress("", format), format), "");
  }
  EXPECT_FALSE(Decompress(Compress(bytes, Compression::Gzip), Compression::Zlib));
}

TEST(Compression, InflatesThroughManyGrowthsIntoOneBlockWithZerosPastTheEnd) {
  std::string bytes;
  // Gives "0,7919,15838," and so on, which repeats far less than a run of one letter, until just
  // past a megabyte.
  for (int line = 0; bytes.size() < (1 << 20); ++line) bytes += std::to_string(line * 7919) + ",";
  // The last argument asks for 64 spare bytes past the contents. They must lie in the same block
  // and read as zero, without counting towards the view.
  const std::optional<HeapBytes> inflated = Inflate(Compress(bytes), Compression::Zlib, bytes.size(), 64);
  ASSERT_TRUE(inflated);
  EXPECT_TRUE(inflated->View() == bytes);
  EXPECT_GE(inflated->capacity(), bytes.size() + 64);
  EXPECT_EQ(std::string_view(inflated->data() + bytes.size(), 64), std::string(64, '\0'));
}

TEST(Files, AWriteReplacesTheFileAndLeavesNothingElse) {
  const TempFolder folder;
  ASSERT_TRUE(WriteFileAtomically(folder / "a/b", "a longer first version"));
  // The second text is shorter, so any remainder of the first would show, and its zero byte must
  // not end the file early.
  ASSERT_TRUE(WriteFileAtomically(folder / "a/b", std::string("x\0y", 3)));
  EXPECT_EQ(ReadFile(folder / "a/b"), std::string("x\0y", 3));

  EXPECT_FALSE(WriteFileAtomically(folder / "a", "a folder is in the way"));
  EXPECT_FALSE(ReadFile(folder / "a"));
  // The two entries are folder "a" and file "a/b"; a temporary file left by either the good or the
  // failed write would make a third.
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder.Path()), {}), 2);
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
  // Two dots inside a name are harmless; as a whole path component they are refused, with a
  // backslash counting as a separator too.
  EXPECT_TRUE(IsSafeRelativePath("maps/town..old.json"));
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "..\\x"})
    EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
}

TEST(Json, ReadsLooselyButRefusesAbsurdNesting) {
  const Json json = ParseJson(R"({"Count": "12", "flag": 1, "name": 7, "list": {}})").value();
  // The key is found whatever its case, and numbers, flags and strings convert into one another.
  // An object cannot become a number, so "list" yields the fallback 5.
  EXPECT_EQ(JsonGet<int>(json, "count"), 12);
  EXPECT_TRUE(JsonGet<bool>(json, "flag"));
  EXPECT_EQ(JsonGet<std::string>(json, "name"), "7");
  EXPECT_EQ(JsonGet(json, "list", 5), 5);
  // Nesting this deep could exhaust the stack of a recursive parser, so it must be refused though
  // its brackets balance.
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
}

}  // namespace
}  // namespace farland
