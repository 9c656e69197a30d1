// What the built-in resources and the bundles hold besides pictures, animators and layouts, read as the game reads it
// and put to use: a map's walk grid is the graph of the map, on which every cell finds its nearest walkable node and
// paths run between its corners; the language list offers its languages, which are registered and chosen in turn;
// a section of the settings is checked as the start checks them all, each setting then read as its readers read it;
// the file given to --settings is laid over them all as the start lays it, and every section read so; and the units'
// animation event times replace those held, which a unit then finds by its animation controller. Each is refused as
// the game refuses it (a grid or a section that throws, a list that is no JSON and is logged, event times that keep
// those held before) or used without fault.
//
// The input is one byte of choice, one of the section (for the settings), for the event times one that tells whether
// the file is the rest packed as the game packs it or the rest as it stands, and then the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "data/tables/groups/resource_table.h"
#include "data/tables/localization.h"
#include "data/tables/localize_manager.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"
#include "engine/navigation/navigation.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "foundation/string_compression.h"
#include "support/files.h"
#include "support/log.h"
#include "support/strings.h"
#include "tests/harness/paths.h"

namespace {

using namespace farland;
namespace fs = std::filesystem;

enum class Kind : uint8_t { WalkGrid, Languages, Settings, SettingsFile, AnimationTimes, kMaxValue = AnimationTimes };

constexpr std::string_view kLanguageFile = "Prefab/LocalizeManager.json";
constexpr std::string_view kAnimationFile = "unitanievent.bytes";
constexpr int kMostCells = 1 << 16;

// The built-in resources that the input changes, copied from the build's.
struct BuiltIn {
  TempFolder folder;
  TempFolder data;
  std::vector<std::string> sections;
  std::string animationTimes;  // as the build packs them
  std::vector<std::string> animationNames;

  BuiltIn() {
    const fs::path built = BuildFolder() / "content" / "builtin";
    fs::create_directories(folder / "Prefab");
    fs::copy(built / kLanguageFile, folder / kLanguageFile);
    fs::copy(built / "settings", folder / "settings");
    animationTimes = ReadFile(built / kAnimationFile).value();
    const Json records = ParseJson(StringCompressionHelper::Decompress(animationTimes)).value();
    for (const Json& record : records) animationNames.push_back(JsonGet<std::string>(record, "name"));
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "settings")) {
      sections.push_back(entry.path().stem());
    }
    std::ranges::sort(sections);
  }

  // Puts the file in place for one input, and the built one back afterwards.
  class Changed {
   public:
    Changed(const fs::path& path, std::string_view bytes) : _Path(path), _Kept(ReadFile(path).value_or("")) {
      if (!WriteFileAtomically(_Path, bytes)) std::abort();
    }
    ~Changed() {
      if (!WriteFileAtomically(_Path, _Kept)) std::abort();
    }

   private:
    fs::path _Path;
    std::string _Kept;
  };
};

BuiltIn* builtIn = nullptr;  // lives as long as the process

// Every walkable cell reaches its nearest walkable node, and a path between two cells steps from neighbour to
// neighbour over walkable nodes alone.
void WalkGrid(std::string_view text) {
  std::shared_ptr<GridGraph> graph;
  try {
    graph = std::make_shared<GridGraph>(GridGraph::Parse("map_fuzz", text));
  } catch (const std::invalid_argument&) {
    return;
  }
  if (graph->Width() * graph->Depth() > kMostCells) return;
  Navigation::SetGraph(graph);
  const glm::vec3 corner = graph->Corner();
  const glm::vec3 far = corner + glm::vec3(graph->Width(), 0, graph->Depth());
  for (const glm::vec3& point : {corner, far, (corner + far) / 2.f, corner - glm::vec3(5, 0, 5)}) {
    const GridNode* nearest = Navigation::Nearest(point, NodeConstraint::Walkable());
    if (nearest && !nearest->Walkable()) std::abort();
  }
  for (const auto& [start, end] : {std::pair{corner, far}, {far, corner}, {corner, (corner + far) / 2.f}}) {
    const Path path = Navigation::FindPathNow({.Start = start, .End = end});
    if (path.Nodes.size() != path.Points.size()) std::abort();
    for (size_t step = 0; step < path.Nodes.size(); ++step) {
      if (!path.Nodes[step]->Walkable()) std::abort();
      if (step == 0) continue;
      const int from = path.Nodes[step - 1]->Index(), to = path.Nodes[step]->Index();
      const int dx = to % graph->Width() - from % graph->Width(), dz = to / graph->Width() - from / graph->Width();
      if (std::abs(dx) > 1 || std::abs(dz) > 1 || (dx == 0 && dz == 0)) std::abort();
      if (path.Nodes[step]->Region() != path.Nodes[0]->Region()) std::abort();
    }
  }
  Navigation::SetGraph(nullptr);
}

// As the start, the options' language menu and a change of language read the list.
void Languages() {
  LocalizeManager::RegisterLocales();
  (void)LocalizeManager::GetSystemLocaleCode();
  std::vector<std::string> displays;
  LocalizeManager::AddRangeDisplayList(displays);
  const std::vector<std::string> codes = LocalizeManager::GetSupportLocales();
  if (codes.size() != displays.size()) std::abort();
  (void)LocalizeManager::GetCurLanguageText();
  for (const std::string& code : codes) {
    Localization::SetCurrentLocale(code, [] {});
    if (!Localization::IsRegisteredLocale(code)) std::abort();
    (void)Localization::GetCurrentOnlyLanguageCode();
    (void)LocalizeManager::GetCurLanguageText();
  }
}

