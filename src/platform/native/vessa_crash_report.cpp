#include "platform/native/vessa_crash_report.h"

#include <cstdlib>

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"
#include "platform/native/native_sdk.h"
#include "support/strings.h"

namespace farland {
namespace {

VessaCrashReportAndroid& Reporter() { return EngineLocal<VessaCrashReportAndroid>(); }

std::string Describe(const ReportedException& e) { return e.TypeName + " : " + e.Message + "\r\n" + e.Stack; }

}  // namespace

ReportedException::ReportedException(const std::exception& error)
    : TypeName(farland::TypeName(typeid(error))), Message(error.what()) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    Inner = std::make_shared<ReportedException>(inner);
  }
}

VessaCrashReportAndroid::~VessaCrashReportAndroid() {
  if (mIsInitialized) std::set_terminate(_NextHandler);
}

void VessaCrashReportAndroid::Init(const std::string& szGameCode) {
  NativeSdk& sdk = NativeSdk::Current();
  VessaCrashReportAndroid& self = Reporter();
  if (self.mIsInitialized) return LogInfo("VessaCrashReportAndroid is already initialized.");
  LogInfo("Initializing VessaCrashReportAndroid with GameCode => {}", szGameCode);

  const std::string CRASH_REPORT_CLASS =
      Settings::Get<std::string>("platform.crash_report_package") + ".VessaCrashReport";
  if (!sdk.HasClass(CRASH_REPORT_CLASS)) {
    return LogWarning("VessaCrashReportAndroid failed to initialize.  Unable to find class {}", CRASH_REPORT_CLASS);
  }
  self.mCrashReportPlugin = CRASH_REPORT_CLASS;
  CallNative(CRASH_REPORT_CLASS + ".Initialize", VessaConfigSetting::Instance().mainActivity, szGameCode);
  self._NextHandler = std::set_terminate(&OnUnhandledException);
  self._Listener.emplace(
      [](LogLevel level, std::string_view line) { OnLogMessageReceived(std::string(line), "", level); });
  self.mIsInitialized = true;
}

void VessaCrashReportAndroid::SetLogUnhandledExceptionAsCrash(bool value) {
  Reporter().mLogUnhandledExceptionAsCrash = value;
}

bool VessaCrashReportAndroid::GetLogUnhandledExceptionAsCrash() { return Reporter().mLogUnhandledExceptionAsCrash; }

void VessaCrashReportAndroid::LogHandledException(const ReportedException& e) {
  PluginCallStatic("LogHandledException", e.TypeName, e.Message, StackTrace(e));
}

void VessaCrashReportAndroid::LogUnhandledException(const ReportedException& e) {
  PluginCallStatic("LogCrashException", e.TypeName, e.Message, StackTrace(e));
}

std::string VessaCrashReportAndroid::StackTrace(const ReportedException& e) {
  if (e.Stack.empty()) return "";
  std::string trace = Describe(e);
  for (auto inner = e.Inner; inner; inner = inner->Inner) trace = Describe(*inner) + "\r\n" + trace;
  return trace;
}

// The engine logs every exception that it catches as an error.
void VessaCrashReportAndroid::OnLogMessageReceived(const std::string& name, const std::string& stack, LogLevel type) {
  if (type != LogLevel::Error || !Reporter().mIsInitialized || Device::Platform() != PlatformKind::Android) return;
  if (GetLogUnhandledExceptionAsCrash()) return PluginCallStatic("LogCrashException", name, name, stack);
  PluginCallStatic("LogHandledException", name, name, Replace(stack, "\r\n", "\n\tat"));
}

void VessaCrashReportAndroid::OnUnhandledException() {
  try {
    if (const std::exception_ptr uncaught = std::current_exception()) std::rethrow_exception(uncaught);
  } catch (const std::exception& error) {
    LogUnhandledException(error);
  } catch (...) {
    // Only a std::exception has anything to report.
  }
  if (Reporter()._NextHandler) Reporter()._NextHandler();
  std::abort();
}

void VessaCrashReportAndroid::PluginCallStatic(const std::string& methodName, const std::string& name,
                                               const std::string& message, const std::string& stack) {
  const std::string& plugin = Reporter().mCrashReportPlugin;
  if (!plugin.empty()) CallNative(plugin + "." + methodName, name, message, stack);
}

}  // namespace farland
