/*
 * Sends one text to the configured translation service over HTTP and reports the outcome through a
 * callback. Execute builds the request from the translator's two languages, and ReadTranslation
 * joins the translated pieces of the reply. A failed request or a reply of another shape yields no
 * translation, and the caller then gets the original text with false.
 */
#include "foundation/vessa_translator.h"

#include "engine/http/http.h"
#include "foundation/settings.h"
#include "support/strings.h"

namespace farland {
namespace {

// The answer's first element lists the segments, each of which begins with its piece of the translation.
std::optional<std::string> ReadTranslation(const HttpResponse& answer) {
  const auto isList = [](const Json& json) { return json.is_array() && !json.empty(); };
  const std::optional<Json> body = answer.Ok() ? ParseJson(answer.Body) : std::nullopt;
  if (!body || !isList(*body) || !body->front().is_array()) return std::nullopt;
  std::string translation;
  for (const Json& segment : body->front()) {
    if (!isList(segment)) return std::nullopt;
    translation += JsonAs<std::string>(segment.front());
  }
  return translation;
}

}  // namespace

void VessaTranslator::Execute(Owner owner, std::string text, Callback callback) {
  mOriginText = text;
  const std::string service = Settings::Get<std::string>("lookups.translation");
  if (service.empty()) return callback(false, text);

  // Only a target of exactly four characters is cut: "koKR" becomes "ko", while "ko" or "zh-TW"
  // goes out unchanged.
  const std::string target = mTargetLanguage.size() == 4 ? mTargetLanguage.substr(0, 2) : mTargetLanguage;
  HttpRequest request{
      .Url = service + "/translate_a/single" + "?client=gtx&sl=" + PercentEncode(mSourceLanguage) +
             "&tl=" + PercentEncode(target) + "&dt=t&q=" + PercentEncode(text),
      .Headers = {{"Accept", "application/json"}, {"Accept-Charset", "utf-8"}, {"User-Agent", "Mozilla/5.0"}},
  };
  // Captures copies and nothing of `this`, because Translate calls Execute on a temporary
  // translator.
  Http::Send(std::move(owner), std::move(request), [text, callback](const HttpResponse& answer) {
    const std::optional<std::string> translation = ReadTranslation(answer);
    callback(translation.has_value(), translation.value_or(text));
  });
}

}  // namespace farland
