#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/compression.h"

namespace farland {

// A table file is missing or cannot be read.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace TBL {

// The base of every group's root: the object that holds all the lists of one table file.
class TableAbstract {
 public:
  // No table comes near this; a file that inflates past it is damaged or hostile.
  static constexpr size_t kMaxJsonSize = size_t{256} << 20;

  virtual ~TableAbstract() = default;

  // A table file is the Base64 text of a zlib stream of JSON. Decompress throws on a damaged one.
  static std::string Compress(std::string_view json);
  static std::string Decompress(std::string_view file);
  // The zlib stream within a table file. Throws TableError when the file is no Base64.
  static std::string Unwrap(std::string_view file);
  // The same JSON followed by kJsonPadding spare bytes, which lets the reader parse it where it lies.
  static HeapBytes Inflate(std::string_view file);
  // The same into `into`, whose block is kept when it is large enough.
  static void Inflate(std::string_view file, HeapBytes& into);
  // The same from the stream that Unwrap gives.
  static void InflateUnwrapped(std::string_view stream, HeapBytes& into);
  static constexpr size_t kJsonPadding = 64;
};

// The place of a group in TableFileNames(). Throws TableError for any other name.
size_t GroupSlot(std::string_view fileName);
// The root that the game currently holds in that place.
const TableAbstract& CurrentRoot(size_t slot);

template <class Root>
class TableRoot : public TableAbstract {
 public:
  // The group as loaded now, empty before its first load. It and its rows outlive any reload.
  static const Root& root() { return static_cast<const Root&>(CurrentRoot(Slot())); }

  static constexpr std::string_view GetFileName() { return Root::kFileName; }

  static size_t Slot() {
    static const size_t slot = GroupSlot(Root::kFileName);
    return slot;
  }
};

}  // namespace TBL
}  // namespace farland
