// What only the browser build needs, in one place (the rest of the SDL backend serves the
// desktop and the browser alike):
//   - the page's canvas is the window, sized by the page's style sheet;
//   - the loop is handed to the browser, one turn per animation frame;
//   - the save lives in the browser's persistent storage: the data folder is mounted from
//     IndexedDB before the game starts (see pre.js) and written back after every frame whose
//     writes the store committed;
//   - links open in a new tab;
//   - the device kind comes from the browser;
//   - the page's driver: window.gloamreach.command(line) runs one command of the --script
//     language against the running game.
#pragma once

#include <functional>
#include <string>

#include "engine/platform.hpp"
#include "engine/sdl/window_app.hpp"

namespace gloam::engine {
class Engine;
}

namespace gloam::engine::sdl::browser {

// The window options for the page: no full screen of its own, and no waiting for the display
// in presents (the browser's animation frames pace the loop).
WindowOptions pageOptions(WindowOptions options);

// Hands the loop to the browser: from now on `turn` runs once per animation frame, with
// mayStep false while the page's driver holds the clock. Also puts the installed preferences
// store behind one that writes persistent storage back after each commit. Does not return.
[[noreturn]] void handOver(Engine& engine, std::function<void(bool mayStep)> turn);

// Opens a web or mail address in a new tab, cut off from this page.
void openInNewTab(const std::string& address);

// The screen stays lit while `awake` (where the browser allows it).
void keepScreenAwake(bool awake);

// The page's own words (its end screen) follow the game's language, a code such as "fr".
void setPageLanguage(const std::string& code);

// Android or iOS from the browser's own description of the device; Other elsewhere.
PlatformId deviceKind();

}  // namespace gloam::engine::sdl::browser
