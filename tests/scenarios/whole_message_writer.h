#pragma once

#include <flatbuffers/reflection.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// Writes a message of any table of the message schemas with every field given: each number `number`, each text "x",
// each list one entry, each record whole down to a few levels. One record may be left out, by its place in the order
// that the writer meets them, so that a test can drop the records of a message one by one.
class WholeMessageWriter {
 public:
  // Reads every binary schema in the folder.
  explicit WholeMessageWriter(const std::filesystem::path& schemaFolder);

  bool Knows(std::string_view table) const { return _Tables.contains(std::string(table)); }
  // Where each record of a whole message of the table stands, such as "ReBuyList[0].ReBuyItem".
  std::vector<std::string> Records(std::string_view table) const;
  // `without` is an index into Records, or -1 for the whole message.
  std::vector<uint8_t> Write(std::string_view table, int64_t number, int without = -1) const;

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
