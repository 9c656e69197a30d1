/*
 * Slides panels in and out and lets a panel displace the open ones of its type. OpenMenu starts
 * the slide, closes the others through CloseByType and then registers the panel; CloseMenu
 * unregisters it first and slides it back. The registry is shared by all panels and keeps them in
 * order of opening. Callbacks may open and close menus themselves, so they are taken out of their
 * fields before they run.
 */
#include "ui/framework/menu_open_close_manager.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/scene/layout.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

struct OpenMenus {
  std::vector<Ref<MenuOpenCloseManager>> _managerList;
};

std::vector<Ref<MenuOpenCloseManager>>& Registry() { return EngineLocal<OpenMenus>()._managerList; }

void RunOnce(MenuOpenCloseManager::Callback& pending) {
  if (const auto callback = std::exchange(pending, nullptr)) callback();
}

}  // namespace

FARLAND_COMPONENT(MenuOpenCloseManager);

void MenuOpenCloseManager::Configure(LayoutReader& reader) {
  reader.Read("type", _type);
  reader.Read("openSound", openMenuSoundKey);
  reader.Read("closeSound", closeMenuSoundKey);
  reader.Read("seconds", _Seconds);
  _Panel = reader.Get<Ref<SceneObject>>("panel", Object());
  _Slide = reader.Get<Vec2>("slide");
}

void MenuOpenCloseManager::Setup(CloseType type, SceneObject& panel, Vec2 slide) {
  _type = type;
  _Panel = &panel;
  _Slide = slide;
}

void MenuOpenCloseManager::OpenMenu(Callback onClosedCallback, Callback onOpenedCallback) {
  PlaySound(openMenuSoundKey);
  onOpen.Emit();
  // A panel without a slide is not registered, so CloseByType does not reach it.
  if (!_Slide) return;
  Slide(0, 1, &MenuOpenCloseManager::OnFinishedOpenTween);
  onOpened = std::move(onOpenedCallback);
  onClosed = std::move(onClosedCallback);
  // A panel that is opened twice does not displace itself.
  Unregister();
  CloseByType(_type);
  Register();
}

void MenuOpenCloseManager::CloseMenu(Callback callback) {
  Unregister();
  if (ActiveSelf()) PlaySound(closeMenuSoundKey);
  onClose.Emit();
  if (!_Slide) return RunOnce(callback);
  // Closing during the opening slide must not report the panel as opened. The closed callback from
  // OpenMenu is replaced as well; that one runs when CloseByType displaces the panel.
  onOpened = nullptr;
  onClosed = std::move(callback);
  Slide(1, 0, &MenuOpenCloseManager::OnFinishedCloseTween);
}

void MenuOpenCloseManager::CloseByType(CloseType type) {
  std::erase_if(Registry(), [](const auto& menu) { return !menu; });
  // A copy, since the callbacks open and close menus.
  const auto menus = Registry();
  for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu) {
    // Erasing from the live registry claims the menu. A count of 0 means that an earlier callback
    // has already closed it, and it must not be told twice.
    if (!*menu || (*menu)->_type != type || std::erase(Registry(), *menu) == 0) continue;
    (*menu)->onClose.Emit();
    RunOnce((*menu)->onClosed);
  }
}

void MenuOpenCloseManager::ClearAllManager() { Registry().clear(); }

void MenuOpenCloseManager::OnDisable() {
  _myAnimation.Kill();
  // A panel disabled in mid-slide is put back in place at full alpha, so that it does not reappear
  // shifted and half faded.
  if (_Slide && _Panel) ShowAt(1);
}

bool MenuOpenCloseManager::AnyOpen(CloseType type) {
  // A panel hidden without being closed stays registered, but is not in the way.
  return std::ranges::any_of(Registry(), [type](const auto& menu) {
    return menu && menu->_type == type && menu->_Panel && menu->_Panel->ActiveInHierarchy();
  });
}

void MenuOpenCloseManager::Register() {
  // Panels of type None neither displace others nor count in AnyOpen.
  if (_type != CloseType::None) Registry().emplace_back(this);
}

void MenuOpenCloseManager::Unregister() { std::erase(Registry(), this); }

void MenuOpenCloseManager::PlaySound(const std::string& key) { SoundManager::PlaySoundByKey(key); }

void MenuOpenCloseManager::Slide(float from, float to, void (MenuOpenCloseManager::*finished)()) {
  _myAnimation.Kill();
  // ShowAt sets the alpha only where a CanvasGroup exists, so it is added first.
  _Panel->GetOrAdd<CanvasGroup>();
  ShowAt(from);
  _myAnimation = TweenValue(this, from, to, _Seconds, [this](float presence) { ShowAt(presence); })
                     .SetUnscaled()
                     .OnComplete(this, [this, finished] { (this->*finished)(); });
}

void MenuOpenCloseManager::ShowAt(float presence) {
  _Panel->SetLocalPosition({*_Slide * (1 - presence), 0});
  if (const auto group = _Panel->Get<CanvasGroup>()) group->SetAlpha(presence);
}

void MenuOpenCloseManager::OnFinishedOpenTween() { RunOnce(onOpened); }

void MenuOpenCloseManager::OnFinishedCloseTween() { RunOnce(onClosed); }

}  // namespace farland
