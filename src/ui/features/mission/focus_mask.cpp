/*
 * Brings a control to the front by giving its canvas a sort order, and later puts the canvas back
 * as it was. FocusMask::Pick notes the target and a second object and raises them after a short
 * wait; Finish cuts the wait short, and Return undoes the lift. FramedFocus adds a frame around
 * the target and locks the back button from Pick to Return.
 */
#include "ui/features/mission/focus_mask.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_view.h"
#include "engine/rx/timers.h"
#include "support/strings.h"
#include "ui/framework/back_button_manager.h"

namespace farland {
namespace {

// The pick waits this long, so that a window that has just opened has laid itself out.
constexpr double kLiftDelay = 0.25;

// The list's shown row of that number, counted from 1 in the order in which the rows stand; a scroll view's rows are
// those of its content.
Ref<SceneObject> RowOf(const SceneObject& list, std::string_view number) {
  // Hidden rows are not counted: with the first of three rows hidden, "2" gives the third. Text
  // that is no number, or one below 1, gives nothing.
  int left = ParseNumber<int>(number).value_or(0);
  if (left < 1) return nullptr;
  const ScrollView* view = list.Peek<ScrollView>();
  for (SceneObject* row : (view ? view->Content() : list).Children()) {
    if (row->ActiveSelf() && --left == 0) return row;
  }
  return nullptr;
}

}  // namespace

// In "Bag/List/#2", "Bag" is searched for anywhere, "List" below it, and "#2" is the list's second
// shown row. A control that is hidden, itself or through a parent, counts as not found.
Ref<SceneObject> FindControl(std::string_view path) {
  size_t slash = path.find('/');
  Ref<SceneObject> found = SceneObject::FindAnywhere(path.substr(0, slash));
  while (found && slash != std::string_view::npos) {
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    found = part.starts_with('#') ? RowOf(*found, part.substr(1)) : found->Find(part);
  }
  return found && found->ActiveInHierarchy() ? found : nullptr;
}

void FrameOver(SceneObject& frame, SceneObject& target, Vec2 addSize) {
  // Parented first, so that the frame moves with the target. A target of 200 by 80 with 20 by 20
  // added gives a frame of 220 by 100.
  frame.SetParent(&target);
  RectTransform& rect = RectTransform::Of(frame);
  rect.SetAnchor(Anchor{});
  rect.SetOffset({0, 0});
  frame.SetLocalScale(Vec3(1));
  rect.SetSize(RectTransform::Of(target).Size() + addSize);
}

void FocusMask::Pick(Ref<SceneObject> target, Ref<SceneObject> sub, std::function<void()> lifted) {
  // A pick still waiting is carried out, so its `lifted` is called before the new focus replaces
  // it.
  Finish();
  // A focus that was not given back first is given back now, so that no lift is left behind.
  Lower(_Sub);
  Lower(_Target);
  _Target = {.object = target};
  _Sub = {.object = sub};
  _Pending = [this, lifted = std::move(lifted)] {
    if (_Sub.object) Raise(_Sub, _Orders.sub);
    if (_Target.object) Raise(_Target, _Orders.target);
    if (lifted) lifted();
  };
  _Waiting = After(_Owner, kLiftDelay, [this] { Finish(); });
}

void FocusMask::Finish() {
  _Waiting.Cancel();
  // The action is taken out before it runs, so a nested Finish cannot run it twice.
  if (auto pending = std::exchange(_Pending, nullptr)) pending();
}

void FocusMask::Return(bool reshow) {
  if (!_Target.object && !_Sub.object) return;
  // Without this, the waiting lift would raise the objects after they were given back.
  Finish();
  Lower(_Sub);
  _Sub = {};
  const Ref<SceneObject> target = _Target.object;
  Lower(_Target);
  _Target = {};
  if (!target) return;
  if (reshow) target->SetActive(false);
  target->SetActive(true);
}

void FocusMask::Refresh() {
  if (_Target.lifted && _Target.object) Raise(_Target, _Orders.target);
}

void FocusMask::Raise(Lift& lift, int order) {
  // The canvas's state is noted on the first raise alone; a repeat through Refresh would otherwise
  // record the lifted order as its own.
  if (!lift.lifted) {
    lift.lifted = true;
    if (const auto own = lift.object->Get<Canvas>()) {
      if (own->HasOwnOrder()) lift.ownOrder = own->SortOrder();
    } else {
      lift.added = &lift.object->Add<Canvas>();
    }
  }
  const Ref<Canvas> canvas = lift.added ? lift.added : lift.object->Get<Canvas>();
  if (canvas) canvas->SetSortOrder(order);
}

void FocusMask::Lower(Lift& lift) {
  if (!lift.lifted || !lift.object) return;
  if (lift.added) {
    lift.added->SetSortOrder(std::nullopt);
    lift.added->DestroyComponent();
  } else if (const auto own = lift.object->Get<Canvas>()) {
    own->SetSortOrder(lift.ownOrder);
  }
  lift.lifted = false;
}

void FramedFocus::Pick(Ref<SceneObject> target, Ref<SceneObject> sub, bool withFrame, std::function<void()> framed) {
  if (!target) return;
  BackButtonManager::Instance()->Lock();
  _Mask.Pick(target, sub, [this, target, withFrame, framed = std::move(framed)] {
    // The target is tested again because it may have gone during the wait.
    if (!withFrame || !target) return _Frame->SetActive(false);
    FrameOver(*_Frame, *target, AddSize);
    if (framed) framed();
    _Frame->SetActive(true);
  });
}

void FramedFocus::Return(bool reshow) {
  BackButtonManager::Instance()->UnLock();
  if (!_Mask.Target()) return;
  _Mask.Finish();
  // The frame goes home before the mask switches the target off and on, so it is no longer the
  // target's child by then.
  _Frame->SetParent(&*_Home);
  _Frame->SetLocalScale(Vec3(1));
  _Frame->SetActive(false);
  _Mask.Return(reshow);
}

}  // namespace farland
