#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace farland {

// One character of a banned word; the root stands for the empty prefix and is never a leaf.
class SlangNode {
 public:
  SlangNode& AddChild(char16_t ch);
  const SlangNode* FindChild(char16_t ch) const;
  bool IsLeafNode() const { return m_IsLeafNode; }
  void SetLeaf() { m_IsLeafNode = true; }

 private:
  std::map<char16_t, std::unique_ptr<SlangNode>> m_Hash;
  bool m_IsLeafNode = false;
};

// Masks banned words with one asterisk per UTF-16 unit: case-insensitive, leftmost first, longest at each position,
// without overlap and regardless of word boundaries.
class SlangFilter {
 public:
  void AddSlang(std::string_view slang);
  std::string Filter(std::string_view text) const;
  // The length in UTF-16 units of the longest banned word that `text` begins with; 0 when none.
  int Match(std::u16string_view text) const;
  bool Empty() const { return m_Empty; }

 private:
  SlangNode m_Root;
  bool m_Empty = true;
};

// Whether `text` holds `word`, in either case. An empty word is never found.
bool ContainsFolded(std::string_view text, std::string_view word);

}  // namespace farland
