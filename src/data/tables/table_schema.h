#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/tables/quoted_names.h"
#include "data/tables/row_list.h"
#include "data/tables/table_abstract.h"
#include "support/enum_names.h"

// Describes rows and roots from their plain declarations, so that one reader serves them all. For this folder only.

namespace farland::TBL {

enum class ValueKind { Bool, UInt8, Int16, Int32, UInt32, UInt64, Float, Text, Enum };

struct FieldSchema {
  std::string_view name;
  size_t offset = 0;
  ValueKind kind = ValueKind::Bool;  // Of the elements, for a list.
  const EnumTable* members = nullptr;
  void* (*append)(void* list) = nullptr;  // Set for a list: adds a zero element and returns it.
};

struct RecordSchema {
  std::vector<FieldSchema> fields;
  std::unordered_map<std::string_view, size_t> positions;
  QuotedNames quoted;  // the fields' names, in their order
};

struct ListSchema {
  std::string_view name;
  size_t offset = 0;  // Of its RowStore, from the root's TableAbstract.
  RecordSchema row;
  int keyField = -1;
  size_t rowSize = 0;
  // Makes a row in room of rowSize bytes, which it does not own.
  RowStore::OwnedRow (*createRow)(void* room) = nullptr;
};

struct GroupSchema {
  std::string_view fileName;
  std::vector<ListSchema> lists;
  std::unique_ptr<TableAbstract> (*createRoot)() = nullptr;
};

// In the order of TableFileNames().
const std::vector<GroupSchema>& GroupSchemas();
const RecordSchema& VarsSchema();

// Clang's __builtin_dump_struct calls a printf-like function once for each field, with the field's name and either
// the field itself or, for a class type, its address. It descends into aggregates, which is why the
// lists declare a constructor.
template <class Visitor>
struct FieldVisitor {
  Visitor& visit;

  void operator()(const auto&...) const {}

  template <class Value>
  void operator()(const char* /*format*/, const char* /*indent*/, const char* /*type*/, const char* name,
                  const Value& value) const {
    if constexpr (std::is_pointer_v<Value>) {
      visit(name, *value);
    } else {
      visit(name, value);
    }
  }
};

template <class Record, class Visitor>
void ForEachField(Record& record, Visitor visit) {
  const FieldVisitor<Visitor> visitor{visit};
  __builtin_dump_struct(&record, visitor);
}

inline size_t OffsetWithin(const void* record, const void* field) {
  return static_cast<const std::byte*>(field) - static_cast<const std::byte*>(record);
}

template <class T>
void DescribeValue(FieldSchema& field, const T*) {
  if constexpr (std::is_enum_v<T>) {
    static_assert(std::is_same_v<std::underlying_type_t<T>, int32_t>);
    field.kind = ValueKind::Enum;
    field.members = &EnumTableOf<T>();
  } else {
    // In the order of ValueKind.
    constexpr bool kIs[] = {std::is_same_v<T, bool>,    std::is_same_v<T, uint8_t>,    std::is_same_v<T, int16_t>,
                            std::is_same_v<T, int32_t>, std::is_same_v<T, uint32_t>,   std::is_same_v<T, uint64_t>,
                            std::is_same_v<T, float>,   std::is_same_v<T, std::string>};
    constexpr auto kPosition = std::ranges::find(kIs, true) - std::begin(kIs);
    static_assert(kPosition < std::ssize(kIs), "A table field cannot have this type");
    field.kind = static_cast<ValueKind>(kPosition);
  }
}

template <class T>
void DescribeValue(FieldSchema& field, const std::vector<T>*) {
  DescribeValue(field, static_cast<const T*>(nullptr));
  field.append = [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); };
}

// A visitor type shared by all records keeps the number of template instances down.
struct FieldCollector {
  const void* record;
  RecordSchema& schema;

  template <class T>
  void operator()(std::string_view name, const T& value) const {
    FieldSchema field{.name = name, .offset = OffsetWithin(record, &value)};
    DescribeValue(field, &value);
    schema.positions.emplace(name, schema.fields.size());
    schema.fields.push_back(field);
    schema.quoted.Add(name);
  }
};

// Clang 16 silently loses fields beyond about 250, so a larger record is made of `Bases` and described base by base.
template <class Record, class... Bases>
RecordSchema DescribeRecord() {
  RecordSchema schema;
  Record record;
  if constexpr (sizeof...(Bases) == 0) ForEachField(record, FieldCollector{&record, schema});
  (ForEachField(static_cast<Bases&>(record), FieldCollector{&record, schema}), ...);
  return schema;
}

template <class List>
ListSchema DescribeList(std::string_view name, size_t offset) {
  using Row = typename List::Row;
  ListSchema list{.name = name, .offset = offset, .row = DescribeRecord<Row>()};
  static_assert(alignof(Row) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  list.rowSize = sizeof(Row);
  list.createRow = [](void* room) {
    return RowStore::OwnedRow(new (room) Row, [](void* row) { static_cast<Row*>(row)->~Row(); });
  };
  if constexpr (requires { List::kKeyField; }) {
    const Row row;
    const size_t keyOffset = OffsetWithin(&row, &(row.*List::kKeyField));
    do ++list.keyField;
    while (list.row.fields.at(list.keyField).offset != keyOffset);
  }
  return list;
}

template <class Root>
GroupSchema DescribeGroup() {
  GroupSchema group{.fileName = Root::kFileName};
  group.createRoot = []() -> std::unique_ptr<TableAbstract> { return std::unique_ptr<TableAbstract>(new Root); };
  Root root;
  ForEachField(root, [&]<class List>(std::string_view name, const List& list) {
    const size_t offset = OffsetWithin(static_cast<const TableAbstract*>(&root), static_cast<const RowStore*>(&list));
    group.lists.push_back(DescribeList<List>(name, offset));
  });
  return group;
}

}  // namespace farland::TBL
