/*
 * Builds the refusal of a request, and gives handlers the caller's account and character or throws
 * a Refusal when there is none.
 */
#include "sandbox/game/call.h"

#include "protocol/catalogue.h"

namespace farland::sandbox {

void Call::Refuse(ErrorCode code) const {
  // The one request that borrows another's answers.
  const PacketKind* refusal = RefusalOf(id == PacketID::CTS_NPC_BUY_ITEM_REQ ? PacketID::CTS_BUY_ITEM_REQ : id);
  if (!refusal) return;
  flatbuffers::FlatBufferBuilder builder;
  if (refusal->writeCode) {
    refusal->writeCode(builder, code);
  } else {
    // A kind without a code still needs a readable body, so it gets a table with no fields.
    builder.Finish(flatbuffers::Offset<void>(builder.EndTable(builder.StartTable())));
  }
  session->SendBody(refusal->id, tag, {builder.GetBufferPointer(), builder.GetSize()});
}

Account& Call::Caller() const {
  Require(session->account, ErrorCode::State_Error);
  return *session->account;
}

Character& Call::Player() const {
  Require(Caller().playing, ErrorCode::State_Error);
  return *Caller().playing;
}

}  // namespace farland::sandbox
