// "EngineTest" and "EngineTestOther": two small screens that exercise the engine's widgets, for
// the automation tests and the visual check of a renderer.
//
// EngineTest: "Status" (text), "TapButton" (counts taps into "Status"), "DisabledButton",
// "Toggle" (with its "Checkmark"), "Slider" (0..10), "LockedPanel" holding "GroupButton" under an
// opacity group that takes no input, "Scroll" with "Content" holding "Body" (rich text) and three
// buttons tagged "Link" copied from a template, "NextButton" (to EngineTestOther) and a
// long-lived "BackKeys" holder: the back key returns from EngineTestOther and writes "back" to
// "Status" on EngineTest. A tap that reaches no control writes "surface N".
#pragma once

#include "engine/scene.hpp"

namespace gloam::engine {

void registerEngineTestScreens(ScreenRegistry& screens);

}  // namespace gloam::engine
