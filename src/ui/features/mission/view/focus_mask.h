#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/rx/subscription.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

class Canvas;

// The control of another window that a layout path names, while it is shown; none otherwise. The first part is found
// anywhere, each next one below the last, the nearest first ("Inventory/CloseBtn"; "DetailPanel/Toggle_Normal" for
// the one inside the detail where a nearer one stands outside it). "#N" is the N-th shown row of the list reached so
// far, in the order the rows stand ("NormalPanel/Content/#1/EnterBtn"). The tutorial and the guides find their
// targets so, and no window needs a getter for them.
Ref<SceneObject> FindControl(std::string_view path);

// Puts a focus frame on a control, centred and as large as it plus `addSize`, within the screen. The frame is drawn
// just above the control and whole, also where a list cuts off what leaves it.
// The frame's animation (its GuideFocusEffect) starts over.
void FrameOver(SceneObject& frame, SceneObject& target, Vec2 addSize);

// Where a control shows on the screen. A window's frame spans the screen behind its panel, so a window shows where
// what its frame holds stands.
Rect ShownRect(SceneObject& control);

// Lays out what a guide overlay shows round its focus frame so that it hides nothing the focus wants seen: the framed
// control, what the control lifted behind it shows, and one another; and, where there is room, the labels and buttons
// round it under the mask. The hand points at the frame from its left, as its layout put it, or else from the right,
// below or above, turned towards it; where other controls stand close round the framed one, as a bag's slots do, it
// stands on one of the control's corners instead, turned aslant towards its middle. It never stands where it covers
// another control as much as the framed one, so that it reads as pointing there, nor where it covers half of the
// framed one, as a corner slid in from the screen's edge would, while another place is left, and it stays on the
// screen; where the line names the next button ("Tap Next."), it points at that button so, clear of the framed control.
// The
// line's box (a shown "...Guide" in the frame) and the next button ("NextTouchObj") stay where their layout put them
// while that is clear and on the screen; else each takes the place beside the framed control, or beside it and the
// lifted control together, that covers least: the line's box the one nearest the framed control, the next button the
// one nearest its own, and it keeps off the lifted control altogether where there is room, and off the labels of the
// panels and windows anywhere on the screen. The step's title ("TutorialTitle") stands in one place for the whole step:
// where its layout put it at the step's start, and where it stood for the step's last control after that, while that
// place covers neither the framed control, nor what is lifted with it, nor a label or a control of the panels and
// windows shown round it (a tooltip, a popup, a level-up banner, whether it was up when the step began or opened since;
// the quick bar's other slots), nor, whole, a head-up notice told to it that still stands (the level-up banner, the
// combat power's change). Only then
// does it move, as the next button would, and only where it covers less (beside a window lifted whole there is no such
// place, and the tutorial's title, drawn over it, stays).
class ClearOfFocus {
 public:
  // `home` holds the title and the next button; `frame` stands over `target`, and `sub` is the control lifted behind
  // it, if any.
  void Lay(SceneObject& frame, SceneObject& home, SceneObject& target, SceneObject* sub);
  // The title keeps clear of the notice, plate and all, for as long as it shows.
  void KeepClearOf(Ref<SceneObject> notice);

 private:
  // Where the layout put the piece, remembered the first time it is laid.
  Vec2 HomeOf(SceneObject& piece);

  std::vector<std::pair<Ref<SceneObject>, Vec2>> _Homes;
  std::vector<Ref<SceneObject>> _Notices;
  // Where the title of the step with that title text stands.
  struct {
    std::string title;
    Vec2 offset{0};
  } _Banner;
};

// Lifts a control, and a second one behind it, above the dimming layer of an overlay by giving each a sort order of
// its own, a quarter of a second after the pick. Returning puts back exactly what the lift changed: a canvas that it
// added goes, and a canvas that the control had gets its own order back, or none if it had none.
class FocusMask {
 public:
  struct Orders {
    int target;
    int sub;
  };
  FocusMask(Component& owner, Orders orders) : _Owner(&owner), _Orders(orders) {}

