// A window whose canvas follows it: the canvas is the window's drawable size at the display's
// DPI (96 when SDL knows none), and a click lands on the canvas point under it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/widgets.hpp"
#include "sdl_fixture.hpp"

namespace gloam::engine::sdl {
namespace {

using WindowCanvasTest = test::SdlTest;

SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

TEST_F(WindowCanvasTest, TheCanvasIsTheWholeWindowAtTheDisplaysDpiOrTheReferenceOne) {
    for (const bool follows : {false, true}) {
        SCOPED_TRACE(follows ? "follows the window" : "reference canvas");
        Engine engine;
        WindowOptions options;
        options.canvasFollowsWindow = follows;
        options.vsync = false;
        GameWindow window(engine, options);
        if (!window.ok()) GTEST_SKIP() << window.error();
        SDL_Window* w = theWindow();
        ASSERT_NE(w, nullptr);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(w, &width, &height);
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &dpi, nullptr, nullptr) != 0) dpi = 0;
        const Canvas expected =
            follows ? Canvas::display({static_cast<float>(width), static_cast<float>(height)}, dpi)
                    : Canvas::reference();
        EXPECT_EQ(engine.canvas(), expected);

        // A click at the window's top-left corner reaches the canvas' top-left corner.
        struct Clicker : CloneableComponent<Clicker> {
            const std::string* heard = nullptr;
            int frames = 0;
            void update() override {
                SDL_Event e{};
                if (++frames == 1) {
                    e.type = SDL_MOUSEBUTTONDOWN;
                    e.button.button = SDL_BUTTON_LEFT;
                    e.button.x = 2;
                    e.button.y = 2;
                    SDL_PushEvent(&e);
                    e.type = SDL_MOUSEBUTTONUP;
                    SDL_PushEvent(&e);
                } else if (!heard->empty() || frames > 30) {
                    e.type = SDL_QUIT;
                    SDL_PushEvent(&e);
                }
            }
        };
        std::string heard;
        engine.screens().add("Corner", [&heard](Scene& s) {
            auto& corner = s.create("Corner");
            corner.rect().place({0, 1}, {80, 80}, {0, 0}, {0, 1});
            corner.addComponent<Image>();
            corner.addComponent<Button>().onClick.addListener([&heard] { heard += "corner "; });
            s.create("Clicker").addComponent<Clicker>().heard = &heard;
        });
        ASSERT_TRUE(engine.loadScene("Corner"));
        EXPECT_EQ(window.run(), 0);
        engine.shutdown();
        // The reference canvas is letterboxed: its corner need not be the window's.
        if (follows) {
            EXPECT_EQ(heard, "corner ");
        }
    }
}

}  // namespace
}  // namespace gloam::engine::sdl
