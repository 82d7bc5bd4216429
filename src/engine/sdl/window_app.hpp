// The game in a window: SDL's events turned into the engine's input, frames stepped with the
// real clock and drawn only when they change, and a loop that sleeps on events when nothing
// moves.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.hpp"

namespace gloam::engine {
class Engine;
class InstanceLock;
}  // namespace gloam::engine

namespace gloam::engine::sdl {

class TtfTextLayout;

struct WindowOptions {
    bool fullscreen = false;  // full screen whatever the last run's window was
    bool vsync = true;        // presents wait for the display
    // The canvas is the whole window, sized from the display's DPI (see canvas.hpp), instead
    // of the reference canvas scaled to fit.
    bool canvasFollowsWindow = false;
    std::string title = "Gloamreach";
    // The data folder's lock, when held: a later copy's request brings the window forward.
    InstanceLock* instance = nullptr;
};

// Installs the real text layout (for measuring and drawing), and, for a window, the mixer's
// sound and SDL's platform services. Gives the layout engine that was installed.
TtfTextLayout& installBackends(bool window);

// Right after the assets root is set: in the page, the root's files that are not there yet are
// fetched from the site when first needed; elsewhere nothing.
void prepareAssets();

// How far one notch of the mouse wheel scrolls, in layout units.
inline constexpr float kWheelStep = 120.0f;

// A window point to a canvas of `canvas` units, for a window of `window` points drawn at
// `drawable` pixels.
Vec2 windowToCanvas(Vec2 point, Vec2 window, Vec2 drawable,
                    Vec2 canvas = {kCanvasWidth, kCanvasHeight});

// The game's window with its renderer installed in the engine, for as long as it lives.
class GameWindow {
  public:
    // Opens the window (see runWindow for where); ok() tells whether it worked.
    GameWindow(Engine& engine, const WindowOptions& options);
    ~GameWindow();  // stores the window's size, place and full screen, and closes it
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const;
    const std::string& error() const;
    // Steps and draws the engine with the real clock until the window closes or the game quits.
    int run();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the window where it was when the last run closed it (else as large as the display
// allows, see window_placement.hpp) and runs the engine until the window closes or the game
// quits; 0 then, 1 (logged) when no window can be opened. The window's size, place and full
// screen are stored when it closes. In the browser the page's canvas is the window and the
// browser runs the loop: the call does not return once the window is open.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace gloam::engine::sdl
