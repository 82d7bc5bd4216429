// The baseline of the start-up figure: a bare SDL program that opens a window of the size the
// game's first window takes, with a renderer, and presents one cleared frame. Prints
// "bare first_frame_unix_ns N" (the wall clock when that frame was presented) and exits.
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/sdl/window_placement.hpp"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const auto p = gloam::engine::sdl::fittedPlacement({usable.x, usable.y, usable.w, usable.h});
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
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 13, 15, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("bare first_frame_unix_ns %lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()));
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
