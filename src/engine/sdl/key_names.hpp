// SDL's keys as the engine names them for the keyboard focus.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input.hpp"

namespace gloam::engine::sdl {

// Tab, Enter (either), Space, the arrows, the digits (row and keypad) and the letters; none
// for any other key.
std::optional<KeyPress> keyPressOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace gloam::engine::sdl
