#pragma once

// The canvas's controls, for a header that holds them by `Control<T>`, reference or pointer and so needs only their
// names.
namespace farland {

class Button;
class CanvasGroup;
class Dropdown;
class Image;
class ProgressBar;
class ScrollView;
class Slider;
class Text;
class TextInput;
class Toggle;
class ToggleGroup;
class TweenAnimation;

}  // namespace farland
