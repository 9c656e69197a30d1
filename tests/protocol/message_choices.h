#pragma once

#include <flatbuffers/reflection.h>

#include <cstdint>
#include <string>
#include <vector>

namespace farland {

// Where a field stands in the message being written, for the choices that name what they leave out.
struct FieldPlace {
  const FieldPlace* parent;  // the record or list entry that holds this one, or null at the top
  const reflection::Field* field;
  bool record;  // a field that holds a record, which the writer goes into if given
  int entry;    // the field's place in its parent's list, or -1 for a field of a record

  // Such as "ReBuyList[0].ReBuyItem".
  std::string Path() const;
};

// What a message writer asks as it writes, in the order that it writes: whether each field is given, and what each
// text, list and number holds. `place` is the field asked about, or for an entry of a list, the list at that entry.
class MessageChoices {
 public:
  virtual ~MessageChoices() = default;
  virtual bool Gives(const FieldPlace& place) = 0;
  virtual std::string Text(const FieldPlace& place) = 0;
  virtual size_t Length(const FieldPlace& place) = 0;
  // The bits of a number, of which the writer keeps as many bytes as the type is wide; `enumeration` is null for a
  // plain number.
  virtual int64_t Number(const FieldPlace& place, reflection::BaseType type, const reflection::Enum* enumeration) = 0;
};

// Every field given: each number `number`, each text "x", each list one entry, each record whole down to a few levels.
// One record may be left out, by its place in the order that the writer meets them, so that a test can drop the
// records of a message one by one.
class WholeMessage : public MessageChoices {
 public:
  // `without` is an index into Records, or -1 for the whole message.
  explicit WholeMessage(int64_t number, int without = -1) : _Number(number), _Without(without) {}

  // Where each record of the message stands, once it is written.
  const std::vector<std::string>& Records() const { return _Records; }

  bool Gives(const FieldPlace& place) override;
  std::string Text(const FieldPlace&) override { return "x"; }
  size_t Length(const FieldPlace&) override { return 1; }
  int64_t Number(const FieldPlace& place, reflection::BaseType type, const reflection::Enum* enumeration) override;

 private:
  const int64_t _Number;
  const int _Without;
  std::vector<std::string> _Records;
};

}  // namespace farland
