#include "foundation/settings.h"

#include <array>
#include <stdexcept>

#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/strings.h"

namespace farland {
namespace {

Json ParseObject(std::string_view text, std::string_view path) {
  std::optional<Json> json = ParseJson(text);
  if (!json || !json->is_object()) throw std::runtime_error(fmt::format("{} holds no JSON object", path));
  return std::move(*json);
}

struct SectionFile {
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<SectionFile> Decode(std::string bytes, const std::string& path) {
    return std::make_shared<SectionFile>(SectionFile{ParseObject(bytes, path)});
  }

  Json members;
};

struct OverlayStore {
  Json sections = Json::object();
};

}  // namespace

void Settings::Initialize() {
  if (const std::optional<std::string> file = Device::SwitchValue("--settings")) {
    const std::optional<std::string> text = ReadFile(*file);
    if (!text) throw std::runtime_error("cannot read the settings file " + *file);
    Overlay(ParseObject(*text, *file));
  }
  Validate();
  DeviceFacts& facts = Device::Facts();
  facts.Platform = Get("device.platform", facts.Platform);
  facts.AppVersion = Get("device.appVersion", facts.AppVersion);
}

Json Settings::Value(std::string_view path) {
  const std::vector<std::string> names = Split(path, '.');
  const auto file = Resources::Load<SectionFile>("settings/" + names.front());
  Json value = file ? file->members : Json();
  const Json& overlay = JsonMember(EngineLocal<OverlayStore>().sections, names.front());
  if (!overlay.is_null()) value.merge_patch(overlay);
  for (size_t i = 1; i < names.size(); ++i) value = Json(JsonMember(value, names[i]));
  return value;
}

void Settings::Overlay(const Json& sections) { EngineLocal<OverlayStore>().sections.update(sections, true); }

void Settings::Set(std::string_view path, Json value) {
  Json sections;
  Json* member = &sections;
  for (const std::string& name : Split(path, '.')) member = &(*member)[name];
  *member = std::move(value);
  Overlay(sections);
}

}  // namespace farland
