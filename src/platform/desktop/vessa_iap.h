#pragma once

#include <memory>

#include "platform/desktop/vessa_iap_base.h"

namespace farland::VessaDesktop {

// Holds the one store driver. The operations that need it do nothing without a callback, and report
// IAP_NOT_INITIALIZED before CreateIAP has succeeded.
class VessaIAP {
 public:
  static VessaIAP& Instance();

  // The first driver stays, whatever store a later call names.
  void CreateIAP(StoreType nStoryType, DelegateResult callback);
  void StatusIAP(StoreType nStoryType, DelegateResult callback);

  void GetSkuList(VessaIAPBase::DelegateGetSkuList callback) { Forward(&VessaIAPBase::GetSkuList, callback); }
  void StoreLogin(DelegateResult callback) { Forward(&VessaIAPBase::StoreLogin, callback); }
  void BuyItem(const std::string& productID, VessaIAPBase::DelegateBuyItem callback) {
    Forward(&VessaIAPBase::BuyItem, callback, productID);
  }
  void BuyItemWithOrderID(const std::string& productID, const std::string& orderID,
                          VessaIAPBase::DelegateBuyItem callback) {
    Forward(&VessaIAPBase::BuyItemWithOrderID, callback, productID, orderID);
  }
  void BuyResultItem(const std::string& orderID, bool isCancel, DelegateResult callback) {
    Forward(&VessaIAPBase::BuyResultItem, callback, orderID, isCancel);
  }
  void VerifyItem(const std::string& szOrderID, DelegateResult callback) {
    Forward(&VessaIAPBase::VerifyItem, callback, szOrderID);
  }
  void ConsumeItem(const std::string& szOrderID, bool reportToServer, DelegateResult callback) {
    Forward(&VessaIAPBase::ConsumeItem, callback, szOrderID, reportToServer);
  }
  void GetRemainTransaction(VessaIAPBase::DelegateGetRemainTransaction callback) {
    Forward(&VessaIAPBase::GetRemainTransaction, callback);
  }

 private:
  template <class Operation, class... Payload, class... Args>
  void Forward(Operation operation, const Delegate<Payload...>& callback, const Args&... arguments) {
    if (!callback) return;
    if (!mCurrentIAP) return callback(VessaResult::IAP_NOT_INITIALIZED, Payload{}...);
    (*mCurrentIAP.*operation)(arguments..., callback);
  }

  std::unique_ptr<VessaIAPBase> mCurrentIAP;
};

}  // namespace farland::VessaDesktop
