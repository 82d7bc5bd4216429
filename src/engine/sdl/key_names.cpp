/*
 * Maps an SDL key event to the name and Shift flag that the keyboard focus works with. Modifiers
 * and repeats are filtered out first, then the named keys are matched, then the ranges of digits
 * and letters.
 */
#include "engine/sdl/key_names.hpp"

namespace gloam::engine::sdl {

std::optional<KeyPress> keyPressOf(SDL_Keycode key, Uint16 modifiers, bool repeat) {
    // With Ctrl or Alt a key belongs to the desktop, not to the game.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
    const bool moves = key == SDLK_TAB || key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT ||
                       key == SDLK_RIGHT;
    if (repeat && !moves) return std::nullopt;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_TAB:
            return KeyPress{"tab", shift};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyPress{"enter", shift};
        case SDLK_SPACE:
            return KeyPress{"space", shift};
        case SDLK_UP:
            return KeyPress{"up", shift};
        case SDLK_DOWN:
            return KeyPress{"down", shift};
        case SDLK_LEFT:
            return KeyPress{"left", shift};
        case SDLK_RIGHT:
            return KeyPress{"right", shift};
        default:
            break;
    }
    // Digit keycodes are consecutive, so SDLK_7 - SDLK_0 is 7 and gives "7".
    if (key >= SDLK_0 && key <= SDLK_9)
        return KeyPress{std::string(1, static_cast<char>('0' + (key - SDLK_0))), shift};
    // On the keypad 0 comes after 9, so this range starts at 1 and keypad 0 is matched by itself
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return KeyPress{std::string(1, static_cast<char>('1' + (key - SDLK_KP_1))), shift};
    if (key == SDLK_KP_0) return KeyPress{"0", shift};
    // SDL reports the lower-case keycode with or without Shift; only the flag tells them apart.
    if (key >= SDLK_a && key <= SDLK_z)
        return KeyPress{std::string(1, static_cast<char>('a' + (key - SDLK_a))), shift};
    return std::nullopt;
}

}  // namespace gloam::engine::sdl
