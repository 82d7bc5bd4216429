// Peak memory of the game: the English route played in a real window with music and sound on
// (every frame drawn and presented, the mixer playing), the same route headless, and a bare SDL
// window with a renderer of the same size as the baseline for the window. Prints
// "MODE peak_kib N" and exits 0 when the run completed; a window run without a sound device
// fails, since its figure would leave the sound out.
//
//   gloamreach_memory_bench window   ROUTE ASSETS
//   gloamreach_memory_bench headless ROUTE ASSETS
//   gloamreach_memory_bench bare
//
// The window modes need a display (bench/memory/run.sh starts one under Xvfb).
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/screens.hpp"
#include "engine/audio.hpp"
#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/sdl/mixer_audio.hpp"
#include "engine/sdl/sdl_renderer.hpp"
#include "engine/sdl/window_app.hpp"
#include "engine/sdl/window_placement.hpp"
#include "story/persistent_storage.hpp"
#include "ui/game_manager.hpp"

namespace {

using namespace gloam::engine;

// The high-water mark of the resident set, from the kernel.
long peakKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int bare() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // The size the game's first window takes on this display.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const auto p = sdl::fittedPlacement({usable.x, usable.y, usable.w, usable.h});
    SDL_Window* window = SDL_CreateWindow("bare", p.rect.x, p.rect.y, p.rect.width, p.rect.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < 120; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 13, 15, 20, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    std::printf("bare peak_kib %ld\n", peakKib());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int route(bool window, const std::string& routeFile, const std::string& assets) {
    Log::setStderr(false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("gloamreach-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Resources::setRoot(assets);
    Preferences::install(Preferences::openInFolder(data));
    Random::seed(7);
    auto& layout = sdl::installBackends(window);
    if (window) {
        // Sound on, as a player hears the game: the music and the effects switched on.
        gloam::character::PersistentStorage::setMusicOption(1);
        gloam::character::PersistentStorage::setSoundOption(1);
        const auto* mixer = dynamic_cast<const sdl::MixerAudio*>(&Audio::backend());
        if (!mixer || !mixer->hasDevice()) {
            std::fprintf(stderr, "no sound device: the window's figure needs the sound on\n");
            return 1;
        }
    }
    int code = 0;
    {
        Engine engine;
        engine.setFrameDuration(1.0f / 60.0f);
        if (!window) engine.setRenderer(std::make_unique<sdl::OffscreenRenderer>(&layout));
        gloam::shell::registerGameScreens(engine.screens());
        engine.loadScene(gloam::shell::screens::kFirst);
        std::unique_ptr<sdl::GameWindow> shown;
        if (window) {
            shown = std::make_unique<sdl::GameWindow>(engine, sdl::WindowOptions{});
            if (!shown->ok()) {
                std::fprintf(stderr, "%s\n", shown->error().c_str());
                return 1;
            }
        }
        engine.step();
        std::ifstream in(routeFile);
        std::ostringstream quiet;
        Automation driver(engine, quiet);
        code = driver.runScript(in, routeFile, std::cerr);
        std::printf("%s peak_kib %ld\n", window ? "window" : "headless", peakKib());
        shown.reset();
        engine.shutdown();
    }
    Audio::install(nullptr);
    Preferences::install(nullptr);
    std::filesystem::remove_all(data);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "bare") return bare();
    if (args.size() == 3 && (args[0] == "window" || args[0] == "headless"))
        return route(args[0] == "window", args[1], args[2]);
    std::fprintf(stderr, "usage: gloamreach_memory_bench window|headless ROUTE ASSETS | bare\n");
    return 2;
}
