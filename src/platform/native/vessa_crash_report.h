#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "support/log.h"

namespace farland {

// An exception as a crash report describes it.
struct ReportedException {
  std::string TypeName;
  std::string Message;
  std::string Stack;  // empty unless the reporter has one
  std::shared_ptr<const ReportedException> Inner;

  ReportedException() = default;
  // Follows nested exceptions.
  ReportedException(const std::exception& error);
};

// Forwards errors and uncaught exceptions to the crash reporter of the native SDK, if that has one.
class VessaCrashReportAndroid {
 public:
  ~VessaCrashReportAndroid();

  static void Init(const std::string& szGameCode);
  // Whether a logged error counts as a crash.
  static void SetLogUnhandledExceptionAsCrash(bool value);
  static bool GetLogUnhandledExceptionAsCrash();

  static void LogHandledException(const ReportedException& e);
  static void LogUnhandledException(const ReportedException& e);
  // The innermost exception first. Empty when `e` has no stack.
  static std::string StackTrace(const ReportedException& e);

  static void OnLogMessageReceived(const std::string& name, const std::string& stack, LogLevel type);

 private:
  [[noreturn]] static void OnUnhandledException();
  static void PluginCallStatic(const std::string& methodName, const std::string& name, const std::string& message,
                               const std::string& stack);

  bool mIsInitialized = false;
  bool mLogUnhandledExceptionAsCrash = false;
  std::string mCrashReportPlugin;  // the native class, once it is found
  std::terminate_handler _NextHandler = nullptr;
  std::optional<LogListener> _Listener;
};

}  // namespace farland
