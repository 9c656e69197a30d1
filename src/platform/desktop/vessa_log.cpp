#include "platform/desktop/vessa_log.h"

#include "foundation/debug.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"

namespace farland::VessaDesktop {

void VessaLog::LogError(std::string_view text) {
  Debug::LogErrorFormat("<color=green><color=green>[{0}]</color></color> {1}", VessaMetaData::TAG, text);
}

void VessaLog::e(std::string_view tag, std::string_view text) {
  Debug::LogErrorFormat("<color=green>[{0}]</color> {1}", tag, text);
}

void VessaLog::SendGameLog(std::string database, std::string table, std::string log, DelegateResult callback) {
  VessaSession::Post(VessaConfig::GetAPIServer(VessaMetaData::API_LOG_WRITE),
                     {{"Database", std::move(database)}, {"Collection", std::move(table)}, {"Log", std::move(log)}}, {},
                     std::move(callback));
}

}  // namespace farland::VessaDesktop
