// The layout of the settings screen ("GameSettings"): the logo, a card of four option rows
// (music, sound, font size, language), the credits, rate, reset and back buttons, the credits
// panel with the crawling text "TextCredits", the rate-this-app prompt and the dialog template.
#pragma once

#include "engine/scene.hpp"

namespace gloam::shell {

void buildSettingsScreen(engine::Scene& scene);

}  // namespace gloam::shell
