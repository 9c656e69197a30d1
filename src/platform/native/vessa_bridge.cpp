#include "platform/native/vessa_bridge.h"

#include "engine/scene/layout_registry.h"
#include "platform/native/vessa_dialog.h"
#include "platform/native/vessa_session.h"
#include "support/log.h"

namespace farland {
namespace {

struct HandlerTable {
  struct Entry {
    std::string receiver;
    VessaBridgeController::Handler handler;
  };

  std::map<int32_t, Entry> HANDLER_DIC;
  int32_t HANDLER_UNIQUE_KEY = VessaBridgeController::kNoHandler + 1;

  int32_t IncrementHandler() { return HANDLER_UNIQUE_KEY++; }
};

void Dispatch(std::string_view receiver, VessaParamParser answer) {
  if (receiver == "vessa_logcat_log") return;
  if (receiver == "vessa_dialog_result_callback") {
    const int32_t dialog = answer.GetIntValue();
    return VessaDialog::OnDialogResult(dialog, answer.GetEnumValue(VessaDialogResult::None));
  }
  if (receiver == "vessa_gpgs_disconnected") {
    if (VessaSession* session = VessaSession::GetInstance()) session->DisconnectChannel(VessaChannel::GooglePlus, {});
    return;
  }
  const auto& handlers = EngineLocal<HandlerTable>().HANDLER_DIC;
  const auto entry = handlers.find(answer.GetIntValue(-1));
  if (entry != handlers.end() && entry->second.receiver == receiver) entry->second.handler(answer);
}

}  // namespace

FARLAND_COMPONENT(VessaBridgeController);

int32_t VessaBridgeController::AddHandler(std::string_view receiver, Handler handler) {
  HandlerTable& table = EngineLocal<HandlerTable>();
  const int32_t id = table.IncrementHandler();
  table.HANDLER_DIC[id] = {std::string(receiver), std::move(handler)};
  return id;
}

void VessaBridgeController::Receive(std::string_view receiver, std::string_view callbackString) {
  Guarded(receiver, [&] { Dispatch(receiver, VessaParamParser(callbackString)); });
}

void VessaBridgeController::OnUpdate() {
  DoOnMainThread::OnUpdate();
  mLogInstance.Update();
}

}  // namespace farland
