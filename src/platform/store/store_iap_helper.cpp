#include "platform/store/store_iap_helper.h"

#include <algorithm>

#include "engine/http/http.h"
#include "platform/phone/phone_services.h"

namespace farland {
namespace {

constexpr int32_t TIMEOUT_SECOND = 10;

// Gives a callback that is always safe to call.
template <class... Args>
std::function<void(Args...)> WhileOwned(Owner owner, std::function<void(Args...)> callback) {
  return [=](Args... args) {
    if (owner && callback) callback(args...);
  };
}

}  // namespace

void StoreIAPHelper::OnCreate() {
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Phone().Store->Delivered.Subscribe(this, [this](const StoreProduct& product) { _OnDelivered(product); });
  Phone().Store->Failed.Subscribe(
      this, [this](const StoreProduct& product, PurchaseFailureReason reason) { _OnFailed(product, reason); });
}

void StoreIAPHelper::CreateIAP(Owner owner, std::string address, StoreType storeType, CreateCallback callback) {
  callback = WhileOwned(owner, callback);
  StoreIAPHelper& self = *Instance();
  if (self.m_created) return callback({});
  self.m_address = std::move(address);
  self.m_eStoreType = storeType;
  self.m_created = true;
  self.StartRoutine(self.SetUp(callback));
}

Routine StoreIAPHelper::SetUp(CreateCallback callback) {
  StoreIAPResult_SkuList reply = co_await Post("inapp/sku_list");
  if (reply.code != VessaCode::SUCCESS) {
    m_created = false;
  } else {
    m_skuList = reply.sku_list;
    if (!m_skuList.empty() && !co_await InitializeStoreIAP()) {
      m_storeIAPNotInitialized = true;
      reply.code = VessaCode::INAPP_SHOP_MAINTENANCE;
    }
  }
  callback(reply);
}

RoutineOf<StoreIAPResult_SkuList> StoreIAPHelper::Post(std::string path) {
  const HttpRequest request{.Url = m_address + path + "?store_type=" + std::to_string(static_cast<int>(m_eStoreType)),
                            .Method = "POST",
                            .TimeoutSeconds = TIMEOUT_SECOND};
  const HttpResponse response = co_await Http::Send(request);
  if (!response.Ok()) co_return {{VessaCode::SERVER_ERROR, response.Error}};
  co_return StoreIAPResult_SkuList::Parse(response.Body);
}

RoutineOf<bool> StoreIAPHelper::InitializeStoreIAP() {
  DeviceStore& store = *Phone().Store;
  std::vector<StoreProduct> wanted;
  for (const SkuItem& sku : m_skuList) wanted.push_back({sku.in_app_code, sku.title, sku.price_display});

  const Scope waiting;
  const Pending<bool> started;
  store.Started.Subscribe(waiting, started);
  store.Start(std::move(wanted));
  if (!co_await started) co_return false;

  storeController = &store;
  for (SkuItem& sku : m_skuList) {
    const StoreProduct* product = store.Find(sku.in_app_code);
    if (!product) continue;
    sku.title = product->localizedTitle;
    sku.price_display = product->localizedPriceString;
  }
  co_return true;
}

void StoreIAPHelper::StatusIAP(Owner owner, CodeCallback callback) {
  callback = WhileOwned(owner, callback);
  if (!m_created) return callback(VessaCode::INAPP_NOT_INITIALIZED);
  if (m_storeIAPNotInitialized) return callback(VessaCode::INAPP_SHOP_MAINTENANCE);
  StartRoutine(_AskStatus(callback));
}

// A billing service that gave no usable answer closes the shop until it is created again.
Routine StoreIAPHelper::_AskStatus(CodeCallback callback) {
  const StoreIAPResult_SkuList reply = co_await Post("inapp/status");
  if (!reply.error_message.empty()) m_created = false;
  callback(reply.code);
}

void StoreIAPHelper::BuyItem(Owner owner, const std::string& product_id, const std::string& payload,
                             BuyCallback callback) {
  callback = WhileOwned(owner, callback);
  const auto refuse = [&](VessaCode code) { callback(code, ConsumableItem::Create(product_id)); };
  if (!m_created) return refuse(VessaCode::INAPP_NOT_INITIALIZED);
  if (m_storeIAPNotInitialized) return refuse(VessaCode::INAPP_SHOP_MAINTENANCE);
  if (!storeController) return refuse(VessaCode::INAPP_NOT_INITIALIZED);
  if (_Purchase) return refuse(VessaCode::INAPP_STILL_PENDING);

  const SkuItem* sku = _FindSku(&SkuItem::product_id, product_id);
  const std::string code = sku ? sku->in_app_code : product_id;
  _Purchase = {code, callback};
  storeController->Purchase(code, payload);
}

void StoreIAPHelper::_OnDelivered(const StoreProduct& product) {
  // Kept before the buyer hears of it, who may consume it there and then.
  RemovePendingList(product.id);
  if (IsValidInAppCode(product.id)) pendingList.push_back(product);
  _AnswerBuyer(product, VessaCode::SUCCESS, true);
}

void StoreIAPHelper::_OnFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  if (reason == PurchaseFailureReason::DuplicateTransaction)
    return _AnswerBuyer(product, VessaCode::INAPP_ALREADY_OWNED, true);
  _AnswerBuyer(product,
               reason == PurchaseFailureReason::UserCancelled ? VessaCode::USER_CANCEL : VessaCode::SERVER_ERROR,
               false);
}

