/*
 * Finds banned words with a tree that has one UTF-16 unit per step. AddSlang stores each word in
 * upper case, and Filter raises its text once and calls Match at successive positions, so Match
 * expects upper-case input. ContainsFolded doesn't use the tree: it is a plain substring search in
 * lower case.
 */
#include "ui/features/chat/state/slang_filter.h"

#include "support/utf16.h"

namespace farland {

bool ContainsFolded(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  return LowerUnits(ToUtf16(text)).find(LowerUnits(ToUtf16(word))) != std::u16string::npos;
}

SlangNode& SlangNode::AddChild(char16_t ch) {
  auto& child = m_Hash[ch];
  if (!child) child = std::make_unique<SlangNode>();
  return *child;
}

const SlangNode* SlangNode::FindChild(char16_t ch) const {
  const auto found = m_Hash.find(ch);
  return found == m_Hash.end() ? nullptr : found->second.get();
}

void SlangFilter::AddSlang(std::string_view slang) {
  if (slang.empty()) return;
  SlangNode* node = &m_Root;
  for (const char16_t unit : UpperUnits(ToUtf16(slang))) node = &node->AddChild(unit);
  node->SetLeaf();
  m_Empty = false;
}

int SlangFilter::Match(std::u16string_view text) const {
  const SlangNode* node = &m_Root;
  int longest = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    node = node->FindChild(text[k]);
    if (!node) break;
    // With "AB" and "ABCD" banned, "ABCX" passes the leaf at 2, stops at X and returns 2.
    if (node->IsLeafNode()) longest = static_cast<int>(k + 1);
  }
  return longest;
}

std::string SlangFilter::Filter(std::string_view text) const {
  std::u16string units = ToUtf16(text);
  const std::u16string upper = UpperUnits(units);
  bool masked = false;
  for (size_t i = 0; i < upper.size();) {
    const int n = Match(std::u16string_view(upper).substr(i));
    if (n < 1) {
      ++i;
      continue;
    }
    // Positions found in `upper` are applied to `units`, so both must have the same length;
    // replacing n units by n asterisks keeps them aligned.
    units.replace(i, n, n, u'*');
    masked = true;
    i += n;
  }
  return masked ? FromUtf16(units) : std::string(text);
}

}  // namespace farland
