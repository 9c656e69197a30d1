#pragma once

// Everything that a window's class needs of the canvas. docs/layouts.md describes the widgets.

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/image.h"
#include "engine/canvas/progress_bar.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/stage.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text_input.h"
#include "engine/canvas/text_keys.h"
#include "engine/canvas/toggle.h"
