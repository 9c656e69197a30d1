#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "foundation/singleton.h"

namespace farland {

// The back key closes what was opened last. An entry outlives a window that was closed by other means, unless the
// window calls BackMessageCheck or Remove; a press that finds such an entry on top, its target gone or inactive, takes
// it off and does nothing else.
class BackButtonManager : public MonoSingleton<BackButtonManager> {
 public:
  struct BACK_MESSAGE {
    Ref<Component> target;
    std::function<void()> close;
    // Kept in its place by a press, for a target that answers every press while it shows and leaves by Remove.
    bool lasting = false;
  };

  // Dropped while locked. A press that comes to it with its target gone or inactive only takes it off.
  void Add(Ref<Component> target, std::function<void()> close);
  // The same, for a target that stays on the stack while it shows, whatever a press did, until it calls Remove.
  void AddLasting(Ref<Component> target, std::function<void()> close);
  template <class C, class Base>
  void Add(C* target, void (Base::*close)()) {
    Add(target, [target, close] { (target->*close)(); });
  }

  // Forgets the entries of a target that was closed by other means, so that no later press is spent on it.
  void Remove(const Component* target);

  void Back();
  void OnPressBackbutton() { Back(); }
  bool DetectBackButton();
  // For a window's close method: takes the top entry off, unless the back key has just done so.
  void BackMessageCheck();
  void DeleteMessage();
  void Clear() { bmList.clear(); }
  // The entries held, also those whose target has gone.
  size_t Count() const { return bmList.size(); }

  void Lock() { isLock = true; }
  void UnLock() { isLock = false; }

 private:
  void OnLateFrame() override;

  std::vector<BACK_MESSAGE> bmList;
  bool isBackEvent = false;
  bool isLock = false;
  bool _WasTyping = false;
  bool _PressEndedTyping = false;
};

// Lets the back key tap the button `button` while its object is shown: for a dialog inside a window, whose close
// button says what closing means there. A dialog whose way out changes as it goes names its buttons in turn, and a
// press taps the first of them that shows; each press is the dialog's until it hides.
//   <Window name="Confirm" style="dialog" close="CloseConfirm" ...><BackKeyCloses button="CloseConfirm"/>...
class BackKeyCloses : public Component {
 public:
  void Configure(LayoutReader& reader) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::vector<Ref<Button>> _Buttons;
};

}  // namespace farland
