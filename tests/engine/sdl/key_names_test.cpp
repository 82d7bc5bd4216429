// SDL's keys as the keyboard focus names them, and which of them repeat when held.
#include <gtest/gtest.h>

#include "engine/sdl/key_names.hpp"

namespace gloam::engine::sdl {
namespace {

TEST(KeyNames, EachKeyHasItsNameAndOnlyTheFocusKeysRepeatWhenHeld) {
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        bool repeat;
        const char* name;  // "" for no key press
        bool shift;
    } cases[] = {
        {SDLK_TAB, KMOD_NONE, false, "tab", false},
        {SDLK_TAB, KMOD_LSHIFT, false, "tab", true},
        {SDLK_RETURN, KMOD_NONE, false, "enter", false},
        {SDLK_KP_ENTER, KMOD_NONE, false, "enter", false},
        {SDLK_SPACE, KMOD_NONE, false, "space", false},
        {SDLK_DOWN, KMOD_NONE, false, "down", false},
        {SDLK_3, KMOD_NONE, false, "3", false},
        {SDLK_KP_7, KMOD_NONE, false, "7", false},
        {SDLK_KP_0, KMOD_NONE, false, "0", false},
        {SDLK_r, KMOD_NONE, false, "r", false},
        {SDLK_v, KMOD_RSHIFT, false, "v", true},
        // Held down: the focus may travel, but nothing is used twice.
        {SDLK_TAB, KMOD_NONE, true, "tab", false},
        {SDLK_UP, KMOD_NONE, true, "up", false},
        {SDLK_RETURN, KMOD_NONE, true, "", false},
        {SDLK_SPACE, KMOD_NONE, true, "", false},
        {SDLK_1, KMOD_NONE, true, "", false},
        {SDLK_r, KMOD_NONE, true, "", false},
        // The desktop's shortcuts and other keys are not the game's.
        {SDLK_r, KMOD_LCTRL, false, "", false},
        {SDLK_TAB, KMOD_LALT, false, "", false},
        {SDLK_F5, KMOD_NONE, false, "", false},
    };
    for (const auto& c : cases) {
        const auto press = keyPressOf(c.key, c.modifiers, c.repeat);
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + (c.repeat ? " held" : ""));
        if (std::string(c.name).empty()) {
            EXPECT_FALSE(press);
            continue;
        }
        ASSERT_TRUE(press);
        EXPECT_EQ(press->name, c.name);
        EXPECT_EQ(press->shift, c.shift);
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
