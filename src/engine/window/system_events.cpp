/*
 * Polls SDL's queue until it is empty and offers each event to three handlers, which act on
 * different event types and ignore the rest. Pointer and keyboard events become calls on Input;
 * lifecycle and window events mostly reach the engine and the display. Before the queue is read,
 * the game's wishes are passed to SDL: the text field and whether the screen stays on. Positions
 * are converted between SDL's, measured from the top, and the screen's, measured from the bottom.
 */
#include "engine/window/system_events.h"

#include <SDL.h>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/window/display.h"

namespace farland {
namespace {

// The mouse is one more touch, under this number. The display turns off SDL's own copying between
// mouse and touch events, so one press does not arrive twice.
constexpr int kMouseTouch = 0;

// Looked up before the ranges in ToKey. Keypad 0 stands here because SDL numbers it after keypad
// 9, outside the 1 to 9 range.
constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_ESCAPE, Key::Back},   {SDLK_AC_BACK, Key::Back},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_KP_0, Key{'0'}},      {SDLK_KP_PLUS, Key{'+'}},
    {SDLK_KP_MINUS, Key{'-'}},  {SDLK_TAB, Key::Tab},
    {SDLK_DELETE, Key::Delete}, {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
    {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control}, {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},      {SDLK_RALT, Key::Alt},
};

// Within each range SDL's codes run in order, so an offset is enough: keypad 3 is two past keypad
// 1 and gives '1' + 2, which is '3'. A code that fits nowhere gives none, and its event is
// dropped.
std::optional<Key> ToKey(SDL_Keycode code) {
  for (const auto& [named, key] : kNamedKeys) {
    if (named == code) return key;
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return Key{'1' + code - SDLK_KP_1};
  if (code >= ' ' && code <= '~') return static_cast<Key>(code);
  return std::nullopt;
}

int FingerId(const SDL_TouchFingerEvent& finger) { return static_cast<int>(finger.fingerId); }
// SDL gives a finger as fractions of the window from its top left: (0.25, 0.25) on a 1920x1080
// screen becomes (480, 810).
Vec2 FingerPosition(const SDL_TouchFingerEvent& finger) { return Vec2(finger.x, 1 - finger.y) * Screen::Size(); }

void Paste() {
  // SDL allocates the clipboard's text, and SDL_free must release it.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  if (text && Input::TextEntryField()) Input::InjectText(text.get());
}

}  // namespace

void SystemEvents::Pump() {
  UpdateTextEntry();
  if (Device::Facts().KeepScreenOn) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }

  for (SDL_Event event; SDL_PollEvent(&event);) {
    HandlePointer(event);
    HandleKeyboard(event);
    HandleLifecycle(event);
  }
}

void SystemEvents::HandlePointer(const SDL_Event& event) const {
  const SDL_MouseButtonEvent& button = event.button;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (button.button == SDL_BUTTON_LEFT) Input::InjectTouchDown(kMouseTouch, FromWindow(button.x, button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (button.button == SDL_BUTTON_LEFT) Input::InjectTouchUp(kMouseTouch, FromWindow(button.x, button.y));
      break;
    case SDL_MOUSEMOTION: return Input::InjectTouchMove(kMouseTouch, FromWindow(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL: return Input::InjectWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN: return Input::InjectTouchDown(FingerId(event.tfinger), FingerPosition(event.tfinger));
    case SDL_FINGERMOTION: return Input::InjectTouchMove(FingerId(event.tfinger), FingerPosition(event.tfinger));
    case SDL_FINGERUP: return Input::InjectTouchUp(FingerId(event.tfinger), FingerPosition(event.tfinger));
  }
}

void SystemEvents::HandleKeyboard(const SDL_Event& event) const {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_v && event.key.keysym.mod & KMOD_CTRL) return Paste();
      // Sent as a whole press at once: the key's release arrives later as a plain A and would
      // leave SelectAll down.
      if (event.key.keysym.sym == SDLK_a && event.key.keysym.mod & KMOD_CTRL) {
        Input::InjectKeyDown(Key::SelectAll);
        return Input::InjectKeyUp(Key::SelectAll);
      }
      if (const std::optional<Key> key = ToKey(event.key.keysym.sym)) Input::InjectKeyDown(*key);
      break;
    case SDL_KEYUP:
      if (const std::optional<Key> key = ToKey(event.key.keysym.sym)) Input::InjectKeyUp(*key);
      break;
    case SDL_TEXTINPUT: return Input::InjectText(event.text.text);
    case SDL_TEXTEDITING: return Input::InjectComposition(event.edit.text);
  }
}

void SystemEvents::HandleLifecycle(const SDL_Event& event) const {
  Engine& engine = Engine::Current();
  switch (event.type) {
    case SDL_QUIT: return engine.RequestQuit();
    case SDL_APP_WILLENTERBACKGROUND: return engine.SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND: return engine.SetPaused(false);
    case SDL_APP_LOWMEMORY: return engine.LowMemory.Emit();
    case SDL_RENDER_DEVICE_RESET: return _Display.Recover();
    case SDL_WINDOWEVENT: return HandleWindow(event.window.event);
  }
}

// On a desk the window is the phone's screen: put away, the game is in the background, as a phone's app is; brought
// back, it returns, whether it comes back at its old size or maximised.
void SystemEvents::HandleWindow(uint8_t change) const {
  switch (change) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return _Display.ReportSize();
    case SDL_WINDOWEVENT_FOCUS_LOST: return Input::InjectFocusLoss();
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return Engine::Current().SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return Engine::Current().SetPaused(false);
  }
}

void SystemEvents::UpdateTextEntry() {
  const std::optional<Rect>& field = Input::TextEntryField();
  // The new field is stored and compared with the old in one step, so SDL is called only on a
  // change; a field that has moved counts as one.
  if (std::exchange(_TextEntryField, field) == field) return;
  // A desk keeps its keyboard's text flowing: the letters typed right after the tap that opens a field would otherwise
  // be thrown away before the field could start taking them. Only a screen keyboard has to go away.
  if (!field) return SDL_HasScreenKeyboardSupport() ? SDL_StopTextInput() : void();

  // SDL wants the top left corner in window points. On a 1080-high screen at scale 2, a field at y
  // 100 and 50 high has its top at 150, so the corner's y is (1080 - 150) / 2 = 465.
  const float scale = _Display.PixelsPerPoint();
  const glm::ivec2 corner(Vec2(field->x, Screen::Height() - field->Max().y) / scale), size(field->Size() / scale);
  const SDL_Rect area{corner.x, corner.y, size.x, size.y};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

// At scale 2 on a 1080-high screen, the window point (100, 40) becomes (200, 1000).
Vec2 SystemEvents::FromWindow(int x, int y) const {
  const float scale = _Display.PixelsPerPoint();
  return {x * scale, Screen::Height() - y * scale};
}

}  // namespace farland
