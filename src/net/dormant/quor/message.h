#pragma once

#include <array>
#include <tuple>
#include <utility>

#include "net/dormant/console.h"
#include "net/dormant/quor/protocol.h"
#include "support/strings.h"
#include "support/utf16.h"

// A message declares its fields once; its encoding, copying and comparison all come from that.
#define QUOR_MESSAGE(id, repository, index, ...)                \
  static constexpr std::string_view kId = id;                   \
  static constexpr std::string_view kRepository = repository;   \
  static constexpr int32_t kIndex = index;                      \
  static constexpr std::string_view kFieldNames = #__VA_ARGS__; \
  auto Fields() { return std::tie(__VA_ARGS__); }               \
  auto Fields() const { return std::tie(__VA_ARGS__); }

namespace farland::Quor {

template <class T>
concept Record = requires(T record) { record.Fields(); };

template <class T>
concept List = std::same_as<T, std::vector<typename T::value_type>>;

// Enumerations and characters take one byte, texts a byte count and UTF-16, lists a count and their elements, and
// records their fields.
template <class T>
void Write(Packet& packet, const T& value) {
  if constexpr (std::is_enum_v<T> || std::same_as<T, char16_t> || std::same_as<T, bool>) {
    Write(packet, static_cast<uint8_t>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    packet.writeData(ToLittleEndian(value));
  } else if constexpr (std::same_as<T, std::string>) {
    const std::u16string units = ToUtf16(value);
    Write(packet, static_cast<int32_t>(units.size() * 2));
    packet.writeData({reinterpret_cast<const char*>(units.data()), units.size() * 2});
  } else if constexpr (Record<T>) {
    std::apply([&](const auto&... fields) { (Write(packet, fields), ...); }, value.Fields());
  } else {
    if constexpr (List<T>) Write(packet, static_cast<int32_t>(value.size()));
    for (const auto& element : value) Write(packet, element);
  }
}

template <class T>
T ReadValue(Packet& packet) {
  return FromLittleEndian<T>(packet.readData(sizeof(T)));
}

template <class T>
void Read(Packet& packet, T& value) {
  if constexpr (std::is_enum_v<T> || std::same_as<T, char16_t> || std::same_as<T, bool>) {
    value = static_cast<T>(ReadValue<uint8_t>(packet));
  } else if constexpr (std::is_arithmetic_v<T>) {
    value = ReadValue<T>(packet);
  } else if constexpr (std::same_as<T, std::string>) {
    const std::string_view bytes = packet.readData(ReadValue<int32_t>(packet));
    std::u16string units(bytes.size() / 2, 0);
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    value = FromUtf16(units);
  } else if constexpr (Record<T>) {
    std::apply([&](auto&... fields) { (Read(packet, fields), ...); }, value.Fields());
  } else if constexpr (List<T>) {
    // It grows as elements really arrive, whatever the count claims.
    value.clear();
    for (auto count = ReadValue<int32_t>(packet); count > 0; --count) Read(packet, value.emplace_back());
  } else {
    for (auto& element : value) Read(packet, element);
  }
}

// The base of the message M, which holds its fields and a QUOR_MESSAGE line.
template <class M>
class Message : public Protocol {
 public:
  static std::shared_ptr<M> CreateInstance() { return std::make_shared<M>(); }
  static ProtocolFactory Factory() {
    return {M::kIndex, M::kRepository, ProtocolBroker::PJWHash(M::kRepository),
            []() -> ProtocolPtr { return CreateInstance(); }};
  }

  // Neither touches the tag.
  void CopyFrom(const M& arg) { Self().Fields() = arg.Fields(); }
  bool Compare(const M& arg) const { return Self().Fields() == arg.Fields(); }
  friend bool operator==(const M& left, const M& right) { return left.Compare(right); }

  std::string_view repository_id() const override { return M::kId; }
  ProtocolFactory factoryObject() const override { return Factory(); }
  void Init() override { CopyFrom(M{}); }
  void ReadPacket(Packet& packet) override { Read(packet, Self()); }
  void WritePacket(Packet& packet) const override {
    WriteHeader(packet);
    Write(packet, Self());
  }
  void VisitFields(const FieldVisitor& visitor) override {
    const std::vector<std::string> names = Split(M::kFieldNames, ", ");
    auto name = names.begin();
    std::apply([&](auto&... fields) { (visitor(*name++, &fields), ...); }, Self().Fields());
  }

 private:
  M& Self() { return static_cast<M&>(*this); }
  const M& Self() const { return static_cast<const M&>(*this); }
};

inline void ReportNoParser(const Protocol& protocol) {
  ConsoleLine("no parser " + std::string(protocol.repository_id()));
}

template <class M, class T>
struct Handler {
  virtual ~Handler() = default;
  virtual void Parse(M& protocol, T /*arg*/) { ReportNoParser(protocol); }
};

// The messages of one repository, in the order of their indexes.
template <class... Messages>
struct Repository {
  // Before the first of them is received.
  static void Init() { (ProtocolBroker::registProtocolFactory(Messages::Factory()), ...); }

  // Derive from it and override Parse for the messages of interest. `arg` is passed through.
  template <class T>
  class Parser : public Handler<Messages, T>... {
   public:
    using Handler<Messages, T>::Parse...;

    // False for a message of another repository.
    bool ProtocolParse(Protocol& protocol, T arg) {
      const bool known = (Offer<Messages>(protocol, arg) || ...);
      if (!known) ReportNoParser(protocol);
      return known;
    }

   private:
    template <class M>
    bool Offer(Protocol& protocol, T& arg) {
      M* message = dynamic_cast<M*>(&protocol);
      if (message) static_cast<Handler<M, T>&>(*this).Parse(*message, arg);
      return message != nullptr;
    }
  };
};

}  // namespace farland::Quor
