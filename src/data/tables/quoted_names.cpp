/*
 * Prepares field names for the word-by-word comparison in Matches, and checks the part of a long
 * name that does not fit in those words.
 */
#include "data/tables/quoted_names.h"

#include <algorithm>

#include "data/tables/table_abstract.h"

namespace farland::TBL {

// Matches reads 24 bytes even for a short key, so near the end of the text it reads into the
// padding.
static_assert(TableAbstract::kJsonPadding >= sizeof(uint64_t) * 3);

// The name "Index" fills five bytes and its quote a sixth; the mask leaves the other 18 out of the
// comparison. Only a view is stored, so the characters must outlive this object.
void QuotedNames::Add(std::string_view name) {
  std::array<char, kHeadBytes> head{}, mask{};
  const size_t shown = std::min(name.size(), kHeadBytes);
  std::copy_n(name.data(), shown, head.begin());
  std::fill_n(mask.begin(), shown, static_cast<char>(0xFF));
  // A name of 24 bytes or more has no room for its quote here, so MatchesTail checks it.
  if (name.size() < kHeadBytes) {
    head[name.size()] = '"';
    mask[name.size()] = static_cast<char>(0xFF);
  }
  Name& added = _Names.emplace_back(Name{.text = name});
  for (size_t word = 0; word < kHeadWords; ++word) {
    added.head[word] = WordAt(head.data() + word * kWord);
    added.mask[word] = WordAt(mask.data() + word * kWord);
  }
}

bool QuotedNames::MatchesTail(std::string_view name, const char* key) {
  for (size_t at = kHeadBytes; at < name.size(); ++at) {
    if (key[at] != name[at]) return false;
  }
  return key[name.size()] == '"';
}

}  // namespace farland::TBL
