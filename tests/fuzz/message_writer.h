#pragma once

#include <flatbuffers/reflection.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// Writes a sound message of any table of the message schemas from a fuzzer's bytes, so that what it makes passes the
// verifier and reaches the handlers: each field present or absent, numbers of any value, enumerations mostly of their
// declared values, texts of any bytes, lists of a few entries.
class MessageWriter {
 public:
  // Reads every binary schema in the folder.
  explicit MessageWriter(const std::filesystem::path& schemaFolder);

  bool Knows(std::string_view table) const { return _Tables.contains(std::string(table)); }
  // `table` is named without its namespace.
  std::vector<uint8_t> Write(std::string_view table, FuzzedDataProvider& input) const;

  // Numbers that mean something to the receiver, such as its own unit's id; an integer field often takes one.
  std::vector<int64_t> Favourites;
  // The ids that the content's tables give their rows, items and stages; when there are some, an integer field as
  // often takes one of them.
  std::vector<int64_t> TableIds;

 private:
  struct Table {
    const reflection::Schema* schema;
    const reflection::Object* object;
  };
  class Writing;

  std::vector<std::string> _Files;  // what the schemas point into
  std::map<std::string, Table, std::less<>> _Tables;
};

}  // namespace farland
