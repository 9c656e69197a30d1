#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/subject.h"

namespace farland {

// The service that brings push messages and deep links to the device.
class Messaging {
 public:
  virtual ~Messaging() = default;

  // Checks and mends what the service needs of the device. A token follows when it is available.
  virtual void Start(Owner owner, std::function<void(bool available)> done) = 0;
  // Whether the device's token is registered by itself at start-up; the service keeps the choice.
  virtual void SetAutoTokenRegistration(bool enabled) = 0;
  virtual bool AutoTokenRegistration() const = 0;

  Subject<std::string> TokenReceived;
  // Told the sender.
  Subject<std::string> MessageReceived;
  Subject<std::string> LinkReceived;
};

// A service that counts events.
class Analytics {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  virtual ~Analytics() = default;

  // `gameShown` hears when the service's own screens cover the game, and when they leave.
  virtual void Initialize(std::function<void()> ready, std::function<void(bool)> /*gameShown*/) { ready(); }
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};

// Hands out a token; nothing is ever pushed to a desk.
class DesktopMessaging : public Messaging {
 public:
  void Start(Owner owner, std::function<void(bool available)> done) override;
  void SetAutoTokenRegistration(bool enabled) override;
  bool AutoTokenRegistration() const override;
};

// Writes the names of the events to the developer's log.
class DesktopAnalytics : public Analytics {
 public:
  explicit DesktopAnalytics(std::string service) : _Service(std::move(service)) {}

  bool IsInitialized() const override { return true; }
  void ActivateApp() override { LogEvent("activate_app", {}); }
  void LogEvent(const std::string& name, const Parameters& parameters) override;

 private:
  std::string _Service;
};

}  // namespace farland
