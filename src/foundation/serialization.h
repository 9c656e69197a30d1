#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/json.h"

// For any T that converts to and from Json. Malformed input and input of another shape throw.
namespace farland {

// One object to a file and back, as CBOR.
namespace FileReadWrite {

template <class T>
void WriteToBinaryFile(const std::filesystem::path& filePath, const T& objectToWrite) {
  std::string bytes;
  Json::to_cbor(Json(objectToWrite), bytes);
  if (!WriteFileAtomically(filePath, bytes)) throw std::runtime_error("cannot write " + filePath.string());
}

template <class T>
T ReadFromBinaryFile(const std::filesystem::path& filePath) {
  const std::optional<std::string> bytes = ReadFile(filePath);
  if (!bytes) throw std::runtime_error("cannot read " + filePath.string());
  return Json::from_cbor(*bytes).template get<T>();
}

}  // namespace FileReadWrite

// Arrays as the member "Items" of an object.
namespace JsonHelper {

template <class T>
std::vector<T> FromJson(std::string_view json) {
  const std::optional<Json> wrapper = ParseJson(json);
  if (!wrapper) throw std::runtime_error("malformed JSON");
  return wrapper->value("Items", std::vector<T>());
}

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
  return WriteJson({{"Items", array}}, prettyPrint ? 4 : -1);
}

// Makes a bare array readable by FromJson.
inline std::string FixJson(std::string_view value) { return "{\"Items\":" + std::string(value) + "}"; }

}  // namespace JsonHelper
}  // namespace farland
