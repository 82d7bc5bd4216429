// The control bar that the story, help, character creation and the character sheet share.
//
//   auto& canvas = scene.create("Canvas");
//   ... the screen's own objects ...
//   shell::addControlBar(canvas);   // last but the dialogs, so it draws over the header
//
// The bar is the object named "Player_Menu" (PanelController::kObjectName): the bar picture
// across the canvas width, sitting just above the top edge while closed and sliding
// PanelController::kSlideDistance units down over the header when open. It carries, from the
// left, the menu and settings buttons, then the character sheet, the story and help, and the
// PanelController that runs it. A screen that carries the bar hands the taps that reach no
// control to it:
//
//   scene.setSurfaceTapHandler([] {
//       if (auto* bar = shell::PanelController::Find()) bar->OnTapScreen();
//   });
#pragma once

#include "engine/game_object.hpp"

namespace gloam::shell {

class PanelController;

// Adds the control bar as the last child of the canvas and gives its object.
engine::GameObject& addControlBar(engine::GameObject& canvas);

}  // namespace gloam::shell
