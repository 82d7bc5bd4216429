#include "screens/splash/start_screen_layout.hpp"

#include "screens/splash/empty_screen_controller.hpp"
#include "ui/holders_layout.hpp"
#include "ui/theme.hpp"

namespace gloam::shell {

void buildStartScreen(engine::Scene& scene) {
    // The music and the back key are there from the very first frame.
    addShellHolders(scene);
    scene.background = theme::kInk;
    auto& canvas = scene.create("Canvas");
    canvas.rect().stretch();
    canvas.addComponent<EmptyScreenController>();
}

}  // namespace gloam::shell
