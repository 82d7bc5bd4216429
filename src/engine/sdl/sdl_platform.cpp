/*
 * Answers the engine's requests to the system with SDL calls and, in a browser build, with calls
 * to the browser host. Quitting is a request: quit sets a flag that quitRequested reports, and
 * ending the program is left to whoever reads it.
 */
#include "engine/sdl/sdl_platform.hpp"

#include <SDL.h>

#include "engine/log.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/sdl/browser/browser_host.hpp"
#endif

namespace gloam::engine::sdl {

PlatformId platformFromName(const std::string& name) {
    if (name == "Android") return PlatformId::Android;
    if (name == "iOS") return PlatformId::IOS;
    return PlatformId::Other;
}

#ifdef __EMSCRIPTEN__
SdlPlatform::SdlPlatform() : id_(browser::deviceKind()) {}
#else
SdlPlatform::SdlPlatform() : id_(platformFromName(SDL_GetPlatform())) {}
#endif

void SdlPlatform::openUrl(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0 ||
                     address.rfind("mailto:", 0) == 0;
    if (!web) {
        Log::warning("not an address to open: " + address);
        return;
    }
#ifdef __EMSCRIPTEN__
    browser::openInNewTab(address);
    return;
#endif
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::warning("the address " + address + " cannot be opened: " + SDL_GetError());
    }
}

void SdlPlatform::quit() {
    // The flag is set before the event is pushed, so a loop woken by the event already finds it.
    quit_ = true;
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);  // wakes a loop that waits on events
}

void SdlPlatform::setLanguage(const std::string& code) {
#ifdef __EMSCRIPTEN__
    browser::setPageLanguage(code);
#else
    (void)code;
#endif
}

bool SdlPlatform::canQuit() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void SdlPlatform::setKeepScreenAwake(bool awake) {
#ifdef __EMSCRIPTEN__
    browser::keepScreenAwake(awake);
#endif
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace gloam::engine::sdl
