#pragma once

#include <flatbuffers/reflection.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FuzzedDataProvider;

namespace farland {

class MessageChoices;

// Writes a sound message of any table of the message schemas, so that what it makes passes the verifier and reaches
// the handlers: from a fuzzer's bytes, each field present or absent, numbers of any value, enumerations mostly of their
// declared values, texts of any bytes, lists of a few entries; or from a test's own choices.
class MessageWriter {
 public:
  // Reads every binary schema in the folder.
  explicit MessageWriter(const std::filesystem::path& schemaFolder);

  bool Knows(std::string_view table) const { return _Tables.contains(std::string(table)); }
  // `table` is named without its namespace.
  std::vector<uint8_t> Write(std::string_view table, FuzzedDataProvider& input) const;
  std::vector<uint8_t> Write(std::string_view table, MessageChoices& choices) const;

  // Numbers that mean something to the receiver, such as its own unit's id; an integer field often takes one.
  std::vector<int64_t> Favourites;
  // The ids that the content's tables give their rows, items and stages; when there are some, an integer field as
  // often takes one of them.
  std::vector<int64_t> TableIds;
  // A field of one of these names takes one of its values, and nothing else: an address that the client would
  // connect to, held to the ones that a target serves.
  std::map<std::string, std::vector<std::string>, std::less<>> FixedTexts;
  std::map<std::string, std::vector<int64_t>, std::less<>> FixedNumbers;

  struct Table {
    const reflection::Schema* schema;
    const reflection::Object* object;
  };
  // Null for a table that no schema declares.
  const Table* Find(std::string_view table) const;
  // Whether every field of the body, at any depth, that FixedTexts or FixedNumbers names holds one of its values.
  // `body` has passed the verifier.
  bool KeepsFixed(std::string_view table, std::span<const uint8_t> body) const;

 private:
  class Writing;

  std::vector<std::string> _Files;  // what the schemas point into
  std::map<std::string, Table, std::less<>> _Tables;
};

}  // namespace farland
