/*
 * Writes a localized string, with suffix and parameters, into the Text on the same object.
 * Creation and each language change mark the text as due, and StartUpdateText writes it at once or
 * waits for the locale table. UILocalizeAddText first makes sure there is a Text to write to.
 */
#include "ui/framework/ui_localize_text.h"

#include "data/tables/locale_text.h"
#include "data/tables/localization.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(
    UILocalizeText,
    "a building block that a scene or a template may carry; the layouts' texts follow the language by their @ keys");
FARLAND_KEPT_COMPONENT(
    UILocalizeAddText,
    "a building block that a scene or a template may carry; the layouts' texts follow the language by their @ keys");

void UILocalizeText::Configure(LayoutReader& reader) {
  reader.Read("key", _key);
  reader.Read("parameters", _parameters);
  reader.Read("suffix", _addString);
}

void UILocalizeText::OnCreate() {
  Localization::Changed().Subscribe(this, [this] { OnLocalized(); });
  OnLocalized();
}

void UILocalizeText::ChangeKey(std::string key, std::vector<std::string> param) {
  _key = std::move(key);
  _parameters = std::move(param);
  UpdateText();
}

void UILocalizeText::UpdateText() {
  // The suffix joins before the parameters are filled in, so placeholders in it are filled too.
  if (const auto label = Object().Get<Text>()) label->SetText(ToParamText(ToLocales(_key, false) + _addString));
  m_needToUpdate = false;
}

std::string UILocalizeText::ToParamText(const std::string& value) const {
  // Without parameters the string skips formatting, so any braces in it stay as they are.
  if (_parameters.empty()) return value;
  return FormatTextWith(value, std::vector<TextArgument>(_parameters.begin(), _parameters.end()));
}

bool UILocalizeText::IsLoadedString() { return TableManager::isLoadedLocale(); }

void UILocalizeText::OnLocalized() {
  // An empty key marks nothing as due and leaves the label's text alone.
  m_needToUpdate = HasKey();
  StartUpdateText();
}

void UILocalizeText::StartUpdateText() {
  if (!m_needToUpdate) return;
  if (IsLoadedString()) return UpdateText();
  // On an inactive object no wait starts; the mark stays set, and OnEnable tries again.
  if (ActiveInHierarchy()) RestartRoutine(_Waiting, UpdateOnceLoaded());
}

Routine UILocalizeText::UpdateOnceLoaded() {
  co_await Until(IsLoadedString);
  UpdateText();
}

void UILocalizeAddText::Configure(LayoutReader& reader) {
  UILocalizeText::Configure(reader);
  reader.Read("activeFontSize", _activeFontSize);
  reader.Read("activeColor", _activeColor);
}

void UILocalizeAddText::OnCreate() {
  // The Text must exist before the base OnCreate, which may write to it immediately.
  if (HasKey() && !Object().Get<Text>()) {
    Text& label = Object().Add<Text>();
    label.SetFontSize(static_cast<float>(_activeFontSize));
    label.SetAlign(TextAlign::Center);
    label.SetColor(_activeColor);
    label.SetFit(true);
  }
  UILocalizeText::OnCreate();
}

}  // namespace farland
