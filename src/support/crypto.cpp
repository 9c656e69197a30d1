/*
 * Wraps OpenSSL's ciphers, digests and random source, and converts bytes to and from Base64 and
 * hex. The AES functions are thin shells over one routine, which takes the cipher from the key's
 * length and the mode from the presence of an IV. Digests run through a small class that owns an
 * OpenSSL context, so a string and a file read in pieces take the same path. Input that cannot be
 * decoded or decrypted comes back as an empty optional, while a wrong key size or a failed random
 * source throws.
 */
#include "support/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace farland {
namespace {

constexpr size_t kAesBlock = 16;

enum class Direction { Decrypt, Encrypt };

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// Chains the blocks when there is an IV.
std::optional<std::string> Aes(Direction direction, std::string_view input, std::string_view key,
                               std::optional<std::string_view> iv) {
  // The key's length names the cipher: 16 bytes with an IV give "aes-128-cbc", 32 without one
  // "aes-256-ecb". OpenSSL knows no cipher for other lengths, so the null pointer doubles as the
  // check on the key.
  const EVP_CIPHER* cipher = EVP_get_cipherbyname(fmt::format("aes-{}-{}", key.size() * 8, iv ? "cbc" : "ecb").c_str());
  if (!cipher || (iv && iv->size() != kAesBlock)) throw std::invalid_argument("AES key or IV of the wrong size");

  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, a whole block when the input already fills its blocks: 16 bytes
  // encrypt to 32.
  std::string output(input.size() + kAesBlock, '\0');
  int body = 0;
  int tail = 0;
  // The final call writes behind what the update wrote. In decryption it is the step that notices
  // wrong padding or an incomplete block.
  if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), iv ? In(*iv) : nullptr,
                         direction == Direction::Encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    return std::nullopt;
  }
  output.resize(body + tail);
  return output;
}

// The constructor starts the digest, Add may follow any number of times, and Finish ends it and
// must come last.
class Digest {
 public:
  explicit Digest(const EVP_MD* kind) { EVP_DigestInit_ex(_Context.get(), kind, nullptr); }

  Digest& Add(std::string_view bytes) {
    EVP_DigestUpdate(_Context.get(), bytes.data(), bytes.size());
    return *this;
  }

  std::string Finish() {
    // The context knows its digest's length: 32 bytes for SHA-256, 16 for MD5.
    std::string digest(EVP_MD_CTX_get_size(_Context.get()), '\0');
    EVP_DigestFinal_ex(_Context.get(), Out(digest), nullptr);
    return digest;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _Context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

}  // namespace

std::string AesEcbEncrypt(std::string_view plain, std::string_view key) {
  // A failure inside OpenSSL surfaces here as std::bad_optional_access.
  return Aes(Direction::Encrypt, plain, key, std::nullopt).value();
}

std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key) {
  return Aes(Direction::Decrypt, cipher, key, std::nullopt);
}

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return Aes(Direction::Encrypt, plain, key, iv).value();
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return Aes(Direction::Decrypt, cipher, key, iv);
}

std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256()).Add(bytes).Finish(); }

std::string Md5(std::string_view bytes) { return Digest(EVP_md5()).Add(bytes).Finish(); }

std::optional<std::string> Sha256OfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  Digest digest(EVP_sha256());
  std::string piece(1 << 16, '\0');
  // The last, short read sets the fail bit yet still delivers bytes, so the loop goes by gcount
  // and not by the stream's state.
  while (file.read(piece.data(), std::ssize(piece)).gcount() > 0) {
    digest.Add({piece.data(), static_cast<size_t>(file.gcount())});
  }
  // Reading to the end sets eof, even for an empty file. A file that did not open, or broke off
  // with an error, never gets there.
  if (!file.eof()) return std::nullopt;
  return digest.Finish();
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // Throwing keeps a caller from taking the zero bytes of the fresh string for random ones.
  if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("no secure random source");
  return bytes;
}

