/*
 * Holds one translator and one change signal as engine-local state, so installing a translator
 * also tells the listeners to look their keys up again.
 */
#include "engine/canvas/text_keys.h"

#include "engine/scene/engine.h"

namespace farland {
namespace {

struct Translation {
  TextKeys::Translator Translate;
  Subject<> Changed;
};

}  // namespace

void TextKeys::Install(Translator translator) {
  EngineLocal<Translation>().Translate = std::move(translator);
  Refresh();
}

void TextKeys::Refresh() { EngineLocal<Translation>().Changed.Emit(); }

std::optional<std::string> TextKeys::Find(const std::string& key) {
  const Translator& translate = EngineLocal<Translation>().Translate;
  // With no translator installed every key is unknown, and Translate gives the key back.
  return translate ? translate(key) : std::nullopt;
}

const Subject<>& TextKeys::Changed() { return EngineLocal<Translation>().Changed; }

}  // namespace farland
