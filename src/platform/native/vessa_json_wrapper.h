#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/date_time.h"
#include "support/text_format.h"

// Two writers of flat records for the SDK's log store. Times are given in UTC.
namespace farland {

// Writes the document database's loose form: {"level" : 5,"ok" : True,"at" : {$date:"2021-03-02T14:05:09.042Z"}}
class VessaJsonWrapper {
 public:
  bool PrettyPrint = false;

  // Without `bIsStringType` the value is written as it stands.
  void Add(std::string_view szKey, std::string_view szValue, bool bIsStringType = true);
  template <class T>
    requires std::is_arithmetic_v<T>
  void Add(std::string_view szKey, T value) {
    Add(szKey, FormatNumber(value), false);
  }
  void Add(std::string_view szKey, DateTime kTime);

  std::string ToString() const;

 private:
  std::vector<std::string> mElements;
};

// Writes strict JSON in which every value is a string.
class VessaJsonWrapperB {
 public:
  // Each throws once ToString has closed the record.
  void Add(std::string_view szKey, std::string_view szValue);
  template <class T>
    requires std::is_arithmetic_v<T>
  void Add(std::string_view szKey, T value) {
    Add(szKey, FormatNumber(value));
  }
  void Add(std::string_view szKey, DateTime kTime);

  // Throws when nothing was added.
  std::string ToString();

 private:
  enum class State : uint8_t { Empty, Open, Closed };

  std::string mBuilder;
  State mState = State::Empty;
};

}  // namespace farland