void StoreIAPHelper::_AnswerBuyer(const StoreProduct& product, VessaCode code, bool withReceipt) {
  // The store may well deliver an older purchase while this one runs.
  if (!_Purchase || _Purchase->InAppCode != product.id) return;
  std::exchange(_Purchase, std::nullopt)
      ->Callback(code, ConsumableItem::Create(product, GetProductID(product.id), withReceipt));
}

void StoreIAPHelper::ConsumeItem(const std::string& product_id, const CodeCallback& callback) {
  const VessaCode code = _Consume(product_id);
  if (callback) callback(code);
}

VessaCode StoreIAPHelper::_Consume(const std::string& product_id) {
  if (!m_created || !storeController) return VessaCode::INAPP_NOT_INITIALIZED;
  if (_Purchase) return VessaCode::INAPP_STILL_PENDING;
  const SkuItem* sku = _FindSku(&SkuItem::product_id, product_id);
  if (!sku) return VessaCode::INAPP_SHOP_NOT_EXIST_ITEM;
  storeController->Confirm(sku->in_app_code);
  RemovePendingList(sku->in_app_code);
  return VessaCode::SUCCESS;
}

void StoreIAPHelper::GetConsumableItems(const ListCallback<ConsumableItem>& callback) const {
  if (!callback) return;
  if (!m_created) return callback(VessaCode::INAPP_NOT_INITIALIZED, {});
  std::vector<ConsumableItem> items;
  for (const StoreProduct& product : pendingList) {
    if (auto item = ConsumableItem::IsConsumableWithPayload(product, GetProductID(product.id))) items.push_back(*item);
  }
  callback(VessaCode::SUCCESS, items);
}

void StoreIAPHelper::GetSkuList(const ListCallback<SkuItem>& callback) const {
  if (!callback) return;
  m_created ? callback(VessaCode::SUCCESS, m_skuList) : callback(VessaCode::INAPP_NOT_INITIALIZED, {});
}

std::string StoreIAPHelper::GetSkuPrice(const std::string& product_id, const std::string& table_price) {
  const SkuItem* sku = InstanceExists() ? Instance()->_FindSku(&SkuItem::product_id, product_id) : nullptr;
  return sku ? sku->price_display : table_price;
}

std::string StoreIAPHelper::GetProductID(const std::string& in_app_code) const {
  const SkuItem* sku = _FindSku(&SkuItem::in_app_code, in_app_code);
  return sku ? sku->product_id : in_app_code;
}

bool StoreIAPHelper::IsValidInAppCode(const std::string& in_app_code) const {
  return _FindSku(&SkuItem::in_app_code, in_app_code) != nullptr;
}

void StoreIAPHelper::RemovePendingList(const std::string& in_app_code) {
  std::erase_if(pendingList, [&](const StoreProduct& product) { return product.id == in_app_code; });
}

const SkuItem* StoreIAPHelper::_FindSku(std::string SkuItem::*field, const std::string& value) const {
  const auto found = std::ranges::find(m_skuList, value, field);
  return found == m_skuList.end() ? nullptr : &*found;
}

}  // namespace farland
