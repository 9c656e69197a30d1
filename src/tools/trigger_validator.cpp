/*
 * Judges trigger fields by looking their indices up in the data tables, and converts between asset
 * paths and full paths. The checks call EnsureTables first, so they can run before anything else
 * has loaded the tables.
 */
#include "tools/trigger_validator.h"

#include <algorithm>
#include <stdexcept>

#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/table_manager.h"
#include "engine/device/device.h"
#include "support/strings.h"
#include "support/text_format.h"

namespace farland {
namespace {

bool IsQuest(int32_t index) { return static_cast<bool>(TableManager::GetQuest(index)); }

std::string ForwardSlashes(std::string_view path) { return Replace(path, "\\", "/"); }

}  // namespace

void TriggerValidator::EnsureTables() {
  if (!TableManager::isLoaded() && !TableManager::LoadTable(false, false)) {
    throw std::runtime_error("The data tables could not be loaded.");
  }
}

Color TriggerValidator::EventValidColor(int32_t index) {
  EnsureTables();
  // No lookup here: a nonzero index counts as valid, whether or not an event has it.
  return index != 0 ? kValid : kUnset;
}

Color TriggerValidator::QuestValidColor(std::span<const int32_t> questIndex) {
  EnsureTables();
  // An empty list is valid, as no entry fails; QuestWarning likewise gives none for it.
  const bool valid =
      std::all_of(questIndex.begin(), questIndex.end(), [](int32_t index) { return index != 0 && IsQuest(index); });
  return valid ? kValid : kInvalid;
}

std::optional<std::string> TriggerValidator::QuestWarning(std::span<const int32_t> questIndex) {
  EnsureTables();
  // Stops at the first bad entry: for {0, 7} it reports the unset index and never looks at 7.
  for (const int32_t index : questIndex) {
    if (index == 0) return " [경고] 설정되지 않은 퀘스트 인덱스가 있습니다. ";
    if (!IsQuest(index)) return FormatText(" [경고] {0}는 테이블에 없는 퀘스트 인덱스입니다.", index);
  }
  return std::nullopt;
}

std::string TriggerValidator::ValidateTeleportIndexMessage(int32_t index) {
  EnsureTables();
  if (index == 0) return "텔레포트 인덱스를 입력하세요";
  const auto teleport = TableManager::GetTeleport(index);
  if (!teleport) return FormatText("텔레포트 인덱스 {0} 가 존재하지 않습니다. ", index);
  // Follows the teleport to its stage, whose name goes into the message; a missing stage gets a
  // message of its own.
  if (const auto stage = TableManager::GetStage(teleport->StageIndex)) {
    return FormatText("텔포 인덱스 {0}({1})", index, TableManager::GetLocaleMessage(stage->Locale));
  }
  return FormatText("스테이지({0}) 로드 실패함.(테이블 확인!)", teleport->StageIndex);
}

Color TriggerValidator::ValidateTeleportIndexColor(int32_t index) {
  EnsureTables();
  // The teleport alone decides the colour; its stage is not looked up.
  return index != 0 && TableManager::GetTeleport(index) ? kValid : kInvalid;
}

std::string PathExtend::GetFullPath(std::string_view assetPath) {
  return ForwardSlashes(Device::DataFolder().string()) + "/" + ForwardSlashes(assetPath);
}

std::string PathExtend::FullPathToPorjectPath(std::string_view fullPath) {
  // Both paths get forward slashes before the comparison, so the folder matches however it was
  // written. With the data folder "D:\Game\Data", "D:\Game\Data\Maps\a.txt" gives
  // "Assets/Maps/a.txt".
  return "Assets/" + Replace(ForwardSlashes(fullPath), ForwardSlashes(Device::DataFolder().string()) + "/", "");
}

}  // namespace farland
