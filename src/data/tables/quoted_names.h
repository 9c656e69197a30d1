#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace farland::TBL {

// The names of a record's fields as a row's text spells its keys, each with its closing quote, in whole words, so that
// the reader tells whether a key is the field it expects a few words at a time rather than by a call for each.
class QuotedNames {
 public:
  void Add(std::string_view name);

  // Whether the key whose text starts at `key` (just past its opening quote) is the name of field `field`. The text
  // must be readable for kHeadBytes from the key's start, as a parsed table's text with its padding is.
  bool Matches(size_t field, const char* key) const {
    const Name& name = _Names[field];
    uint64_t differs = 0;
    for (size_t word = 0; word < kHeadWords; ++word) {
      differs |= (WordAt(key + word * kWord) ^ name.head[word]) & name.mask[word];
    }
    return differs == 0 && (name.text.size() < kHeadBytes || MatchesTail(name.text, key));
  }

 private:
  static constexpr size_t kWord = sizeof(uint64_t), kHeadWords = 3, kHeadBytes = kHeadWords * kWord;

  struct Name {
    std::string_view text;
    // The first bytes of the name and its quote, and which of them belong to it.
    std::array<uint64_t, kHeadWords> head{}, mask{};
  };

  // The bytes are laid as they lie in the text, whatever the processor's order of a word's bytes.
  static uint64_t WordAt(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, kWord);
    return word;
  }
  // The rest of a long name, a byte at a time, so that nothing is read past a key that ends sooner.
  static bool MatchesTail(std::string_view name, const char* key);

  std::vector<Name> _Names;
};

}  // namespace farland::TBL
