#include "platform/native/vessa_json_wrapper.h"

#include <stdexcept>

#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string Quoted(std::string_view text) { return WriteJson(Json(text)); }

std::string QuotedDate(DateTime time) { return Quoted(time.Format("yyyy-MM-dd'T'HH:mm:ss.fff'Z'")); }

}  // namespace

void VessaJsonWrapper::Add(std::string_view szKey, std::string_view szValue, bool bIsStringType) {
  mElements.push_back((PrettyPrint ? "\t" : "") + Quoted(szKey) + " : " +
                      (bIsStringType ? Quoted(szValue) : std::string(szValue)));
}

void VessaJsonWrapper::Add(std::string_view szKey, DateTime kTime) {
  mElements.push_back(Quoted(szKey) + " : {$date:" + QuotedDate(kTime) + "}");
}

std::string VessaJsonWrapper::ToString() const {
  const std::string lineBreak = PrettyPrint ? "\n" : "";
  return "{" + lineBreak + Join(mElements, "," + lineBreak) + (mElements.empty() ? "" : lineBreak) + "}";
}

void VessaJsonWrapperB::Add(std::string_view szKey, std::string_view szValue) {
  if (mState == State::Closed) throw std::logic_error("the record is already closed");
  mBuilder += (mState == State::Empty ? "{" : ",") + Quoted(szKey) + ":" + Quoted(szValue);
  mState = State::Open;
}

void VessaJsonWrapperB::Add(std::string_view szKey, DateTime kTime) {
  Add(szKey, "ISODate(" + QuotedDate(kTime) + ")");
}

std::string VessaJsonWrapperB::ToString() {
  if (mState == State::Empty) throw std::logic_error("the record is empty");
  mState = State::Closed;
  return mBuilder + "}";
}

}  // namespace farland
