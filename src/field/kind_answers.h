#pragma once

#include <unordered_map>

namespace farland {

// What the features answer for each kind of something (an NPC's, an item's), registered by their own files before
// main starts and read only afterwards. A kind holds one answer: a second one is refused, and the first stays.
template <class Kind, class Answer>
class KindAnswers {
 public:
  static bool Register(Kind kind, Answer answer) { return Answers().emplace(kind, answer).second; }
  // Null for a kind that no feature answers.
  static Answer Find(Kind kind) {
    const auto found = Answers().find(kind);
    return found == Answers().end() ? nullptr : found->second;
  }

 private:
  static std::unordered_map<Kind, Answer>& Answers() {
    static std::unordered_map<Kind, Answer> answers;
    return answers;
  }
};

}  // namespace farland
