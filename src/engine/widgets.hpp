// Interface widgets as components, one file each in widgets/: pictures and texts, controls
// (buttons, toggles, sliders), scroll views, masks, opacity groups, stacked layouts,
// animations and audio sources.
#pragma once

#include "engine/widgets/animation.hpp"
#include "engine/widgets/audio_source.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/graphic.hpp"
#include "engine/widgets/image.hpp"
#include "engine/widgets/layout_element.hpp"
#include "engine/widgets/opacity_group.hpp"
#include "engine/widgets/rect_mask.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "engine/widgets/selectable.hpp"
#include "engine/widgets/slider.hpp"
#include "engine/widgets/text.hpp"
#include "engine/widgets/toggle.hpp"
#include "engine/widgets/vertical_layout_group.hpp"
