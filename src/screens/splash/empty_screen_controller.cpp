#include "screens/splash/empty_screen_controller.hpp"

#include "engine/engine.hpp"
#include "ui/game_manager.hpp"

namespace gloam::shell {

void EmptyScreenController::update() {
    if (platformSplashShowing()) return;
    // The request replaces this screen at the end of the frame, so it is made once.
    engine::loadScene(screens::kSplash);
}

}  // namespace gloam::shell
