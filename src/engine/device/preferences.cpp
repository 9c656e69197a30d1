#include "engine/device/preferences.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/json.h"
#include "support/log.h"

namespace farland {
namespace {

class PreferencesFile : public Lifetime {
 public:
  PreferencesFile() {
    if (const std::optional<std::string> text = ReadFile(_Path)) {
      if (std::optional<Json> stored = ParseJson(*text); stored && stored->is_object()) {
        _Values = std::move(*stored);
      } else {
        LogError("{}: malformed; starting without preferences", _Path.string());
      }
    }
    Engine::Current().On(Phase::EndOfFrame).Subscribe(this, [this] { Save(); });
    Engine::Current().Paused.Subscribe(this, [this] { Save(); });
  }
  ~PreferencesFile() { Save(); }

  // Null when the key is absent.
  Json Get(const std::string& key) const { return _Values.value(key, Json()); }
  bool Has(const std::string& key) const { return _Values.contains(key); }

  void Set(const std::string& key, Json value) {
    Json& stored = _Values[key];
    _Changed |= stored != value || stored.is_number_float() != value.is_number_float();
    stored = std::move(value);
  }
  void Erase(const std::string& key) { _Changed |= _Values.erase(key) > 0; }
  void Clear() {
    _Changed |= !_Values.empty();
    _Values.clear();
  }

  void Save() {
    if (!std::exchange(_Changed, false)) return;
    if (!WriteFileAtomically(_Path, WriteJson(_Values, 2))) LogError("Cannot write {}", _Path.string());
  }

 private:
  std::filesystem::path _Path = Device::DataFolder() / "preferences.json";
  Json _Values = Json::object();
  bool _Changed = false;
};

PreferencesFile& File() { return EngineLocal<PreferencesFile>(); }

}  // namespace

bool Preferences::HasKey(const std::string& key) { return File().Has(key); }

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) {
  const Json value = File().Get(key);
  return value.is_number_integer() ? value.get<int32_t>() : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  const Json value = File().Get(key);
  return value.is_number_float() ? value.get<float>() : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  const Json value = File().Get(key);
  return value.is_string() ? value.get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int32_t value) { File().Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { File().Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { File().Set(key, value); }
void Preferences::DeleteKey(const std::string& key) { File().Erase(key); }
void Preferences::DeleteAll() { File().Clear(); }
void Preferences::Save() { File().Save(); }

}  // namespace farland
