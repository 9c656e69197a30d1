// The tags of docs/layouts.md, and the components that each of them stands for.

#include "engine/canvas/styling.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout_registry.h"

namespace farland {
namespace {

// The order matters: graphics draw in it, and a widget is configured after its rectangle and its background.
template <class... Components>
void Build(SceneObject& object, LayoutReader& reader) {
  object.Add<RectTransform>();
  if (reader.Has("look") || reader.Has("sprite")) object.Add<Image>();
  (object.GetOrAdd<Components>(), ...);
  if (reader.Has("order")) object.GetOrAdd<Canvas>();
  if (reader.Has("alpha")) object.Add<CanvasGroup>();
  if (reader.Has("when")) object.Add<ToggleStatePart>();
}

void ExpandScrollView(LayoutNode& element) {
  if (const std::string* direction = element.Get("direction"); direction && *direction != "vertical") {
    element.SetDefault("flow", *direction == "both" ? "box" : "row");
  }
  ApplyStyles(element);
}

bool RegisterTags() {
  for (const char* tag : {"Box", "Row", "Column", "Grid", "Panel", "Slot", "Spacer", "Divider", "Window"}) {
    RegisterElement(tag, {ApplyStyles, Build<>});
  }
  RegisterElement("Canvas", {ApplyStyles, Build<Canvas>});
  RegisterElement("Text", {ApplyStyles, Build<Text>});
  RegisterElement("Image", {ApplyStyles, Build<Image>});
  RegisterElement("Icon", {ApplyStyles, Build<Image>});
  RegisterElement("RawImage", {ApplyStyles, Build<RawImage>});
  RegisterElement("Stage", {ApplyStyles, Build<Stage>});
  RegisterElement("Button", {ApplyStyles, Build<Image, Button>});
  RegisterElement("Toggle", {ApplyStyles, Build<Image, Toggle>});
  RegisterElement("ToggleGroup", {ApplyStyles, Build<ToggleGroup>});
  RegisterElement("Tabs", {ApplyStyles, Build<ToggleGroup>});
  RegisterElement("Slider", {ApplyStyles, Build<Slider>});
  RegisterElement("ProgressBar", {ApplyStyles, Build<ProgressBar>});
  RegisterElement("Dropdown", {ApplyStyles, Build<Dropdown>});
  RegisterElement("TextInput", {ApplyStyles, Build<Image, TextInput>});
  return RegisterElement("ScrollView", {ExpandScrollView, Build<ScrollView>});
}

[[maybe_unused]] const bool kTagsRegistered = RegisterTags();

}  // namespace

// These may also join any element, through its `component` attribute.
FARLAND_COMPONENT(Canvas);
FARLAND_COMPONENT(CanvasGroup);
FARLAND_COMPONENT(PointerEvents);
FARLAND_COMPONENT(ToggleGroup);

}  // namespace farland
