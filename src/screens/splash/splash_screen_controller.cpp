/*
 * Plays the logo's animation while a routine loads the menu in the background and lets it take
 * over once the animation has stopped.
 */
#include "screens/splash/splash_screen_controller.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "ui/game_manager.hpp"

namespace gloam::shell {

void SplashParts::remap(const engine::CloneMap& map) {
    logo = map.map(logo);
    logoPicture = map.mapComponent(logoPicture);
    logoAnimation = map.mapComponent(logoAnimation);
}

void SplashScreenController::start() {
    Splash();
}

void SplashScreenController::Splash() {
    if (logoAnimation)
        logoAnimation->play(kAnimation);
    else
        engine::Log::warning("the splash screen has no logo animation");
    startRoutine(LoadMenuWhenShown());
}

engine::Routine SplashScreenController::LoadMenuWhenShown() {
    // Built in the background, held back until the logo has had its moment.
    load_ = engine::Engine::get().loadSceneInBackground(screens::kMenu);
    // Splash() starts the animation before this routine, so the check finds it playing. Without an
    // animation there is no wait.
    while (logoAnimation && logoAnimation->isPlaying())
        co_await engine::nextFrame();
    load_->allowActivation = true;
}

}  // namespace gloam::shell
