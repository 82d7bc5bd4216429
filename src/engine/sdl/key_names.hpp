// SDL's keys as the engine names them for the keyboard focus.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input.hpp"

namespace gloam::engine::sdl {

// Tab, Enter (either), Space, the arrows, the digits (row and keypad) and the letters; none
// for any other key. A key held down repeats only when it moves the focus (Tab and the arrows):
// a held Enter or number key would otherwise run through section after section.
std::optional<KeyPress> keyPressOf(SDL_Keycode key, Uint16 modifiers, bool repeat = false);

}  // namespace gloam::engine::sdl
