/*
 * Finds the bytes of the table files, hands them to the current TableSet and remembers what has
 * been read. LoadAllTable walks the file list: groups go through LoadGroup, the constants through
 * LoadVars. Both take their bytes from ReadTableFile, which looks in the developer's folder when
 * there is one and otherwise asks GetTextAsset. When a download fails to parse, it is deleted and
 * the load runs once more on the built-in copy. LoadState outlasts the calls, so a group recorded
 * there is skipped unless the caller forces it.
 */
#include <algorithm>
#include <set>

#include "data/tables/localization.h"
#include "data/tables/table_catalogue.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "foundation/patch_folder.h"
#include "foundation/text_utility.h"
#include "support/files.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

// Nothing reads this group yet, so only a patch that brings it loads it.
constexpr std::string_view kUnreadGroup = "FLM_StarAbility";

struct LoadState {
  bool isLoaded = false;
  bool isLoadedLocale = false;
  // File names, not group names: texts are recorded with their language, so each language counts
  // as a separate file.
  std::set<std::string> m_LoadedTable;
};

LoadState& State() { return EngineLocal<LoadState>(); }

// A downloaded table that does not load is not used again: without it, the next patch finds it missing and fetches
// it afresh. False when the file was not a download.
bool DropDamagedDownload(std::string_view name) {
  if (TableManager::FindEnvArgument()) return false;
  const std::filesystem::path downloaded = PatchFolder() / fmt::format("{}.bytes", name);
  std::error_code error;
  // False without an error when there was no such file, and false with one when it could not be
  // deleted. Either way the caller does not retry, so a retry never meets the same download again.
  if (!std::filesystem::remove(downloaded, error)) return false;
  LogError("[TableManager] {} cannot be loaded; the built-in table serves until the next patch fetches it again",
           downloaded.filename().string());
  return true;
}

struct FileRequest {
  std::string_view name;
  bool weak = false;
  bool fromResource = false;
  std::string_view developerExtension = ".bytes";
};

// Nothing only for a missing file under the weak check.
std::optional<std::string> ReadTableFile(const FileRequest& file) {
  std::string path(file.name);
  std::optional<std::string> bytes;
  if (const auto folder = TableManager::FindEnvArgument()) {
    path = *folder / fmt::format("{}{}", file.name, file.developerExtension);
    // An unsafe name leaves `bytes` empty and so counts as a missing file.
    if (IsSafeRelativePath(file.name)) bytes = ReadFile(path);
  } else {
    bytes = TableManager::GetTextAsset(file.name, file.weak, file.fromResource);
  }
  if (!bytes && !file.weak) throw TableError(fmt::format("Cannot Load Table => {}", path));
  return bytes;
}

bool LoadGroup(std::string_view group, bool weak, bool forceReload, bool fromResource) {
  const std::string name = TableManager::CheckMakeLocaleTable(group);
  if (!forceReload && State().m_LoadedTable.contains(name)) return true;
  const std::optional<std::string> file = ReadTableFile({.name = name, .weak = weak, .fromResource = fromResource});
  // Missing under the weak check: the rows in memory stay, and the name is not recorded, so a
  // later call looks for the file again.
  if (!file) return true;
  if (!Guarded(name, [&] { TableSet::Current().LoadFile(group, *file); })) {
    // The retry forces the load and passes over downloads. If the built-in copy fails too,
    // `!fromResource` is false and the recursion ends there.
    return !fromResource && DropDamagedDownload(name) && LoadGroup(group, weak, true, true);
  }
  State().m_LoadedTable.insert(name);
  return true;
}

// Unlike LoadGroup, keeps no record, so each call reads the file again, and damage that the
// built-in copy cannot mend is thrown to the caller.
void LoadVars(bool weakFileExistCheck, bool fromResource) {
  const auto file = ReadTableFile(
      {.name = kVarsFileName, .weak = weakFileExistCheck, .fromResource = fromResource, .developerExtension = ".json"});
  if (!file) return;
  try {
    TableSet::Current().LoadFile(kVarsFileName, *file);
  } catch (const TableError& error) {
    if (!fromResource && DropDamagedDownload(kVarsFileName)) return LoadVars(weakFileExistCheck, true);
    throw TableError(fmt::format("{}: {}", kVarsFileName, error.what()));
  }
}

// Runs loading steps whose failure the caller only wants to hear of.
template <class Steps>
bool Attempt(Steps steps) {
  // Stays false when `steps` throws, so an exception and a plain false look the same to the
  // caller.
  bool succeeded = false;
  Guarded("[TableManager]", [&] { succeeded = steps(); });
  return succeeded;
}

// Two levels above the built-in folder: from a/b/c this gives a/Table/Data/Dev. The path is worked
// out as text, without touching the disk.
std::filesystem::path AuthoringFolder() {
  return (Resources::BuiltInFolder() / "../../Table/Data/Dev").lexically_normal();
}

}  // namespace

bool TableManager::LoadTable(bool forceReload, bool forceReloadLocale) {
  // A failed reload clears isLoaded, so the next call tries again. `forceReload` does not reach
  // the groups: those in m_LoadedTable are still skipped unless ClearLoadedTable ran first.
  if (!isLoaded() || forceReload) return State().isLoaded = LoadAllTable(forceReloadLocale);
  return !forceReloadLocale || Attempt([] { return LoadLocaleTable(false, true); });
}

