#include "platform/native/vessa_param_parser.h"

#include <stdexcept>

#include "support/strings.h"
#include "support/utf16.h"

namespace farland {

VessaParamParser::VessaParamParser(std::string_view source) : _Source(ToUtf16(source)) {}

std::optional<std::string> VessaParamParser::_NextField() {
  const size_t end = _Source.find(u'$', _At);
  if (end == std::u16string::npos) return std::nullopt;
  const size_t start = std::exchange(_At, end + 1);
  return FromUtf16(_Source.substr(start, end - start));
}

template <class T>
T VessaParamParser::_Number(T fallback) {
  const std::optional<std::string> field = _NextField();
  if (!field) return fallback;
  const std::optional<T> number = ParseNumber<T>(*field);
  if (!number) throw std::runtime_error("a field is not a number");
  return *number;
}

int32_t VessaParamParser::GetIntValue(int32_t fallback) { return _Number(fallback); }

int64_t VessaParamParser::GetInt64Value() { return _Number(int64_t{0}); }

float VessaParamParser::GetFloatValue() { return _Number(0.f); }

double VessaParamParser::GetDoubleValue() { return _Number(0.0); }

std::string VessaParamParser::GetStringValue() {
  if (!HasField()) return "";
  const auto length = static_cast<size_t>(GetIntValue());
  if (length >= _Source.size() - _At) throw std::runtime_error("a text is longer than the answer");
  // The terminator is skipped unseen.
  const size_t start = std::exchange(_At, _At + length + 1);
  return Replace(FromUtf16(_Source.substr(start, length)), "#@#", "$");
}

}  // namespace farland
