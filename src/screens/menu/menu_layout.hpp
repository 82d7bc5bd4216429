// The layout of the main menu ("GameMenu"): the language window, and the main content with
// the logo, the tip, the progress slider and the five buttons.
#pragma once

#include <string>

#include "engine/scene.hpp"
#include "engine/widgets.hpp"

namespace gloam::shell {

void buildMenuScreen(engine::Scene& scene);

// A rounded button of the menu's kind, width x height, with its caption in the text of the
// child "Label"; the parent places it.
engine::Button& addMenuButton(engine::GameObject& parent, const std::string& name,
                              const std::string& caption, float width, float height);

}  // namespace gloam::shell
