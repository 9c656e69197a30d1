#include "engine/device/preferences.h"

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/json.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

// The file holds one entry a line, so that what a cut or a bad sector leaves of it can still be read line by line.
Json RecoverEntries(std::string_view text) {
  Json values = Json::object();
  for (const std::string& whole : Split(text, '\n')) {
    std::string_view line = TrimView(whole);
    if (line.ends_with(',')) line.remove_suffix(1);
    const std::optional<Json> entry = ParseJson(fmt::format("{{{}}}", line));
    if (entry && entry->is_object() && entry->size() == 1) values.update(*entry);
  }
  return values;
}

class PreferencesFile : public Lifetime {
 public:
  PreferencesFile() {
    Load();
    Engine::Current().On(Phase::EndOfFrame).Subscribe(this, [this] { Save(); });
    Engine::Current().Paused.Subscribe(this, [this] { Save(); });
  }
  ~PreferencesFile() { Save(); }

  // Null when the key is absent.
  Json Get(const std::string& key) const { return _Values.value(key, Json()); }
  bool Has(const std::string& key) const { return _Values.contains(key); }
  bool WasDamaged() const { return _FoundDamaged; }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _Values.items()) keys.push_back(key);
    return keys;
  }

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

  bool Keep(const std::string& key) {
    if (OnDisk(key)) return true;
    _Changed = true;
    return Save() && OnDisk(key);
  }

  bool Save() {
    if (!_Changed) return true;
    // A damaged file that could not be moved aside yet may be now: what was kept from it, and the changes since, are
    // then written beside it.
    if (_Damaged) _Damaged = !MoveAside();
    if (!_Damaged) _Changed = !WriteFileAtomically(_Path, WriteJson(_Values, 2));
    // Said once until a write gets through, as every frame's save tries again.
    if (_Changed && !std::exchange(_Failing, true)) {
      LogError("Cannot write {}; the changes stay in memory until it can be", _Path.string());
    }
    if (!_Changed) _Failing = false;
    return !_Changed;
  }

 private:
  // A file that does not read whole is never written over: it is kept beside the new one, for whoever can do better.
  void Load() {
    std::error_code error;
    if (!std::filesystem::exists(_Path, error)) return;
    const std::optional<std::string> text = ReadFile(_Path);
    if (std::optional<Json> stored = ParseJson(text.value_or("")); stored && stored->is_object()) {
      _Values = std::move(*stored);
      return;
    }
    _Values = RecoverEntries(text.value_or(""));
    _FoundDamaged = true;
    _Changed = true;
    _Damaged = !MoveAside();
    // Said here for every later save that fails to move it, until one does.
    _Failing = _Damaged;
    if (_Damaged) {
      LogError("{}: damaged, and cannot be moved aside; changes stay in memory", _Path.string());
    } else {
      LogError("{}: damaged; kept as {}, and {} entries recovered", _Path.string(), Aside().filename().string(),
               _Values.size());
    }
  }

  // As the file has it, not as memory does.
  bool OnDisk(const std::string& key) const {
    const std::optional<Json> stored = ParseJson(ReadFile(_Path).value_or(""));
    return stored && stored->is_object() && stored->contains(key) == Has(key) && stored->value(key, Json()) == Get(key);
  }

  std::filesystem::path Aside() const { return _Path.string() + ".damaged"; }
  bool MoveAside() const {
    std::error_code error;
    std::filesystem::rename(_Path, Aside(), error);
    return !error;
  }

  std::filesystem::path _Path = Device::DataFolder() / "preferences.json";
  Json _Values = Json::object();
  bool _Changed = false;
  bool _Damaged = false;  // and still in place
  bool _Failing = false;  // the last write failed
  bool _FoundDamaged = false;
};

PreferencesFile& File() { return EngineLocal<PreferencesFile>(); }

}  // namespace

bool Preferences::HasKey(const std::string& key) { return File().Has(key); }

bool Preferences::WasDamaged() { return File().WasDamaged(); }

std::vector<std::string> Preferences::Keys() { return File().Keys(); }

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
bool Preferences::Save() { return File().Save(); }
bool Preferences::Keep(const std::string& key) { return File().Keep(key); }

}  // namespace farland
