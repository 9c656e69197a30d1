#include "platform/desktop/vessa_iap.h"

#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"

namespace farland::VessaDesktop {

VessaIAP& VessaIAP::Instance() { return EngineLocal<VessaIAP>(); }

void VessaIAP::CreateIAP(StoreType nStoryType, DelegateResult callback) {
  if (!mCurrentIAP && nStoryType == StoreType::Steam) mCurrentIAP = std::make_unique<VessaIAPForSteam>();
  if (!mCurrentIAP && nStoryType == StoreType::Facebook) mCurrentIAP = std::make_unique<VessaIAPForFBGameRoom>();
  callback(mCurrentIAP ? VessaResult::SUCCESS : VessaResult::PERMISSION);
}

void VessaIAP::StatusIAP(StoreType nStoryType, DelegateResult callback) {
  VessaSession::Post(VessaConfig::GetBillingAPIServer(VessaMetaData::API_IAP_STATUS),
                     {{"StoreType", std::to_string(static_cast<int>(nStoryType))}}, {}, std::move(callback));
}

}  // namespace farland::VessaDesktop