// Every reader gets a value of its kind, or its fallback.
void ReadSection(std::string_view section) {
  const Json members = Settings::Value(section);
  if (!members.is_object()) return;
  for (const auto& [name, value] : members.items()) {
    const std::string path = std::string(section) + "." + name;
    (void)Settings::Get<std::string>(path);
    (void)Settings::Get<bool>(path);
    (void)Settings::Get<int>(path);
    (void)Settings::Get<double>(path);
    (void)Settings::Get<std::vector<std::string>>(path);
    (void)Settings::Value(path);
  }
}

// Once the settings pass the check.
void Section(std::string_view section) {
  try {
    Settings::Validate();
  } catch (const std::runtime_error&) {
    return;
  }
  ReadSection(section);
}

// As the start takes the file, which it refuses by throwing: one that it takes leaves every setting what it must be,
// and a member that the file gives, but an object, a null (which drops the member) or one that no path can name, is
// what the setting then reads.
void SettingsFile(std::string_view text) {
  const fs::path file = builtIn->data / "mine.json";
  if (!WriteFileAtomically(file, text)) std::abort();
  Device::Facts().CommandLine = {"farland", "--settings", file.string()};
  try {
    Settings::Initialize();
  } catch (const std::runtime_error&) {
    return;
  }
  // What the start takes passes the check.
  try {
    Settings::Validate();
  } catch (const std::runtime_error&) {
    std::abort();
  }
  const Json overlay = ParseJson(text).value();
  for (const auto& [section, members] : overlay.items()) {
    if (section.empty() || Contains(section, ".") || !members.is_object()) continue;
    for (const auto& [name, value] : members.items()) {
      if (name.empty() || Contains(name, ".") || value.is_object() || value.is_null()) continue;
      if (Settings::Value(section + "." + name) != value) std::abort();
    }
  }
  for (const std::string& section : builtIn->sections) ReadSection(section);
  for (const auto& [section, members] : overlay.items()) ReadSection(section);
}

// The event times of a unit whose animation controller has that name, which the table writes in any case.
AnimationEventTimes TimesOf(const std::string& controller) {
  TBL::FLM_Resource::Ani resource;
  resource.AniControllerFileName = ToUpper(controller);
  return TableManager::GetUnitAniTimes(&resource);
}

bool operator==(const AnimationEventTime& left, const AnimationEventTime& right) {
  return left.eventTime == right.eventTime && left.clipLength == right.clipLength;
}
bool operator==(const AnimationEventTimes& left, const AnimationEventTimes& right) {
  return left.name == right.name && left.attack == right.attack && left.buff == right.buff &&
         left.skill == right.skill && left.damaged == right.damaged;
}

// The records as the game reads them, if they read as a list at all.
std::optional<Json> RecordsOf(std::string_view file) {
  try {
    std::optional<Json> records = ParseJson(StringCompressionHelper::Decompress(file));
    return records && records->is_array() ? records : std::nullopt;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// Over the times that the build ships: a file that reads as no list leaves them all; one that does replaces them, and
// a unit finds each record before the first that repeats a name, by the name written in lower case.
void AnimationTimes(std::string_view file) {
  TableManager::ProcessLoadAniData(builtIn->animationTimes);
  std::map<std::string, AnimationEventTimes> shipped;
  for (const std::string& name : builtIn->animationNames) {
    shipped[name] = TimesOf(name);
    if (shipped[name].name != name) std::abort();
  }
  const BuiltIn::Changed changed(builtIn->folder / kAnimationFile, file);
  TableManager::LoadAnimationData();
  const std::optional<Json> records = RecordsOf(file);
  if (!records) {
    for (const auto& [name, times] : shipped) {
      if (!(TimesOf(name) == times)) std::abort();
    }
    return;
  }
  std::set<std::string> read;
  for (const Json& record : *records) {
    const std::string name = JsonGet<std::string>(record, "name");
    if (!read.insert(name).second) break;
    if (name == ToLower(name) && TimesOf(name).name != name) std::abort();
  }
  for (const auto& [name, times] : shipped) {
    if (!read.contains(name) && !TimesOf(name).name.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  builtIn = new BuiltIn;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const Kind kind = input.ConsumeEnum<Kind>();
  const std::string& section = builtIn->sections[input.ConsumeIntegralInRange<size_t>(0, builtIn->sections.size() - 1)];
  const bool packed = kind == Kind::AnimationTimes && input.ConsumeBool();
  std::string bytes = input.ConsumeRemainingBytesAsString();
  if (packed) bytes = StringCompressionHelper::Compress(bytes);
  // A fresh engine for each input, as the lists and the settings are read once an engine.
  Engine engine;
  Device::SetDataFolder(builtIn->data.Path());
  Resources::SetBuiltInFolder(builtIn->folder.Path());
  switch (kind) {
    case Kind::WalkGrid: return WalkGrid(bytes), 0;
    case Kind::Languages: {
      const BuiltIn::Changed changed(builtIn->folder / kLanguageFile, bytes);
      return Languages(), 0;
    }
    case Kind::Settings: {
      const BuiltIn::Changed changed(builtIn->folder / "settings" / (section + ".json"), bytes);
      return Section(section), 0;
    }
    case Kind::SettingsFile: return SettingsFile(bytes), 0;
    case Kind::AnimationTimes: return AnimationTimes(bytes), 0;
  }
  return 0;
}
