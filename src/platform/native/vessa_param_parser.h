#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/vessa_result.h"

namespace farland {

// Reads a callback string of the native SDK from the front: "5$0$5$a#@#b$" is 5, 0 and the text "a$b". Every field ends
// with '$', and a text comes after its length in UTF-16 units. Once no field is left the readers give their fallback;
// a malformed field throws, without quoting it.
class VessaParamParser {
 public:
  explicit VessaParamParser(std::string_view source);

  bool HasField() const { return _Source.find(u'$', _At) != std::u16string::npos; }

  int32_t GetIntValue(int32_t fallback = 0);
  int64_t GetInt64Value();
  float GetFloatValue();
  double GetDoubleValue();
  // True only for "true".
  bool GetBoolValue() { return _NextField() == "true"; }
  std::string GetStringValue();
  // UNKNOWN when the answer is cut off before it.
  VessaResult GetResultValue() { return GetEnumValue(VessaResult::UNKNOWN); }

  template <class E>
  E GetEnumValue(E fallback = {}) {
    return static_cast<E>(GetIntValue(static_cast<int32_t>(fallback)));
  }

  // A count, then that many records, or as many as there are.
  template <class T>
  std::vector<T> GetList(T (*read)(VessaParamParser&)) {
    std::vector<T> records;
    for (int32_t count = GetIntValue(); count > 0 && HasField(); --count) records.push_back(read(*this));
    return records;
  }

 private:
  std::optional<std::string> _NextField();
  template <class T>
  T _Number(T fallback);

  std::u16string _Source;
  size_t _At = 0;
};

// The simple native interface writes its answers in the same way.
using VessaSimplyParamParser = VessaParamParser;

}  // namespace farland
