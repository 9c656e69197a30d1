#pragma once

#include "net/dormant/quor/message.h"

// The base types that other repositories may use as fields.
namespace farland::Quor {

namespace IDL {

enum class eDirtyFlag : int32_t { eDIRTY_NONE, eDIRTY_CREATE, eDIRTY_UPDATE, eDIRTY_DELETE };

struct DirtyFlag : Message<DirtyFlag> {
  eDirtyFlag m_Flag{};
  QUOR_MESSAGE("IDL.DirtyFlag", "idlbase", 0, m_Flag)
};

// Carried as it is: no range check, no time zone.
struct SystemDateTime : Message<SystemDateTime> {
  int16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0, wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
  QUOR_MESSAGE("IDL.SystemDateTime", "idlbase", 1, wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond,
               wMilliseconds)
};

using ByteList = std::vector<uint8_t>;
using StringList = std::vector<std::string>;
using LongList = std::vector<int32_t>;
using LongLongList = std::vector<int64_t>;
using FloatList = std::vector<float>;
using DoubleList = std::vector<double>;
using SystemDateTimeList = std::vector<SystemDateTime>;

// A fixed block, sent without a count. It fits a frame only if it compresses well.
struct VarBinary {
  std::array<uint8_t, 65536> elementVector{};

  auto Fields() { return std::tie(elementVector); }
  auto Fields() const { return std::tie(elementVector); }
  void Init() { elementVector.fill(0); }
  // Despite its name, it exchanges the two blocks.
  void CopyFrom(VarBinary& arg) { elementVector.swap(arg.elementVector); }
  bool operator==(const VarBinary&) const = default;
};

}  // namespace IDL

using idlbase_Init = Repository<IDL::DirtyFlag, IDL::SystemDateTime>;
template <class T>
using idlbase_Parser = idlbase_Init::Parser<T>;

}  // namespace farland::Quor
