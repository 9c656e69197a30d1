#pragma once

#include <flatbuffers/flatbuffers.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "support/checked_ptr.h"
#include "support/enum_names.h"

// The types of the fields of the generated messages.

namespace FarlandProtocol {}

namespace farland {

using namespace FarlandProtocol;

// A vector inside a received message; an absent one is empty. Yields numbers, strings or `const Record&`.
template <class Stored>
class ListView {
 public:
  class Iterator;

  ListView(const flatbuffers::Vector<Stored>* vector = nullptr) : _Vector(vector) {}

  int size() const { return _Vector ? static_cast<int>(_Vector->size()) : 0; }
  bool empty() const { return size() == 0; }
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

  decltype(auto) operator[](int index) const {
    if (index < 0 || index >= size()) throw std::out_of_range("Index beyond a message's list");
    if constexpr (std::is_arithmetic_v<Stored>) {
      // The verifier checks only the alignment of a vector's length, which is not enough for 64-bit elements.
      Stored value;
      std::memcpy(&value, _Vector->Data() + index * sizeof(Stored), sizeof(Stored));
      return Stored{flatbuffers::EndianScalar(value)};
    } else if constexpr (std::is_same_v<Stored, flatbuffers::Offset<flatbuffers::String>>) {
      return _Vector->Get(index)->str();
    } else {
      return *_Vector->Get(index);
    }
  }

 private:
  const flatbuffers::Vector<Stored>* _Vector;
};

template <class Stored>
class ListView<Stored>::Iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using reference = decltype(std::declval<ListView>()[0]);
  using value_type = std::remove_cvref_t<reference>;
  using pointer = void;

  Iterator() = default;
  Iterator(ListView list, int index) : _List(list), _Index(index) {}

  reference operator*() const { return _List[_Index]; }
  Iterator& operator++() {
    ++_Index;
    return *this;
  }
  Iterator operator++(int) { return {_List, _Index++}; }
  bool operator==(const Iterator& other) const { return _Index == other._Index; }

 private:
  ListView _List;
  int _Index = 0;
};

// A record inside an owning message: a value that may be absent. Reaching into an absent one throws AbsentError.
template <class T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(T value) : _Value(std::make_unique<T>(std::move(value))) {}
  explicit Boxed(T* owned) : _Value(owned) {}
  Boxed(const Boxed& other) : _Value(other ? std::make_unique<T>(*other) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(Boxed other) noexcept {
    _Value = std::move(other._Value);
    return *this;
  }

  T* get() const { return _Value.get(); }
  T& operator*() const { return *Checked<T>(get()); }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return _Value != nullptr; }

 private:
  std::unique_ptr<T> _Value;
};

// Copies a message or record out of its packet, to keep it beyond the handler.
template <class View>
typename View::NativeTableType Unpack(const View& view) {
  typename View::NativeTableType value;
  view.UnPackTo(&value);
  return value;
}

// The other way: a view of an owning value, for code that reads views. `*packed` lives as long as `packed`.
template <class View>
class Packed {
 public:
  explicit Packed(const typename View::NativeTableType& value) {
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(View::Pack(builder, &value));
    _Bytes.assign(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
  }

  const View* operator->() const { return flatbuffers::GetRoot<View>(_Bytes.data()); }
  const View& operator*() const { return *operator->(); }
  const std::vector<uint8_t>& Bytes() const { return _Bytes; }

 private:
  std::vector<uint8_t> _Bytes;
};

template <class Value>
Packed(const Value&) -> Packed<typename Value::TableType>;

}  // namespace farland