std::string ToBase64(std::string_view bytes) {
  // EVP_EncodeBlock also writes a closing zero, hence the extra byte, but leaves it out of the
  // length it returns. Five bytes need 8 characters and so a buffer of 9.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // Each character's six bits; the rest mark white space, padding and what Base64 never holds.
  enum : uint8_t { kSpace = 64, kPad, kBad };
  static constexpr auto kSextets = [] {
    std::array<uint8_t, 256> sextets{};
    sextets.fill(kBad);
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < kAlphabet.size(); ++i) sextets[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    for (const char space : {' ', '\t', '\n', '\v', '\f', '\r'}) sextets[static_cast<uint8_t>(space)] = kSpace;
    sextets['='] = kPad;
    return sextets;
  }();

  // Each full group of four gives three bytes; the 3 on top leaves room for a padded last group.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  unsigned char* out = Out(bytes);
  const unsigned char* at = In(text);
  const unsigned char* const end = at + text.size();
  uint32_t quad = 0;
  size_t sextets = 0;
  // Four characters at a time while they are all Base64's own, which a file's text mostly is; one at a time around
  // its white space.
  while (at < end) {
    if (sextets % 4 == 0) {
      for (; end - at >= 4; at += 4) {
        const uint32_t a = kSextets[at[0]], b = kSextets[at[1]], c = kSextets[at[2]], d = kSextets[at[3]];
        // Real sextets stay below 64 and the marks start there, so one comparison of the combined
        // bits tells whether any of the four is a mark.
        if ((a | b | c | d) >= kSpace) break;
        const uint32_t word = a << 18 | b << 12 | c << 6 | d;
        *out++ = static_cast<unsigned char>(word >> 16);
        *out++ = static_cast<unsigned char>(word >> 8);
        *out++ = static_cast<unsigned char>(word);
        sextets += 4;
      }
      // The fast loop may have used up the text, and the read below would then go past its end.
      if (at == end) break;
    }
    const uint8_t sextet = kSextets[*at];
    if (sextet == kBad) return std::nullopt;
    // Leaves `at` on the first padding mark, for the loop below to count it.
    if (sextet == kPad) break;
    ++at;
    if (sextet == kSpace) continue;
    // Older bits are never cleared: four shifts of 6 push them above the 24 bits that are written
    // out.
    quad = quad << 6 | sextet;
    if (++sextets % 4 == 0) {
      *out++ = static_cast<unsigned char>(quad >> 16);
      *out++ = static_cast<unsigned char>(quad >> 8);
      *out++ = static_cast<unsigned char>(quad);
    }
  }
  // The padding ends the text: one or two marks, and white space about them.
  size_t padding = 0;
  for (; at < end; ++at) {
    const uint8_t sextet = kSextets[*at];
    if (sextet == kPad) {
      ++padding;
    } else if (sextet != kSpace) {
      return std::nullopt;
    }
  }
  // Characters and padding must fill whole groups, so two marks need two characters before them
  // and one mark needs three.
  if (padding > 2 || (sextets + padding) % 4 != 0) return std::nullopt;
  // What the last, padded quarter holds: two characters give a byte, three give two.
  quad <<= 6 * padding;
  if (padding == 2) *out++ = static_cast<unsigned char>(quad >> 16);
  if (padding == 1) {
    *out++ = static_cast<unsigned char>(quad >> 16);
    *out++ = static_cast<unsigned char>(quad >> 8);
  }
  bytes.resize(static_cast<size_t>(out - Out(bytes)));
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes(text.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* pair = text.data() + 2 * i;
    // Stopping short of the pair's end means that one of its characters is no hex digit. Both
    // cases of letters are accepted.
    if (std::from_chars(pair, pair + 2, Out(bytes)[i], 16).ptr != pair + 2) return std::nullopt;
  }
  return bytes;
}

}  // namespace farland
