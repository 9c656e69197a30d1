/*
 * Turns an option record into JSON text and back by pairing the field names cut from the macro's
 * stringised list with a tuple of references to the fields. Both directions take the same walk, so
 * a field is read under the name it was written with.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "data/state/option_records.h"
#include "support/json.h"

// The stored form of the option records: one compact JSON object each.
namespace farland {

template <class Record, class F>
void ForEachOptionField(Record& record, F visit) {
  std::string_view names = Record::kFieldNames;
  [[maybe_unused]] const auto nextName = [&] {
    // From "bgm, wave" the first call takes "bgm" and drops five characters, separator included.
    // The last name has no separator, so the min keeps the cut within the text.
    const std::string_view name = names.substr(0, names.find(", "));
    names.remove_prefix(std::min(names.size(), name.size() + 2));
    return std::string(name);
  };
  // The comma fold visits from left to right, which keeps each name beside its own field.
  std::apply([&](auto&... fields) { (visit(nextName(), fields), ...); }, record.Fields());
}

template <class Record>
std::string WriteOption(Record record) {
  Json object = Json::object();
  ForEachOptionField(record, [&]<class Field>(const std::string& name, const Field& field) {
    if constexpr (std::is_same_v<Field, DateTime>) {
      object[name] = field.Format("yyyy-MM-dd'T'HH:mm:ss");
    } else {
      object[name] = field;
    }
  });
  return WriteJson(object);
}

// Whatever is missing or unreadable keeps its default.
template <class Record>
Record ReadOption(std::string_view text) {
  Record record;
  const Json object = ParseJson(text).value_or(Json());
  ForEachOptionField(record, [&]<class Field>(const std::string& name, Field& field) {
    if constexpr (std::is_same_v<Field, DateTime>) {
      field = DateTime::Parse(JsonGet<std::string>(object, name)).value_or(field);
    } else {
      JsonRead(object, name, field);
    }
  });
  return record;
}

}  // namespace farland
