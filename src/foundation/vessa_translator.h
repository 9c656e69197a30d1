#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"

namespace farland {

// Machine translation by the outside service that the setting "lookups.translation" names.
class VessaTranslator {
 public:
  // Gets (true, the translation) or (false, the text as it was); the latter at once while no service is set.
  using Callback = std::function<void(bool, const std::string&)>;

  // The target may be a locale such as "koKR".
  explicit VessaTranslator(std::string srcLang = "auto", std::string tgtLang = "ko")
      : mSourceLanguage(std::move(srcLang)), mTargetLanguage(std::move(tgtLang)) {}

  static void Translate(Owner owner, std::string sourceLanguage, std::string targetLanguage, std::string text,
                        Callback callback) {
    VessaTranslator(std::move(sourceLanguage), std::move(targetLanguage))
        .Execute(std::move(owner), std::move(text), std::move(callback));
  }

  // The request outlives the translator and ends with `owner`.
  void Execute(Owner owner, std::string text, Callback callback);
  const std::string& originText() const { return mOriginText; }

 private:
  std::string mSourceLanguage;
  std::string mTargetLanguage;
  std::string mOriginText;
};

}  // namespace farland
