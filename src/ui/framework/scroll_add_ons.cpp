/*
 * Two components that listen to the scroll view on their own object. One turns its drag and scroll
 * events into messages for another object. The other rescales and reorders the items at each
 * scroll, working from a list that CalculateContents must have filled first.
 */
#include "ui/framework/scroll_add_ons.h"

#include "engine/canvas/scroll_view.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(ScrollViewDragEvent,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(UIScrollFocusScaler,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void ScrollViewDragEvent::Configure(LayoutReader& layout) {
  const auto send = [target = layout.Require<Ref<SceneObject>>("target")](const char* message) {
    if (target) target->Send(message);
  };
  ScrollView& view = *Object().Get<ScrollView>();
  view.DragBegan.Subscribe(this, [send] { send("OnBeginDrag"); });
  view.DragEnded.Subscribe(this, [send] { send("OnEndDrag"); });
  // The view also reports movement without a drag, so that is filtered out here.
  view.Listen(this, [send, &view](Vec2) {
    if (view.IsDragging()) send("OnDrag");
  });
}

void UIScrollFocusScaler::Configure(LayoutReader& layout) {
  layout.Read("centerScale", _centerScale);
  layout.Read("borderScale", _borderScale);
  layout.Read("ease", _Ease);
  m_ScrollRect = Object().Get<ScrollView>();
  m_ScrollRect->Listen(this, [this](Vec2) { ProcessScrollPosition(); });
}

void UIScrollFocusScaler::CalculateContents() {
  m_Childs.assign(m_ScrollRect->Content().Children().begin(), m_ScrollRect->Content().Children().end());
  // They are about to be reordered for drawing, so they must leave the flow that their order governs.
  RectTransform& content = m_ScrollRect->ContentRect();
  // Fixes the content at its present size, which would otherwise depend on the items about to
  // leave the flow.
  content.SetSize(content.Size());
  for (const auto& child : m_Childs) {
    RectTransform& item = RectTransform::Of(*child);
    if (item.Rules().Pin) continue;
    // Pins the item where the flow had put it. Arranged positions count downwards and offsets
    // upwards, so (120, 40) adds (120, -40). Items already pinned by an earlier call are skipped,
    // or the position would be added twice.
    item.SetOffset(item.Offset() + item.ArrangedPosition() * Vec2(1, -1));
    item.SetSize(item.ArrangedSize());
    item.SetAnchor(Anchor{Align::Start, Align::Start});
  }
  ProcessScrollPosition();
}

void UIScrollFocusScaler::ProcessScrollPosition() {
  std::erase(m_Childs, nullptr);
  const int axis = m_ScrollRect->IsHorizontal() ? 0 : 1;
  const Rect view = m_ScrollRect->Viewport().ScreenRect();
  if (view.Empty()) return;
  for (const auto& child : m_Childs) {
    const float away = std::abs(RectTransform::Of(*child).ScreenPosition()[axis] - view.Center()[axis]);
    // Distance as a share of half the view, capped at 1 beyond the border. In a view 400 wide, an
    // item 100 from the middle gives 0.5, which the default ease keeps, so its scale is 0.85.
    const float share = Evaluate(_Ease, std::min(away / (view.Size()[axis] / 2), 1.f));
    child->SetLocalScale(Vec3(std::lerp(_centerScale, _borderScale, share)));
  }
  // Later siblings draw on top, so moving each to the end in ascending scale leaves the biggest
  // last. The stable sort keeps equally scaled items from swapping places.
  std::ranges::stable_sort(m_Childs, {}, [](const Ref<SceneObject>& child) { return child->LocalScale().x; });
  for (const auto& child : m_Childs) child->MoveToLast();
}

}  // namespace farland