  // `lifted` runs once both stand above the mask. A pick still waiting is lifted at once first.
  void Pick(Ref<SceneObject> target, Ref<SceneObject> sub, std::function<void()> lifted);
  // Lifts a waiting pick now.
  void Finish();
  // With `reshow` the target is hidden and shown again, so that its components hear it; one that its window hid
  // meanwhile stays hidden.
  void Return(bool reshow);
  // Gives a lifted target its order again, for a control whose canvas was rebuilt meanwhile.
  void Refresh();
  // While the overlay is put away the picked controls stand in their own order again, under any window that opens over
  // them, and the pick stays: they are lifted again when it comes back (or when a waiting pick lifts, if it has).
  void PutDown(bool down);
  Ref<SceneObject> Target() const { return _Target.object; }
  Ref<SceneObject> Sub() const { return _Sub.object; }

 private:
  struct Lift {
    Ref<SceneObject> object;
    Ref<Canvas> added;            // The canvas that the lift put on.
    std::optional<int> ownOrder;  // What the control's own canvas had.
    bool lifted = false;
  };
  static void Raise(Lift& lift, int order);
  static void Lower(Lift& lift, bool putDown = false);

  Ref<Component> _Owner;
  Orders _Orders;
  Lift _Target, _Sub;
  Subscription _Waiting;
  std::function<void()> _Pending;
  bool _Down = false;
};

// Stands on a framed control for as long as it is framed. A list that rebuilds its rows destroys the control with
// what stands on it: the frame goes home first, hidden, and stays the overlay's for its next pick. A control that
// leaves the screen while framed (its window closed under it) is told of by `hidden`.
class FrameKeeper final : public Component {
 public:
  void Keep(SceneObject& frame, SceneObject& home, std::function<void()> hidden);
  // The control is no longer framed: the keeper goes, and leaves the frame where it is.
  void Release();

 private:
  void OnDisable() override;
  void OnDestroy() override;

  Ref<SceneObject> _Frame, _Home;
  std::function<void()> _Hidden;
};

// A guide overlay's focus: its mask, and the frame that stands over what the mask lifts. While a control is picked the
// back key is locked. Once it is lifted, the frame goes over it, as large as it plus `AddSize`, and `framed` runs (the
// overlay's text beside it); then what the overlay shows round the frame is laid clear of it. A pick without its frame
// hides the frame. Returning puts the frame home, hidden; so does the end of the framed control, before the frame would
// go with it.
// A head-up notice that comes up while the frame stands (a level gained by a kill, or just after a step came up) has
// what stands round the frame laid again, so that the title gives way to it.
class FramedFocus {
 public:
  FramedFocus(Component& owner, FocusMask::Orders orders, Control<SceneObject>& frame, Control<SceneObject>& home);

  // No target, no pick.
  void Pick(Ref<SceneObject> target, Ref<SceneObject> sub, bool withFrame, std::function<void()> framed);
  // With `reshow` the target is hidden and shown again, so that its components hear it; one that its window hid
  // meanwhile stays hidden.
  void Return(bool reshow);
  void Refresh() { _Mask.Refresh(); }
  // The frame stands on the lifted control, outside the overlay: it is hidden and shown again with the overlay, so
  // that an overlay put away leaves no frame behind on the control; and the control is put down and lifted again with
  // it, so that it does not stand over a window opened meanwhile.
  void ShowFrame(bool shown);
  Ref<SceneObject> Target() const { return _Mask.Target(); }
  Ref<SceneObject> Sub() const { return _Mask.Sub(); }

  Vec2 AddSize{0};
  // Runs as a control picked with its frame leaves the screen while it is framed; it may outlive the focus.
  std::function<void()> TargetHidden;

 private:
  // The hand, the line's box, the title and the next button, clear of the framed control.
  void Lay();

  FocusMask _Mask;
  ClearOfFocus _Clear;
  Control<SceneObject>& _Frame;
  Control<SceneObject>& _Home;
  Ref<FrameKeeper> _Keeper;
  bool _FramePutAway = false, _PutAwayOnLift = false;
};

}  // namespace farland
