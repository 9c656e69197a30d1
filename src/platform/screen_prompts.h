#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/tables/locale_text.h"
#include "engine/scene/ref.h"

// What the game's base tells or asks the player. It names no window: the interface framework offers the windows that
// show these, and while none is offered a line goes unshown and a question unasked.
namespace farland {

// The world scene's message lines and questions.
class WorldPrompts {
 public:
  // Receives true for yes or OK.
  using Answer = std::function<void(bool)>;

  // Null while no world scene shows them.
  static WorldPrompts* Shown();
  // Takes the place of what was offered before, until `owner` ends.
  static void Offer(Owner owner, WorldPrompts& prompts);

  // Shows `str` where the system-message table wants the lines of `key`; as a player notice if it has no such key.
  virtual void AddMsg(std::string_view key, std::string str) = 0;
  // The banner that says the auto-hunt is on.
  virtual void ShowAutoNotice(bool on) = 0;
  // How far the path guide still leads.
  virtual void SetMoveDistance(int distance) = 0;
  // A one-button window; false puts it away.
  virtual void OpenNoticeWindow(std::string msg, bool value) = 0;
  // A new question drops the earlier one unanswered; false closes the window.
  virtual void OnYesOrNotWindow(bool open, std::string msg, Answer callback) = 0;
  virtual void OnNeedResourceWindow(std::string msg, const std::string& needResourceImgName, int64_t needResource,
                                    int64_t haveResource, Answer callback) = 0;
  virtual void OffNeedResourceWindow() = 0;

 protected:
  ~WorldPrompts() = default;
};

// The overlay that outlives every scene: the connection's spinner and its one-button questions.
class SessionPrompts {
 public:
  using Answer = std::function<void(bool)>;

  // Null before the overlay is made.
  static SessionPrompts* Shown();
  static void Offer(Owner owner, SessionPrompts& prompts);

  virtual void OnServerProgress(bool show) = 0;
  // The same words asked again while they are up are one question, whose answer goes to each asker.
  virtual void OnYesPopup(std::string msg, Answer callback) = 0;
  // Drops the answers of the one-button popup while it still says `msg`: a question that events have overtaken. Its
  // words stay up, as what they tell still holds.
  virtual void DropAnswer(std::string_view msg) = 0;

 protected:
  ~SessionPrompts() = default;
};

// The usual line for the player: the text of `key`, filled with `arguments`. Nothing outside the world.
template <class... Args>
void ShowMessage(std::string_view key, const Args&... arguments) {
  if (const auto prompts = WorldPrompts::Shown()) prompts->AddMsg(key, ToLocales(key, true, arguments...));
}

// The world's yes/no window closes, if there is one: what an answered question hands to the request it asked for.
inline void CloseQuestion() {
  if (const auto prompts = WorldPrompts::Shown()) prompts->OnYesOrNotWindow(false, {}, {});
}

}  // namespace farland
