/*
 * Turns a record into JSON text by joining the fields of its kind, those of its bases and its
 * type.
 */
#include "foundation/log_record.h"

#include "engine/device/device.h"
#include "support/strings.h"

namespace farland {

Json NameFields(std::string_view names, std::initializer_list<LogField> fields) {
  Json object;
  const LogField* field = fields.begin();
  // Names and fields pair up by position, so both lists must agree in length and order;
  // FARLAND_LOG_FIELDS makes both from one argument list.
  for (const std::string& name : Split(names, ',')) object[Trim(name)] = field++->value;
  return object;
}

std::string log_base::ToJson() const { return WriteJson(Joined(Members(), {{"type", type()}})); }

Json log_base::Joined(Json first, const Json& rest) {
  // On a shared key the value from `rest` wins.
  first.update(rest);
  return first;
}

user_log_base::user_log_base() : uuid(Device::Facts().Id) {}

Json user_log_base::Members() const {
  return Joined({{"server_name", server_name}, {"user_seq", user_seq}, {"char_seq", char_seq}, {"uuid", uuid}},
                log_base::Members());
}

std::string log_extention::ToJsonWithUri(const log_base& record) { return PercentEncode(record.ToJson()); }

}  // namespace farland