bool TableManager::LoadAllTable(bool forceReloadLocale) {
  const TableSet::Batch batch(TableSet::Current());
  return Attempt([&] {
    bool allSound = true;
    for (const std::string_view group : TableFileNames()) {
      if (group == kLocaleFileName) {
        // `&=` does not short-circuit, so one damaged group does not keep the later ones from
        // loading.
        allSound &= LoadLocaleTable(false, forceReloadLocale);
        LoadVariableDefineTable(false);
      } else if (group != kUnreadGroup) {
        allSound &= LoadTableFromExtern(group);
      }
    }
    LoadAnimationData();
    return allSound;
  });
}

void TableManager::CheckDeveloperTables() {
  const std::optional<std::filesystem::path> folder = FindEnvArgument();
  if (!folder) return;
  const TableSet::Batch batch(TableSet::Current());
  const auto check = [&](std::string_view group, std::string_view extension) {
    const std::string name = CheckMakeLocaleTable(group);
    const std::filesystem::path path = *folder / fmt::format("{}{}", name, extension);
    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) throw TableError(fmt::format("-tableDataPath: {} is missing or cannot be read", path.string()));
    try {
      // Goes straight to the TableSet and leaves m_LoadedTable alone, so LoadAllTable still reads
      // these files afterwards.
      TableSet::Current().LoadFile(group, *bytes);
    } catch (const std::exception& error) {
      throw TableError(fmt::format("-tableDataPath: {} is damaged: {}", path.string(), error.what()));
    }
  };
  for (const std::string_view group : TableFileNames()) {
    if (group != kUnreadGroup && group != kVarsFileName) check(group, ".bytes");
  }
  check(kVarsFileName, ".json");
}

bool TableManager::isLoaded() { return State().isLoaded; }

bool TableManager::isLoadedLocale() { return State().isLoadedLocale; }

bool TableManager::LoadTableFromExtern(std::string_view fileName, bool weakFileExistCheck, bool forceReload) {
  return LoadGroup(fileName, weakFileExistCheck, forceReload, false);
}

bool TableManager::LoadLocaleTable(bool weakFileExistCheck, bool forceReload, bool fromResource) {
  const bool sound = LoadGroup(kLocaleFileName, weakFileExistCheck, forceReload, fromResource);
  // Reached even when the texts were damaged or weakly missing; only an exception skips it.
  State().isLoadedLocale = true;
  return sound;
}

void TableManager::LoadVariableDefineTable(bool weakFileExistCheck) { LoadVars(weakFileExistCheck, false); }

Checked<const TBL::FLM_Vars> TableManager::Vars() {
  if (!TableSet::Current().Vars()) LoadVariableDefineTable(false);
  return TableSet::Current().Vars();
}

// Must force: after switching from language A to B and back, A is still in m_LoadedTable, and an
// unforced load would return with B's texts in place.
void TableManager::ReloadTableForLocaleChanged() { LoadGroup(kLocaleFileName, true, true, false); }

bool TableManager::ReloadTable(std::string_view fileName) {
  // Matches part of the name, because a text file's name also carries its language.
  if (Contains(fileName, kLocaleFileName)) return true;
  if (Contains(fileName, kVarsFileName)) return Guarded("[TableManager]", [] { LoadVariableDefineTable(true); });
  if (std::ranges::count(TableFileNames(), fileName) == 0) return true;
  return Attempt([&] { return LoadTableFromExtern(fileName, false, true); });
}

void TableManager::ClearLoadedTable() { State().m_LoadedTable.clear(); }

std::string TableManager::LoadMainQuestDesTable(std::string_view fileName, bool weakFileExistCheck) {
  return ReadTableFile({.name = fileName, .weak = weakFileExistCheck, .developerExtension = ".json"}).value_or("");
}

std::optional<std::string> TableManager::GetTextAsset(std::string_view fileName, bool weakFileExistCheck,
                                                      bool fromResource, std::string_view extension) {
  const std::string name = fmt::format("{}{}", fileName, extension);
  std::optional<std::string> bytes;
  // A story file is named by a table row, which came from outside.
  if (IsSafeRelativePath(name)) {
    // Without a downloaded file, `bytes` stays empty and the built-in copy is read next.
    if (!fromResource) bytes = ReadFile(PatchFolder() / name);
    if (!bytes) bytes = Resources::Read("Table/" + name);
  }
  if (!bytes && !weakFileExistCheck) {
    LogError("[TableManager] GetTextAsset : File[{0}] doesn't exist bundle or Resources!!!", fileName);
  }
  return bytes;
}

std::optional<std::filesystem::path> TableManager::FindEnvArgument() {
  return Utility::FindEnvArgument("-tableDataPath");
}

std::string TableManager::CheckMakeLocaleTable(std::string_view fileName) {
  if (fileName != kLocaleFileName) return std::string(fileName);
  return fmt::format("{}_{}", fileName, Localization::GetCurrentLocale());
}

std::filesystem::path TableManager::GetTableDirectory() { return AuthoringFolder() / "Table"; }

std::filesystem::path TableManager::GetAniEventDirectory() { return AuthoringFolder() / "UnitData"; }

}  // namespace farland
